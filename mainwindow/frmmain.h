#pragma once

#include <QtWidgets/QDialog>

namespace Ui
{
class frmMain;
}

// The main window: reference pane, entry pane, results table and the typing session.
class frmMain : public QDialog
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

private:
    Ui::frmMain *ui;
};
