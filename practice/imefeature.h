#pragma once

#include "mainwindow/feature.h"

class frmInput;

// The built-in input method for the main window (打开自带输入法): the window made on first use
// (or already at start, with Opensrf), its focus following switched on, and its counting
// joined to the main window's typing session.
class ImeFeature : public Feature
{
    Q_OBJECT

public:
    explicit ImeFeature(MainWindowContext &context);
    ~ImeFeature() override;
    void attach(FeatureStage stage) override;

public slots:
    void inputSlot();

private:
    void join(frmInput *window);
};
