#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/dialogs.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "mainwindow/core/windowframe.h"
#include "mainwindow/core/collections.h"
#include "mainwindow/core/windowgeometry.h"
#include "mainwindow/featureset.h"
#include "mainwindow/firstpaint.h"
#include "mainwindow/hintcell.h"
#include "mainwindow/resultsheader.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTableView>

namespace
{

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
    : QDialog(parent, WindowFrame::windowFlags())
    , ui(new Ui::frmMain)
    , m_session([]() { return frmMain::monotonicMs(); }, []() { return frmMain::wallClock(); })
    , m_context(this, m_session, *this)
{
    ui->setupUi(this);
    m_reference = std::make_unique<ReferencePane>(
        ui->textEdit, [this]() { return m_session.textLength; },
        [this]() { return m_context.referencePanelColour ? m_context.referencePanelColour() : QString(); });
    m_context.referencePane = ui->textEdit;
    m_context.entryPane = ui->textEdit2;
    m_context.titleLabel = ui->lab_Title;
    m_context.titleBar = ui->widget_title;
    registerCommands();
    buildKeyChain();
    connect(&m_context, &MainWindowContext::codeTableReloadRequested, this, &frmMain::loadCodeTable);
    connect(&m_context, &MainWindowContext::keyTablesRebuildRequested, this, &frmMain::buildKeyTables);
    // Made before the first stage: they register their commands and the services they give.
    m_features = attachFeatures(m_context);
    // The code table is read once the window is on the screen; its hints and phrases join
    // the text when it is there.
    connect(&m_session.codeTableLoader, &CodeTableLoader::loaded, this, [this]() {
        if (ui->textEdit2->toPlainText().isEmpty())
            taggedPhrase();
        // A hint asked for while the table was read showed none: it is shown now.
        if (m_session.codeTableLoader.wasAskedWhileLoading())
            showCodeHint();
    });
    afterFirstPaint(this, [this]() { loadCodeTable(); });
    attachStage(FeatureStage::Timers);
    layoutInit();
    // The records label and buttons; the record days until the service names them.
    m_session.recordDays = m_session.typingRecords.startDay(wallClock().date());
    buildRecordsText();
    buildRecordsSummary();
    resetEntryPane();
    attachStage(FeatureStage::Frame);
    loadWrongCharCollection();
    loadSlowCharCollection();
    attachStage(FeatureStage::Appearance);
    // The chat-window scan recognises the program's own window by the trailing blank.
    setWindowTitle(appTitle() + QLatin1Char(' '));
    taggedPhrase();
    mainWindowReady = true;
    attachStage(FeatureStage::Ready);
}

frmMain::~frmMain()
{
    // Nothing of the window may reach the session while the parts go: the features first,
    // then no more events from the entry pane.
    qDeleteAll(m_features);
    m_features.clear();
    ui->textEdit2->removeEventFilter(this);
    disconnect(ui->textEdit2, nullptr, this, nullptr);
    disconnect(ui->textEdit, nullptr, this, nullptr);
    delete ui;
}

void frmMain::attachStage(FeatureStage stage)
{
    for (Feature *feature : qAsConst(m_features))
        feature->attach(stage);
}

void frmMain::registerCommands()
{
    CommandTable &c = m_context.commands();
    c.setHandler(Command::FollowTyping, [this]() { gdSlot(); });
    c.setHandler(Command::FreeTyping, [this]() { zySlot(); });
    c.setHandler(Command::BlindTyping, [this]() { mdSlot(); });
    c.setHandler(Command::MasterTyping, [this]() { masterModeSlot(); });
    c.setHandler(Command::HellTyping, [this]() { hellModeSlot(); });
    c.setHandler(Command::OriginalTyping, [this]() { originalModeSlot(); });
    c.setHandler(Command::Retype, [this]() { doResetSlot(); });
    c.setHandler(Command::PressReset, [this]() { pressResetSlot(); });
    c.setHandler(Command::Shuffle, [this]() { lxSlot(); });
    c.setHandler(Command::PhraseShuffle, [this]() { czlxSlot(); });
    c.setHandler(Command::Pause, [this]() { doStopSlot(); });
    c.setHandler(Command::PauseOrEndFree, [this]() { pauseSlot(); });
    c.setHandler(Command::CheckResult, [this]() { checkSlot(); });
    c.setHandler(Command::MeasureCodeLength, [this]() { mcSlot(); });
    c.setHandler(Command::ShowHeatMap, [this]() { showHeatMapSlot(); });
    c.setHandler(Command::ClearResults, [this]() { qkSlot(); });
    c.setHandler(Command::Open, [this]() { openSlot(); });
    c.setHandler(Command::LoadClipboard, [this]() { getClipboard(); });
    c.setHandler(Command::RemoveSpaces, [this]() { qcSlot(); });
    c.setHandler(Command::First500, [this]() { qwSlot(); });
    c.setHandler(Command::Middle500, [this]() { zwSlot(); });
    c.setHandler(Command::Last500, [this]() { hwSlot(); });
    c.setHandler(Command::First1500, [this]() { ywSlot(); });
    c.setHandler(Command::StopSending, [this]() { tzSlot(); });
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
    // The parts are made in the place where they are shown: a widget moved to another parent
    // later is styled again, with all its children.
    menuBar = new QMenuBar(ui->mywidget);
    m_context.menuBar = menuBar;
    attachStage(FeatureStage::Menus);
    // Each article entry carries its file's name.
    if (m_context.articleMenu)
        connect(m_context.articleMenu, &QMenu::triggered, this, &frmMain::menu1ActionClick);

    mainSplitter = ui->mainSplitter;
    resultsTable = new QTableView(mainSplitter);
    resultsTable->setHorizontalHeader(new ResultsHeader(Qt::Horizontal, resultsTable));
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
    m_context.resultsTable = resultsTable;
    showResultColumn();
    for (int c = 0; c < ResultColumnCount; ++c)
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

    typingProgressBar = new QProgressBar(ui->mywidget);
    typingProgressBar->setFixedHeight(8);
    typingProgressBar->setTextVisible(false);

    statusBar = new QStatusBar(ui->mywidget);
    statusBar->setSizeGripEnabled(false);
    for (QLabel **label :
        { &sourceLabel, &segmentInfoLabel, &titleInfoLabel, &totalCharsLabel, &progressLabel, &recordsLabel }) {
        *label = new QLabel;
        statusBar->addWidget(new HintCell(*label, statusBar), 1);
    }
    sourceLabel->setText(QStringLiteral("QQ群: "));
    recordsLabel->setText(QStringLiteral("打字记录: "));
    m_context.statusBar = statusBar;
    m_context.statusLabels
        = { sourceLabel, segmentInfoLabel, titleInfoLabel, totalCharsLabel, progressLabel, recordsLabel };

    metricsRow = ui->horizontalLayoutWidget;
    HintCell::holdEach(ui->hlayout);

    auto *grid = new QGridLayout(ui->mywidget);
    grid->setContentsMargins(0, 0, 0, 0);
    ui->mywidget->setVisible(true);
    mainSplitter->setStretchFactor(0, myApp::Dheight);
    mainSplitter->setStretchFactor(1, myApp::Gheight);
    mainSplitter->setStretchFactor(2, myApp::Theight);
    grid->addWidget(menuBar, 0, 0);
    grid->addWidget(metricsRow, 1, 0);
    grid->addWidget(typingProgressBar, 2, 0);
    grid->addWidget(mainSplitter, 3, 0);
    grid->addWidget(statusBar, 4, 0);

    setSizeGripEnabled(false);
    WindowGeometryInput stored;
    stored.width = myApp::Width;
    stored.height = myApp::Height;
    stored.x = myApp::X;
    stored.y = myApp::Y;
    for (const QScreen *screen : QGuiApplication::screens())
        stored.screens.append(screen->availableGeometry());
    stored.primary = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
    stored.minimum = minimumSize().expandedTo(minimumSizeHint());
    stored.titleBarHeight = ui->widget_title->minimumHeight();
    const QRect start = boundedWindowGeometry(stored);
    startSize = start.size();
    resize(start.size());
    move(start.topLeft());

    auto *fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    fadeIn->setDuration(500);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);

    // The saved mode is put back as it was; only a change of it is written.
    switch (myApp::Pattern) {
    case FreeMode:
        zySlot();
        break;
    case BlindMode:
        mdSlot();
        break;
    case VoiceMode:
        m_context.commands().run(Command::ListenTyping);
        break;
    case MasterMode:
        masterModeSlot();
        break;
    case HellMode:
        hellModeSlot();
        break;
    case OriginalMode:
        originalModeSlot();
        break;
    default:
        gdSlot();
        break;
    }

    m_session.savedTitle = m_session.text.textTitle;
    m_session.savedText = introduction;
    setTypingText(introduction);

    attachStage(FeatureStage::Tray);
    m_context.windowShown = true;

    for (QPushButton *button : { ui->speedBtn, ui->keystrokesBtn, ui->codeLengthBtn, ui->avgKeystrokesBtn,
             ui->avgCodeLengthBtn, ui->theoreticalCodeLengthBtn })
        button->setVisible(myApp::Showcj);
    m_context.metricButtons = { ui->speedBtn, ui->keystrokesBtn, ui->codeLengthBtn, ui->avgKeystrokesBtn,
        ui->avgCodeLengthBtn, ui->theoreticalCodeLengthBtn };

    buildKeyTables();
    const int hookResult = installKeyboardHook();
    if (hookResult != 0)
        qDebug().noquote() << QStringLiteral("初始化startHook失败，返回码：") + QString::number(hookResult);
    connectKeyCapturer();
}

void frmMain::resetEntryPane()
{
    showProgress(0);
    ui->textEdit2->setReadOnly(false);
    ui->textEdit2->setFocus();
    ui->speedBtn->setText(QStringLiteral("速度:"));
    ui->keystrokesBtn->setText(QStringLiteral("击键:"));
    ui->codeLengthBtn->setText(QStringLiteral("码长:"));
    emit m_context.updateNoticeRequested();
}

void frmMain::showResultColumn()
{
    for (int c = 0; c < ResultColumnCount; ++c)
        resultsTable->setColumnHidden(c, !columnShown(c));
}

void frmMain::clearResult()
{
    for (int c = 0; c < ResultColumnCount; ++c)
        putResultCell(resultsModel, resultRow, c, QString(), Qt::Alignment());
    showResultColumn();
}

void frmMain::qkSlot()
{
    if (askQuestionBox(QStringLiteral("是否清空成绩栏？")) != 1)
        return;
    resultsModel->removeRows(0, resultsModel->rowCount());
    resultRow = 0;
    resetSlot();
    for (int c = 0; c < ResultColumnCount; ++c)
        resultsTable->setColumnWidth(c, 90);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // Nothing typed may be lost: the record increments and the collections are written
    // before the window goes.
    saveSessionRecords();
    // What is still pending goes to the service in the time before the quit.
    incrUserRecord();
    uploadLog();
    warnIfNotWritten(saveCharCollections(), QStringLiteral("错字与慢字收集"));
    // The speech files go with this (the media feature).
    emit m_context.windowClosing();
    hide();
    m_context.windowShown = false;
    QTimer::singleShot(1500, this, &frmMain::closeQApplication);
}

void frmMain::closeQApplication()
{
    QCoreApplication::quit();
}

void frmMain::showTitleNotice(const QString &text, int ms)
{
    m_context.showTitleNotice(text, ms);
}

void frmMain::updateWindowTitle(const QString &suffix)
{
    m_context.updateWindowTitle(suffix);
}

void frmMain::refreshTextInfoLabels()
{
    m_context.refreshTextInfoLabels();
}

void frmMain::showChartSlot()
{
    m_context.commands().run(Command::ShowChart);
}

void frmMain::bmcxSlot()
{
    m_context.commands().run(Command::CodeLookup);
}

void frmMain::cftjSlot()
{
    m_context.commands().run(Command::CharacterSplit);
}

void frmMain::zgSlot()
{
    m_context.commands().run(Command::RadicalPractice);
}

void frmMain::bossSlot()
{
    m_context.commands().run(Command::BossKey);
}

void frmMain::loginSlot()
{
    m_context.commands().run(Command::Login);
}

void frmMain::regSlot()
{
    m_context.commands().run(Command::Register);
}

void frmMain::signSlot()
{
    m_context.commands().run(Command::SignIn);
}

void frmMain::incrUserRecord()
{
    m_context.incrUserRecord();
}

void frmMain::uploadLog()
{
    m_context.uploadLog();
}

void frmMain::sendToWebGroup()
{
    m_context.sendToWebGroup();
}

void frmMain::on_btnMenu_Max_clicked()
{
    m_context.commands().run(Command::ToggleMaximised);
}

void frmMain::on_btnMenu_Min_clicked()
{
    m_context.commands().run(Command::Minimise);
}

void frmMain::showSetting()
{
    m_context.commands().run(Command::ShowSetting);
}

void frmMain::shortcutSlot()
{
    emit m_context.shortcutsChanged();
}

void frmMain::colorReload()
{
    m_context.colorReload();
}

void frmMain::inputSlot()
{
    m_context.commands().run(Command::OpenInputMethod);
}

void frmMain::fxSlot()
{
    m_context.commands().run(Command::NextSegment);
}

void frmMain::getHwnd()
{
    m_context.getHwnd();
}

void frmMain::shareSegmentUnlessSolo()
{
    m_context.shareSegmentUnlessSolo();
}

void frmMain::sendResultToGroupChecked()
{
    m_context.sendResultToGroupChecked();
}
