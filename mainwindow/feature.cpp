#include "mainwindow/feature.h"

#include "mainwindow/context.h"

Feature::Feature(MainWindowContext &context)
    : QObject(context.window())
    , m_context(context)
{
}

void Feature::attach(FeatureStage) { }
