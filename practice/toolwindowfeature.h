#pragma once

#include "mainwindow/core/commandtable.h"
#include "mainwindow/feature.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

// A practice tool of the 练习 menu (编码查询, 拆分图解, 字根练习): each use of its command
// makes a new window of the tool without a parent and shows it; the latest is kept. Closing
// a window ends it, so windows do not pile up over a session.
class ToolWindowFeature : public Feature
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *()>;
    ToolWindowFeature(MainWindowContext &context, Command command, Factory make);
    ~ToolWindowFeature() override;

    // The window last opened; null once it has closed.
    QPointer<QWidget> latestWindow;

public slots:
    void open();

private:
    Factory m_make;
};
