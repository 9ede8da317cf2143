/*
 * Joins the account logic to the main window. Commands and slots pass into m_account, which calls
 * back through the OnlineAccountHost overrides to change menu entries, show boxes, fill menus and
 * open the login dialog. The constructor publishes m_state on the context for other features and
 * schedules the first request for after the first paint. A login leaves through openLoginWindow
 * and returns from the dialog's loginSend signal to loginRecv.
 */
#include "online/onlinefeature.h"

#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "mainwindow/context.h"
#include "mainwindow/firstpaint.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/typingwindow.h"
#include "online/frmlogin.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

// m_state must stay declared before m_account, so that it is already built when the account
// receives it.
OnlineFeature::OnlineFeature(MainWindowContext &context)
    : Feature(context)
    , m_account(m_state, *this)
{
    context.onlineState = &m_state;
    // The date is read from the session's clock at the time of each call, not fixed at
    // construction.
    m_account.today = [&context]() { return context.session().now().date(); };
    CommandTable &commands = context.commands();
    commands.setHandler(Command::Login, [this]() { loginSlot(); });
    commands.setHandler(Command::Register, [this]() { regSlot(); });
    commands.setHandler(Command::SignIn, [this]() { signSlot(); });
    // Asked once the window's first paint is on the screen: the first window needs neither the
    // identifier's record nor the network stack, nor the notice a failed request shows. Every
    // request carries the installation identifier, and the reply comes through the event
    // loop, perhaps before the window is ready (the daily sync then waits for it).
    startRequest.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, so the paint callback that
    // starts the timer returns before any request work begins.
    startRequest.setInterval(0);
    connect(&startRequest, &QTimer::timeout, this, [this]() {
        // The identifier comes first, because the request that getBaseInfo sends carries it.
        initUuid();
        getBaseInfo();
    });
    afterFirstPaint(context.window(), [this]() { startRequest.start(); });
}

OnlineFeature::~OnlineFeature()
{
    // The dialog has no parent; it must not outlive the window whose slot it reaches.
    delete loginWindow.data();
    // m_state dies with this object, so the shared pointer to it is withdrawn; a pointer that
    // meanwhile leads to another state is left alone.
    if (context().onlineState == &m_state)
        context().onlineState = nullptr;
}

void OnlineFeature::attach(FeatureStage stage)
{
    if (stage == FeatureStage::Tray)
        showAccountActions();
    else if (stage == FeatureStage::Ready)
        m_ready = true;
}

void OnlineFeature::showAccountActions()
{
    setLoginActionText(m_state.loginActionText);
    setRegisterActionText(m_state.registerActionText);
    setSignActionText(m_state.signActionText);
    // The sign-in entry follows the token: an empty myApp::Token hides it.
    setSignActionVisible(!myApp::Token.isEmpty());
}

void OnlineFeature::initUuid()
{
    m_account.initUuid();
}

void OnlineFeature::getBaseInfo()
{
    m_account.getBaseInfo();
}

void OnlineFeature::syncData()
{
    m_account.syncData();
}

void OnlineFeature::buildCloudMenus()
{
    m_account.buildCloudMenus();
}

void OnlineFeature::signSlot()
{
    m_account.signSlot();
}

void OnlineFeature::loginSlot()
{
    m_account.loginSlot();
}

void OnlineFeature::loginRecv(const QString &s)
{
    m_account.loginRecv(s);
}

void OnlineFeature::regSlot()
{
    m_account.regSlot();
}

void OnlineFeature::logout()
{
    m_account.logout();
}

// False until the Ready stage is attached, and it never turns false again. This is how the account
// can tell that a reply came before the window was ready.
bool OnlineFeature::windowReady() const
{
    return m_ready;
}

void OnlineFeature::showTitleNotice(const QString &markup, int ms)
{
    context().showTitleNotice(markup, ms);
}

void OnlineFeature::setActionsText(Command command, const QString &text)
{
    // One command can have several actions, and each gets the text; with none registered the loop
    // does nothing.
    for (QAction *action : context().commandActions.values(command))
        action->setText(text);
}

void OnlineFeature::setLoginActionText(const QString &text)
{
    setActionsText(Command::Login, text);
}

void OnlineFeature::setRegisterActionText(const QString &text)
{
    setActionsText(Command::Register, text);
}

void OnlineFeature::setSignActionText(const QString &text)
{
    setActionsText(Command::SignIn, text);
}

void OnlineFeature::setSignActionVisible(bool visible)
{
    for (QAction *action : context().commandActions.values(Command::SignIn))
        action->setVisible(visible);
}

bool OnlineFeature::askQuestion(const QString &text)
{
    // Only the result 1 counts as yes, so any other way of leaving the box is a no.
    return askQuestionBox(text) == 1;
}

void OnlineFeature::showInfo(const QString &text)
{
    showInfoBox(text);
}

void OnlineFeature::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void OnlineFeature::closeProgram()
{
    // close() asks the window to close; a close handler that ignores the event keeps the program
    // open.
    context().window()->close();
}

void OnlineFeature::showRecords(int recordDays)
{
    // The day count goes into the session before the summary and the text are rebuilt, so both
    // builds run with the new value in place.
    context().session().recordDays = recordDays;
    context().typing().buildRecordsSummary();
    context().typing().buildRecordsText();
}

namespace
{

// One action per entry; the entry's kind is the action's data, which the menus' handlers read.
void fillMenu(QMenu *menu, const QList<MenuEntry> &entries)
{
    // A menu that does not exist is skipped and its entries are dropped. Otherwise they are added
    // after whatever the menu already holds, as nothing is cleared here.
    if (!menu)
        return;
    for (const MenuEntry &entry : entries) {
        if (entry.kind == MenuEntry::Separator)
            menu->addSeparator();
        else
            menu->addAction(entry.text)->setData(int(entry.kind));
    }
}

} // namespace

// The kind stored as a map action's data is what GameMapFeature::gameMapMenuActionClick turns back
// into a MenuEntry, so both sides must keep the same int conversion.
void OnlineFeature::fillCloudMenus(const QList<MenuEntry> &cloudGroups, const QList<MenuEntry> &gameMaps)
{
    fillMenu(context().cloudMenu, cloudGroups);
    fillMenu(context().mapMenu, gameMaps);
}

void OnlineFeature::showUpdateNotice()
{
    emit context().updateNoticeRequested();
}

void OnlineFeature::startVoiceTyping()
{
    context().commands().run(Command::ListenTyping);
}

void OnlineFeature::openLoginWindow()
{
    // Without a parent no other widget deletes the dialog: WA_DeleteOnClose does so when it
    // closes, and this feature's destructor does so if it is still open then.
    auto *dialog = new frmLogin;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &frmLogin::loginSend, this, &OnlineFeature::loginRecv);
    // The QPointer becomes null by itself when the dialog is deleted, so it cannot dangle after a
    // close.
    loginWindow = dialog;
    dialog->show();
}
