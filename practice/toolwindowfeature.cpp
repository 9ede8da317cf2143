#include "practice/toolwindowfeature.h"

#include "mainwindow/context.h"

ToolWindowFeature::ToolWindowFeature(MainWindowContext &context, Command command, Factory make)
    : Feature(context)
    , m_make(std::move(make))
{
    context.commands().setHandler(command, [this]() { open(); });
}

ToolWindowFeature::~ToolWindowFeature()
{
    // The window has no parent: it would outlive the main window.
    delete latestWindow.data();
}

void ToolWindowFeature::open()
{
    QWidget *window = m_make();
    window->setAttribute(Qt::WA_DeleteOnClose);
    latestWindow = window;
    window->show();
}
