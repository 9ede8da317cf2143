#pragma once

#include <QtCore/QObject>

class MainWindowContext;

// The points of the main window's construction at which features attach, in the order the
// constructor reaches them: the window's timers, the menu bar (menus and shortcuts), the tray
// (the status bar is built by then), the frameless frame, the appearance, and ready (the
// window takes input).
enum class FeatureStage { Timers, Menus, Tray, Frame, Appearance, Ready };

// One subsystem of the main window: a child of the window with its own state, its slots
// under their own names and the handlers of its commands. It is made before the first stage
// and reaches the rest of the program only through its context and through signals.
class Feature : public QObject
{
    Q_OBJECT

public:
    explicit Feature(MainWindowContext &context);

    // Runs once for each stage; the default does nothing.
    virtual void attach(FeatureStage stage);

protected:
    MainWindowContext &context() const { return m_context; }

private:
    MainWindowContext &m_context;
};
