#include "sending/sendingfeature.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/typingwindow.h"
#include "sending/core/periodictimer.h"
#include "sending/core/sendingsession.h"
#include "sending/core/websendingservices.h"
#include "sending/dialogprompts.h"
#include "sending/form.h"
#include "sending/fwstate.h"
#include "sending/sendingwindows.h"

#include <QtCore/QTimer>
#include <QtWidgets/QTextEdit>

SendingFeature::SendingFeature(MainWindowContext &context)
    : Feature(context)
    , m_prompts(std::make_unique<DialogPrompts>())
{
    TypingSession &session = context.session();
    // The period is the main window's timer: it ticks into fxSlot, which tests whether a
    // sending still runs.
    periodicSendTimer = new QTimer(context.window());
    m_timer = std::make_unique<QtPeriodicTimer>(periodicSendTimer);
    MainWindowContext *c = &context;
    m_services = new WebSendingServices(
        session, [c] { return c->challengeSuccessScore ? c->challengeSuccessScore() : 0; },
        [c] { return c->challengeFailScore ? c->challengeFailScore() : 0; }, this);
    m_windows
        = new SendingWindows(session.sending, session.sendingWindow, *m_services, *m_prompts, context.window(), this);
    connect(&context, &MainWindowContext::zbgb, m_windows, &SendingWindows::followMainWindow);
    connect(&context, &MainWindowContext::state, m_windows, &SendingWindows::showState);
    SendingHost &host = *this;
    m_session = std::make_unique<SendingSession>(session.sending, session.text, host, *m_prompts, *m_timer);
    m_windows->setSession(m_session.get());
    connect(m_windows, &SendingWindows::challengeSend, this, &SendingFeature::challengeRecv);

    CommandTable &commands = context.commands();
    commands.setHandler(Command::ShowFawen, [this] { showFawen(); });
    commands.setHandler(Command::FreeChallenge, [this] { challengeSlot(); });
    commands.setHandler(Command::NextSegment, [this] { fxSlot(); });
    commands.setHandler(Command::SaveProgress, [this] { saveSlot(); });

    // After a text: the post to the chat group, and the next segment of the automatic advance.
    connect(&session, &TypingSession::handOnRequested, this, [this](TextEndStep step) {
        if (step == TextEndStep::PostToChat)
            autoSendAfterTyping();
        else if (step == TextEndStep::NextSegment)
            fxSlot();
    });
    // 停止发文, its Return action and every loader of another text end the sending here.
    connect(&session, &TypingSession::sendingStopRequested, this, [this] { m_session->stopSending(); });
    // The boss key, maximising and restoring take the state window of a running sending along.
    connect(&context, &MainWindowContext::stateWindowRequested, this, &SendingFeature::followWindow);
    connect(&context, &MainWindowContext::windowClosing, this, &SendingFeature::windowClosing);
    // After a retyped challenge text: the free challenge opens the sending window in challenge
    // mode, the text challenge takes the current title again.
    connect(
        &context, &MainWindowContext::challengeContinuationRequested, this, [this](TypingModes::ChallengeNext next) {
            if (next == TypingModes::ChallengeNext::FreeChallenge)
                challengeSlot();
            else if (next == TypingModes::ChallengeNext::TextChallenge)
                challengeRecv(this->context().session().text.textTitle);
        });
}

SendingFeature::~SendingFeature()
{
    // The windows have no parent: they go with the feature, and the state window's end no
    // longer reaches the state.
    m_windows->setSession(nullptr);
    delete m_windows->sendingWindow();
    delete m_windows->stateWindow();
}

void SendingFeature::showFawen()
{
    m_session->showFawen();
}

void SendingFeature::challengeSlot()
{
    m_session->challengeSlot();
}

void SendingFeature::commonFawen()
{
    m_session->commonFawen();
}

void SendingFeature::infoRecv(
    const int &size, const QString &title, const QString &text, const QString &segment, const QString &notice)
{
    m_session->infoRecv(size, title, text, segment, notice);
}

void SendingFeature::fxSlot()
{
    m_session->fxSlot();
}

void SendingFeature::autoSendAfterTyping()
{
    m_session->autoSendAfterTyping();
}

void SendingFeature::startPeriodicSending()
{
    m_session->startPeriodicSending();
}

void SendingFeature::saveSlot()
{
    m_session->saveSlot();
}

void SendingFeature::challengeRecv(QString title)
{
    if (context().openTextChallenge(title))
        return;
    // Until the challenges are there: what they test before anything else.
    if (context().session().typingMode != FollowMode)
        showErrorBox(QStringLiteral("请先切换至跟打模式！"));
    else if (myApp::Token.isEmpty())
        showErrorBox(QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）"));
}

void SendingFeature::followWindow(bool shown)
{
    if (context().session().sending.sendingStopped)
        return;
    if (shown) {
        showStateWindow();
        focusEntryPane();
    } else {
        m_windows->hideStateWindow();
    }
}

void SendingFeature::windowClosing()
{
    const SendingState &state = context().session().sending;
    if (state.sendSegmentSize > 0 && !state.sendStoppedByStateWindow)
        m_windows->closeStateWindow();
}

void SendingFeature::resetSlot()
{
    context().typing().resetSlot();
}

void SendingFeature::setTypingText(const QString &text)
{
    context().typing().setTypingText(text);
}

int SendingFeature::typingMode() const
{
    return context().session().typingMode;
}

bool SendingFeature::textFinished() const
{
    return context().session().progress.textFinished;
}

QString SendingFeature::speedText() const
{
    return context().session().metrics.speedText;
}

bool SendingFeature::maximised() const
{
    return context().windowMaximised;
}

void SendingFeature::focusEntryPane()
{
    if (context().entryPane)
        context().entryPane->setFocus(Qt::OtherFocusReason);
}

void SendingFeature::shareSegmentUnlessSolo()
{
    context().shareSegmentUnlessSolo();
}

void SendingFeature::sendResultToGroupChecked()
{
    context().sendResultToGroupChecked();
}

void SendingFeature::showTitleNotice(const QString &text, int ms)
{
    context().showTitleNotice(text, ms);
}

void SendingFeature::speakText(const QString &text)
{
    context().speakText(text);
}

void SendingFeature::waitProcessingEvents(int ms)
{
    ::waitProcessingEvents(ms);
}

void SendingFeature::openSendingWindow()
{
    m_windows->openSendingWindow();
}

void SendingFeature::openStateWindow()
{
    m_windows->openStateWindow();
}

void SendingFeature::showStateWindow()
{
    m_windows->showStateWindow();
}

void SendingFeature::closeStateWindow()
{
    m_windows->closeStateWindow();
}

void SendingFeature::emitState(
    const QString &title, const QString &segmentLabel, const QString &sendText, const QString &sentText)
{
    emit context().state(title, segmentLabel, sendText, sentText);
}
