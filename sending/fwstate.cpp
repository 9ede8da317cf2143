#include "sending/fwstate.h"
#include "ui_fwstate.h"

#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "app/iconhelper.h"
#include "mainwindow/core/windowgeometry.h"
#include "resources/resources.h"
#include "sending/core/sendingsession.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

Fwstate::Fwstate(SendingState &state, std::function<void()> stop, QWidget *parent)
    : FramelessWidget(parent)
    , ui(new Ui::Fwstate)
    , m_state(state)
    , m_stop(std::move(stop))
{
    XsResources::init();
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Not "Form": the skins' frame rules for the program's dialogs do not apply here.
    setProperty("Fwstate", true);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF00A), 12);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);
    placeBesideMainWindow();
    for (QLineEdit *edit : { ui->lineEdit, ui->lineEdit2, ui->lineEdit3, ui->lineEdit4, ui->lineEdit5, ui->lineEdit6 })
        edit->setReadOnly(true);
    m_state.stateWindow = this;
    m_state.stateWindowOpen = true;
}

Fwstate::~Fwstate()
{
    // Only the latest window speaks for the sending; an older one ending changes nothing.
    if (m_state.stateWindow.data() == this)
        m_state.stateWindowOpen = false;
    delete ui;
}

void Fwstate::setMainWindow(QWidget *window)
{
    m_mainWindow = window;
    placeBesideMainWindow();
}

void Fwstate::placeBesideMainWindow()
{
    // The main window stores its place in X and Y as it moves.
    const QSize mainSize = m_mainWindow ? m_mainWindow->size() : QSize();
    QVector<QRect> screens;
    int primary = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            primary = screens.size();
        screens << screen->availableGeometry();
    }
    move(besideWindow(QRect(QPoint(myApp::X, myApp::Y), mainSize), size(), screens, primary));
}

void Fwstate::recvzbgb(int, int)
{
    // The main window has stored its new place in X and Y before it tells.
    placeBesideMainWindow();
}

void Fwstate::recvstate(QString title, QString segmentLabel, QString sendText, QString sentText)
{
    const StateFigures f = stateFigures(title, segmentLabel, sendText, sentText, myApp::Zdname);
    ui->lineEdit->setText(f.title);
    ui->lineEdit2->setText(f.segmentLabel);
    ui->lineEdit3->setText(f.sent);
    ui->lineEdit4->setText(f.total);
    ui->lineEdit5->setText(f.rest);
    ui->lineEdit6->setText(f.progress);
}

void Fwstate::on_button_clicked()
{
    if (m_stop)
        m_stop();
    close();
}
