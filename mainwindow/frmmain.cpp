#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "mainwindow/apptitle.h"

frmMain::frmMain(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::frmMain)
{
    ui->setupUi(this);
    // The chat-window scan recognises the program's own window by the trailing blank.
    setWindowTitle(appTitle + QLatin1Char(' '));
}

frmMain::~frmMain()
{
    delete ui;
}
