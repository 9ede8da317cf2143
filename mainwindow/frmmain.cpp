#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/dialogs.h"
#include "app/myapp.h"
#include "mainwindow/apptitle.h"
#include "mainwindow/chart.h"
#include "mainwindow/session.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtMultimedia/QMediaPlayer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QTableView>

namespace
{

const QString programVersion = QStringLiteral("v1.82");

QElapsedTimer &monotonicBase()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

// Result columns and the switches that show them.
bool columnShown(int column)
{
    const bool shown[] = { myApp::Sudu, myApp::Jijian, myApp::Machang, myApp::Zishu, myApp::Shijian, myApp::Huigai,
        myApp::Tuige, myApp::Huiche, myApp::Jianshu, myApp::Xuanchong, myApp::Jianzhun, myApp::Jianfa, myApp::Chongda,
        myApp::Daci, myApp::Cuozi };
    return shown[column];
}

} // namespace

std::function<qint64()> frmMain::monotonicMs = []() { return monotonicBase().elapsed(); };
std::function<QDateTime()> frmMain::wallClock = []() { return QDateTime::currentDateTime(); };

frmMain::frmMain(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::frmMain)
    , clock([]() { return frmMain::monotonicMs(); })
{
    ui->setupUi(this);
    // Every request carries the installation identifier, so it exists before any of them.
    if (myApp::Uuid.isEmpty()) {
        myApp::Uuid = QUuid::createUuid().toString();
        myApp::WriteAccountRecord();
    }
    loadCodeTable();
    initMembers();
    endOfTextSteps.emitChartInfo = [this]() { emitChartInfo(); };
    endOfTextSteps.afterTextAction = [this]() { afterTextAction(); };
    createWindowTimers();
    layoutInit();
    resetEntryPane();
    loadWrongCharCollection();
    loadSlowCharCollection();
    // The chat-window scan recognises the program's own window by the trailing blank.
    setWindowTitle(appTitle + QLatin1Char(' '));
    taggedPhrase();
    mainWindowReady = true;
}

frmMain::~frmMain()
{
    // The chart window has no parent: it would outlive the window that feeds it.
    delete chartWindow.data();
    delete trayIcon;
    delete ui;
}

QMediaPlayer *frmMain::player()
{
    if (!mediaPlayer)
        mediaPlayer = new QMediaPlayer(this);
    return mediaPlayer;
}

void frmMain::initMembers()
{
    retypePending = false;
    textLength = wrongCount = turnedPagesWrongCount = 0;
    pageNumber = 1;
    remainingText.clear();
    textState.currentText.clear();
    pageWrongChars.clear();
    lastTickDate = wallClock().date();
    resultRow = retypeCount = lastInputLength = wordCharCount = 0;
    typingMode = 0;
    pageWrongCount = 0;
    wrongExpectedChars.clear();
    wrongTypedChars.clear();
    resultHistories = ResultHistories();
    sendingStopped = true;
    finalCallsSinceRecord = 0;
    segmentLabel = QStringLiteral("第1段");
    textState.textTitle = QStringLiteral("快捷键介绍");
    wholeTextSent = pauseShownInTitle = false;
    challengeUploaded = false;
    pendingChars = pendingKeys = pendingCount = 0;
    pendingTime = 0;
    textState.systemText = false;
}

void frmMain::createWindowTimers()
{
    periodicSendTimer = new QTimer(this);
    imageRotationTimer = new QTimer(this);
}

QString frmMain::shortcutIntroduction()
{
    QString text = QStringLiteral("欢迎使用星梭跟打器，常用快捷键：");
    const std::pair<const QString *, QString> items[] = {
        { &myApp::Kjsz, QStringLiteral("设置 ") },
        { &myApp::Kjfw, QStringLiteral("发文 ") },
        { &myApp::Kjcd, QStringLiteral("重打 ") },
        { &myApp::Kjzd, QStringLiteral("载文 ") },
        { &myApp::Kjhq, QStringLiteral("换群 ") },
        { &myApp::Kjlx, QStringLiteral("乱序 ") },
        { &myApp::Kjzt, QStringLiteral("暂停。") },
    };
    for (const auto &item : items)
        if (!item.first->isEmpty())
            text += *item.first + item.second;
    text += QStringLiteral("如有疑问可点击帮助查看使用教程。");
    text.replace(QStringLiteral("Return"), QStringLiteral("回车"), Qt::CaseSensitive);
    return text;
}

void frmMain::layoutInit()
{
    menuBar = new QMenuBar(this);

    resultsTable = new QTableView(this);
    resultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsTable->setShowGrid(false);
    resultsTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsModel = new QStandardItemModel(resultsTable);
    resultsModel->setHorizontalHeaderLabels({ QStringLiteral("速度"), QStringLiteral("击键"), QStringLiteral("码长"),
        QStringLiteral("字数"), QStringLiteral("时间"), QStringLiteral("回改"), QStringLiteral("退格"),
        QStringLiteral("回车"), QStringLiteral("键数"), QStringLiteral("选重"), QStringLiteral("键准"),
        QStringLiteral("键法"), QStringLiteral("重打"), QStringLiteral("打词"), QStringLiteral("错字") });
    resultsTable->setModel(resultsModel);
    showResultColumn();
    for (int c = 0; c < 15; ++c)
        resultsTable->setColumnWidth(c, 90);

    const QString introduction = shortcutIntroduction();

    ui->textEdit->setReadOnly(true);
    ui->textEdit->setUndoRedoEnabled(false);
    ui->textEdit->setContextMenuPolicy(Qt::NoContextMenu);
    ui->textEdit2->setContextMenuPolicy(Qt::NoContextMenu);
    ui->textEdit2->installEventFilter(this);

    connect(ui->speedBtn, &QPushButton::clicked, this, &frmMain::showChartSlot);
    connect(ui->textEdit, &QTextEdit::textChanged, this, &frmMain::bottomDynamicChange);
    connect(ui->textEdit2, &QTextEdit::textChanged, this, &frmMain::startSlot);

    typingProgressBar = new QProgressBar(this);
    typingProgressBar->setFixedHeight(8);
    typingProgressBar->setTextVisible(false);

    statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    for (QLabel **label :
        { &sourceLabel, &segmentInfoLabel, &titleInfoLabel, &totalCharsLabel, &progressLabel, &recordsLabel }) {
        *label = new QLabel(statusBar);
        statusBar->addWidget(*label, 1);
    }
    sourceLabel->setText(QStringLiteral("QQ群: "));
    recordsLabel->setText(QStringLiteral("打字记录: "));

    metricsRow = ui->horizontalLayoutWidget;

    auto *grid = new QGridLayout(ui->mywidget);
    grid->setContentsMargins(0, 0, 0, 0);
    ui->mywidget->setVisible(true);
    mainSplitter = new QSplitter(Qt::Vertical, ui->mywidget);
    mainSplitter->addWidget(ui->textEdit);
    mainSplitter->addWidget(ui->textEdit2);
    mainSplitter->addWidget(resultsTable);
    mainSplitter->setStretchFactor(0, myApp::Dheight);
    mainSplitter->setStretchFactor(1, myApp::Gheight);
    mainSplitter->setStretchFactor(2, myApp::Theight);
    ui->verticalLayoutWidget->hide();
    grid->addWidget(menuBar, 0, 0);
    grid->addWidget(metricsRow, 1, 0);
    grid->addWidget(typingProgressBar, 2, 0);
    grid->addWidget(mainSplitter, 3, 0);
    grid->addWidget(statusBar, 4, 0);

    setSizeGripEnabled(false);
    resize(myApp::Width, myApp::Height);
    if (myApp::X != 0 || myApp::Y != 0) {
        move(myApp::X, myApp::Y);
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().left(), 0);
    }

    auto *fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    fadeIn->setDuration(500);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);

    // The saved mode is put back as it was; only a change of it is written.
    switch (myApp::Pattern) {
    case 1:
        zySlot();
        break;
    case 2:
        mdSlot();
        break;
    case 4:
        masterModeSlot();
        break;
    case 5:
        hellModeSlot();
        break;
    case 6:
        originalModeSlot();
        break;
    default:
        gdSlot();
        break;
    }

    savedTitle = textState.textTitle;
    savedText = introduction;
    setTypingText(introduction);

    if (QScreen *screen = QGuiApplication::primaryScreen())
        desktopRect = screen->availableGeometry();
    windowShown = true;

    for (QPushButton *button : { ui->speedBtn, ui->keystrokesBtn, ui->codeLengthBtn, ui->avgKeystrokesBtn,
             ui->avgCodeLengthBtn, ui->theoreticalCodeLengthBtn })
        button->setVisible(myApp::Showcj);

    buildKeyTables();
    const int hookResult = installKeyboardHook();
    if (hookResult != 0)
        qDebug().noquote() << QStringLiteral("初始化startHook失败，返回码：") + QString::number(hookResult);
    connectKeyCapturer();
    applyBossKey();

    if (!myApp::LastUpdateVerion.isEmpty() && myApp::LastUpdateVerion == programVersion) {
        myApp::LastUpdateVerion.clear();
        myApp::WriteConfig();
    }
}

void frmMain::resetEntryPane()
{
    typingProgressBar->setValue(0);
    ui->textEdit2->setReadOnly(false);
    ui->textEdit2->setFocus();
    ui->speedBtn->setText(QStringLiteral("速度:"));
    ui->keystrokesBtn->setText(QStringLiteral("击键:"));
    ui->codeLengthBtn->setText(QStringLiteral("码长:"));
}

void frmMain::showResultColumn()
{
    for (int c = 0; c < 15; ++c)
        resultsTable->setColumnHidden(c, !columnShown(c));
}

void frmMain::clearResult()
{
    for (int c = 0; c < 15; ++c)
        resultsModel->setItem(resultRow, c, new QStandardItem());
    showResultColumn();
}

void frmMain::qkSlot()
{
    if (askQuestionBox(QStringLiteral("是否清空成绩栏？")) != 1)
        return;
    resultsModel->removeRows(0, resultsModel->rowCount());
    resultRow = 0;
    resetSlot();
    for (int c = 0; c < 15; ++c)
        resultsTable->setColumnWidth(c, 90);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // Nothing typed may be lost: the record increments and the collections are written
    // before the window goes.
    saveSessionRecords();
    saveCollections();
    myApp::ClearFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/sound"));
    hide();
    windowShown = false;
    QTimer::singleShot(1500, this, &frmMain::closeQApplication);
}

void frmMain::closeQApplication()
{
    QCoreApplication::quit();
}
