#include "practice/frminput.h"
#include "ui_frminput.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/iconhelper.h"
#include "mainwindow/core/typingsession.h"
#include "practice/core/imekeyboard.h"
#include "practice/core/imewindowrules.h"
#include "practice/inputsetting.h"
#include "platform/keyboardhook.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

frmInput *inputWindow = nullptr;
std::function<void()> frmInput::skinReload;

frmInput *openInputWindow()
{
    if (!inputWindow)
        inputWindow = new frmInput;
    inputWindow->positionMode = QStringLiteral("control");
    inputWindow->colorScheme = QStringLiteral("black");
    inputWindow->fontSize = 10;
    inputWindow->applyColorScheme();
    inputWindow->hide();
    return inputWindow;
}

frmInput::frmInput(QWidget *parent)
    : FramelessWidget(parent)
    , ui(new Ui::frmInput)
    , m_engine(*this)
{
    ui->setupUi(this);
    initButtonProperties();
    initForm();
    init();
    // Only where a tray can show it: elsewhere the window's own context menu offers the same.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/image/input.ico")));
        trayIcon->setContextMenu(trayMenu);
        connect(trayIcon, &QSystemTrayIcon::activated, this, &frmInput::iconActivated);
        trayIcon->show();
    }
    trayShown = false;
}

frmInput::~frmInput()
{
    if (inputWindow == this)
        inputWindow = nullptr;
    delete trayIcon;
    delete ui;
}

void frmInput::initButtonProperties()
{
    for (const ImeKeyboard::Key &key : ImeKeyboard::keys()) {
        auto *button = findChild<QPushButton *>(key.name);
        if (!button)
            continue;
        button->setProperty("btnLetter", key.kind == ImeKeyboard::Kind::Letter);
        button->setProperty("btnNum", key.kind == ImeKeyboard::Kind::Number);
        button->setProperty("btnFuhao", key.kind == ImeKeyboard::Kind::Symbol);
        button->setProperty("btnOther", key.kind == ImeKeyboard::Kind::Other);
    }
    ui->labInfo->setProperty("labVideo", true);
    ui->labPY->setProperty("labVideo", true);
    candidateLabels = { ui->labCh1, ui->labCh2, ui->labCh3, ui->labCh4, ui->labCh5, ui->labCh6, ui->labCh7, ui->labCh8,
        ui->labCh9, ui->labCh10 };
    for (QLabel *cell : qAsConst(candidateLabels)) {
        cell->setProperty("labVideo", true);
        // Words come from a table file: shown as they stand, never as markup.
        cell->setTextFormat(Qt::PlainText);
    }
    ui->labPY->setTextFormat(Qt::PlainText);
}

void frmInput::initForm()
{
    setProperty("Form", true);
    // Typing goes on in the entry pane: this window must never take the focus from it (the
    // pane's focus loss would pause the text).
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Hiding it is no closing of the program, also while the main window is in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    IconHelper::instance()->setIcon(ui->btnPre, QChar(0xF060), 10);
    IconHelper::instance()->setIcon(ui->btnNext, QChar(0xF061), 10);
    IconHelper::instance()->setIcon(ui->btnClose, QChar(0xF00D), 10);
    buildTrayMenu();

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    screenWidth = available.width();
    screenHeight = available.height();
    windowWidth = width();
    windowHeight = height();
    targetEditor = nullptr;
    m_engine.setTarget(false);
    positionMode.clear();
    fontSize = 10;
    m_engine.setInputType(ImeKeyboard::chinese());
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, &frmInput::btn_clicked);
    }
    connect(qApp, &QApplication::focusChanged, this, &frmInput::focusChanged);
    qApp->installEventFilter(this);
}

void frmInput::buildTrayMenu()
{
    trayMenu = new QMenu(this);
    trayMenu->addAction(QStringLiteral("输入法设置"), this, &frmInput::inputsetting);
    tableMenu = trayMenu->addMenu(QStringLiteral("输入法"));
    trayMenu->addAction(QStringLiteral("退出"), this, &frmInput::slotExitActionTrigger);
    tableNames = ImeWindowRules::tableNames();
    auto *group = new QActionGroup(tableMenu);
    group->setExclusive(true);
    for (const QString &name : qAsConst(tableNames)) {
        QAction *action = tableMenu->addAction(QLatin1Char('\t') + name);
        action->setCheckable(true);
        action->setChecked(name == myApp::Mabiao);
        group->addAction(action);
    }
    connect(tableMenu, &QMenu::triggered, this, &frmInput::menu1ActionClick);
}

void frmInput::init()
{
    m_engine.init();
}

void frmInput::applyColorScheme()
{
    if (const std::optional<ImeWindowRules::Colours> colours = ImeWindowRules::colourScheme(colorScheme))
        changeStyle(colours->top, colours->bottom, colours->border, colours->text);
}

void frmInput::changeStyle(QString topColor, QString bottomColor, QString borderColor, QString textColor)
{
    setStyleSheet(ImeWindowRules::styleSheet({ topColor, bottomColor, borderColor, textColor }, fontSize));
}

void frmInput::attachSession(TypingSession *session)
{
    m_session = session;
}

bool frmInput::externalImeMode() const
{
    return m_session ? m_session->externalImeMode : true;
}

void frmInput::setExternalImeMode(bool external)
{
    if (m_session)
        m_session->externalImeMode = external;
}

// ---- what the engine shows ----

void frmInput::showCode(const QString &code)
{
    ui->labPY->setText(code);
}

void frmInput::showCell(int index, const QString &text)
{
    candidateLabels.at(index)->setText(text);
}

void frmInput::showInputType(const QString &inputType)
{
    for (const ImeKeyboard::Key &key : ImeKeyboard::keys()) {
        if (key.kind == ImeKeyboard::Kind::Named && key.name != QLatin1String("btnType"))
            continue; // the glyphs and the fixed captions stay
        if (auto *button = findChild<QPushButton *>(key.name))
            button->setText(ImeKeyboard::caption(key, inputType));
    }
    ui->labInfo->setText(ImeKeyboard::typeLine(inputType));
}

void frmInput::commit(const QString &text, bool intoTarget)
{
    if (intoTarget && targetEditor) {
        // The pane sees no event of it: the typing records and the word commits learn of it
        // here, before the pane's change that adds it to the records.
        if (m_session)
            m_session->pane.noteCommit(text);
        targetEditor->insertPlainText(text);
    }
    resize(610, 210);
}

void frmInput::deleteBackward()
{
    if (!targetEditor)
        return;
    QTextCursor cursor = targetEditor->textCursor();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else
        cursor.deletePreviousChar();
    targetEditor->setTextCursor(cursor);
}

void frmInput::hideWindow()
{
    hide();
}

void frmInput::count(const ImeCounts &change)
{
    if (!m_session)
        return;
    KeyCounters &c = m_session->progress.keys.counters;
    c.selectRepeatCount += change.selectRepeat;
    c.backspaceCount += change.backspace;
    c.correctionCount += change.correction;
}

bool frmInput::hookCountsKeys() const
{
    // A hook that never installed (no X11 display) counts nothing, though the pane has not
    // noticed it yet: it notices only at a key that reaches it.
    return m_session && m_session->hookUnavailable == 0 && KeyboardHook::isInstalled();
}

// ---- keys, mouse and focus ----

void frmInput::btn_clicked()
{
    if (QObject *button = sender())
        m_engine.clickKey(button->objectName());
}

bool frmInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The window's own handle sees the press first and the label after it; the label is
        // where a cell is chosen, once. Mouse events always go on.
        const int cell = candidateLabels.indexOf(qobject_cast<QLabel *>(watched));
        if (cell >= 0)
            m_engine.selectCandidate(cell);
        else if (!m_engine.targetKind().isEmpty() && watched != ui->btnClose && !externalImeMode())
            show();
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return keyPressFilter(watched, static_cast<QKeyEvent *>(event));
    return false;
}

bool frmInput::continuesDelivery(QObject *receiver, const QKeyEvent *event) const
{
    // One delivery goes from the window's handle to its focus widget, then from a widget to
    // its parents while none takes the event. Another event at the same address starts again.
    if (event != m_lastKey || !m_lastKeyReceiver)
        return false;
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (!widget)
        return false;
    if (auto *lastWindow = qobject_cast<QWindow *>(m_lastKeyReceiver.data()))
        return widget->window()->windowHandle() == lastWindow;
    // isAncestorOf() holds for the widget itself, which would take a new event there for
    // the old one.
    if (auto *lastWidget = qobject_cast<QWidget *>(m_lastKeyReceiver.data()))
        return widget != lastWidget && widget->isAncestorOf(lastWidget);
    return false;
}

bool frmInput::boundForTarget(QObject *receiver) const
{
    if (!targetEditor)
        return false;
    QWidget *targetWindow = targetEditor->window();
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return widget->window() == targetWindow;
    if (auto *window = qobject_cast<QWindow *>(receiver))
        return window == targetWindow->windowHandle();
    return false;
}

namespace
{

// A held key's repeated press: Qt marks most of them, the hook knows every one.
bool repeatedPress(const QKeyEvent &event)
{
    return KeyboardHook::isRepeatedPress(int(event.nativeScanCode()), event.timestamp()) || event.isAutoRepeat();
}

} // namespace

bool frmInput::keyPressFilter(QObject *receiver, QKeyEvent *event)
{
    if (!isVisible())
        return false;
    const bool again = continuesDelivery(receiver, event);
    m_lastKey = event;
    m_lastKeyReceiver = receiver;
    // Acted on at its first sighting only: a key that went on to the pane and up its parents
    // is not handled again at each of them.
    if (again || !boundForTarget(receiver))
        return false;
    ImeKeyEvent key;
    key.key = event->key();
    key.text = event->text();
    key.modifiers = event->modifiers();
    // The hook tells a repeat once per press, and a key that the engine passes on is asked
    // about again by the entry pane's counting. Escape and Backspace are the engine's whenever
    // a target is recorded, so they are asked before it acts (a held Escape counts nothing
    // more); every other key once it was taken.
    const bool alwaysTaken = key.key == Qt::Key_Escape || key.key == Qt::Key_Backspace;
    bool repeated = alwaysTaken && repeatedPress(*event);
    key.autoRepeat = repeated || event->isAutoRepeat();
    if (!m_engine.keyPress(key))
        return false;
    if (!alwaysTaken)
        repeated = repeatedPress(*event);
    if (repeated && repeatTaken)
        repeatTaken(int(event->nativeScanCode()));
    return true;
}

void frmInput::focusChanged(QWidget *oldWidget, QWidget *nowWidget)
{
    ImeFocus focus;
    focus.oldWidget = oldWidget != nullptr;
    focus.nowWidget = nowWidget != nullptr;
    focus.nowInsideWindow = nowWidget && (nowWidget == this || isAncestorOf(nowWidget));
    auto *editor = qobject_cast<QTextEdit *>(nowWidget);
    focus.nowEntryPane = editor && editor->objectName() == QLatin1String("textEdit2");
    focus.externalImeMode = externalImeMode();
    const ImeFocusStep step = m_engine.focusChanged(focus);
    if (!step.handled)
        return;
    if (step.visibility == ImeFocusStep::Show) {
        targetEditor = editor;
        show();
    } else if (step.visibility == ImeFocusStep::Hide) {
        targetEditor = nullptr;
        hide();
    }
    if (step.place) {
        const QPoint below = nowWidget->mapToGlobal(QPoint(0, nowWidget->height() + 1));
        if (const std::optional<QRect> geometry = ImeWindowRules::placement(
                positionMode, QSize(screenWidth, screenHeight), QSize(windowWidth, windowHeight), below))
            setGeometry(*geometry);
    }
}

void frmInput::contextMenuEvent(QContextMenuEvent *event)
{
    trayMenu->popup(event->globalPos());
}

// ---- tray, tables and settings ----

void frmInput::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (trayShown)
            hide();
        else
            show();
        trayShown = !trayShown;
        break;
    case QSystemTrayIcon::MiddleClick:
        if (trayIcon)
            trayIcon->showMessage(QStringLiteral("星梭输入法"),
                QStringLiteral("星梭跟打器自带的形码输入法，单击图标显示或隐藏。"), QSystemTrayIcon::Information,
                10000);
        break;
    default:
        break;
    }
}

void frmInput::slotExitActionTrigger()
{
    hide();
    setExternalImeMode(true);
}

void frmInput::menu1ActionClick(QAction *action)
{
    myApp::Mabiao = action->text().remove(QLatin1Char('\t'));
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
    init();
}

void frmInput::inputsetting()
{
    settingsWindow = new Inputsetting;
    connect(settingsWindow, &Inputsetting::input, this, &frmInput::inputRecv);
    settingsWindow->show();
    hide();
}

void frmInput::inputRecv()
{
    // The skin's sheet and palette again, as the program's start loads them.
    if (skinReload)
        skinReload();
    init();
}
