/*
 * Runs a sending of clipboard text from the sending window through the session to a stop or a
 * restart. SendingSession calls its host, FlowMainWindow, which passes window requests on to
 * SendingWindows and sends the segment figures there as a signal. Session and windows are built on
 * one SendingState, so a stop pressed in the state window governs what the session does next. init
 * has to build this ring in order, and startFromClipboard gives both tests their running sending.
 */
#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "sending/core/sendingsession.h"
#include "sending/form.h"
#include "sending/fwstate.h"
#include "sending/sendingwindows.h"
#include "tests/support/sendingfakes.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

// A stand-in main window: it carries the two signals the state window follows and answers
// the protocol's calls, the window ones through SendingWindows as the real one does.
class FlowMainWindow : public QObject, public SendingHost
{
    Q_OBJECT

public:
    // Not owned. init sets it before the session is used, because the four window calls below
    // follow it without a null check.
    SendingWindows *windows = nullptr;
    QString typingText;
    QStringList shared;

    void resetSlot() override { }
    void setTypingText(const QString &text) override { typingText = text; }
    int typingMode() const override { return 0; }
    bool textFinished() const override { return true; }
    QString speedText() const override { return QStringLiteral("100.00"); }
    bool maximised() const override { return false; }
    void focusEntryPane() override { }
    void shareSegmentUnlessSolo() override { shared << typingText; }
    void sendResultToGroupChecked() override { }
    void showTitleNotice(const QString &, int) override { }
    void speakText(const QString &) override { }
    void waitProcessingEvents(int) override { }
    void openSendingWindow() override { windows->openSendingWindow(); }
    void openStateWindow() override { windows->openStateWindow(); }
    void showStateWindow() override { windows->showStateWindow(); }
    void closeStateWindow() override { windows->closeStateWindow(); }
    // The signal reaches SendingWindows::showState as a direct call, both objects being in one
    // thread, so the state window's fields are up to date when this returns.
    void emitState(
        const QString &title, const QString &label, const QString &sendText, const QString &sentText) override
    {
        emit state(title, label, sendText, sentText);
    }

signals:
    void state(QString, QString, QString, QString);
    void zbgb(int, int);
};

// From 发文 to 停止发文 through the real windows.
class TestSendingFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendingFromTheWindowToTheStop();
    void answeringNoKeepsTheSending();

private:
    QString stateField(const char *name) const;
    void startFromClipboard(const QString &text, int size);

    std::unique_ptr<TestFolder> m_folder;
    SendingState m_state;
    CurrentTextState m_text;
    SendingWindowGlobals m_globals;
    FakeWindowServices m_services;
    FakePrompts m_prompts;
    FakeTimer m_timer;
    std::unique_ptr<FlowMainWindow> m_main;
    std::unique_ptr<SendingWindows> m_windows;
    std::unique_ptr<SendingSession> m_session;
};

void TestSendingFlow::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    myApp::Quchu = false;
    m_state = SendingState();
    m_main = std::make_unique<FlowMainWindow>();
    m_windows = std::make_unique<SendingWindows>(m_state, m_globals, m_services, m_prompts);
    connect(m_main.get(), &FlowMainWindow::zbgb, m_windows.get(), &SendingWindows::followMainWindow);
    connect(m_main.get(), &FlowMainWindow::state, m_windows.get(), &SendingWindows::showState);
    m_main->windows = m_windows.get();
    m_session = std::make_unique<SendingSession>(m_state, m_text, *m_main, m_prompts, m_timer);
    // The session needs the host and the windows need the session, so the ring can be closed only
    // after both exist.
    m_windows->setSession(m_session.get());
}

// The two windows are deleted while m_windows can still hand out their pointers; a null one does
// no harm, since delete ignores it. The session goes before the host it was built on.
void TestSendingFlow::cleanup()
{
    delete m_windows->sendingWindow();
    delete m_windows->stateWindow();
    m_session.reset();
    m_windows.reset();
    m_main.reset();
    m_folder.reset();
}

QString TestSendingFlow::stateField(const char *name) const
{
    return m_windows->stateWindow()->findChild<QLineEdit *>(QLatin1String(name))->text();
}

// The clipboard has to be filled before the window opens, and the size set before the click,
// because the click sends at once and hides the form.
void TestSendingFlow::startFromClipboard(const QString &text, int size)
{
    QGuiApplication::clipboard()->setText(text);
    m_session->showFawen();
    Form *form = m_windows->sendingWindow();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    form->findChild<QSpinBox *>(QStringLiteral("segmentSizeSpin"))->setValue(size);
    form->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QVERIFY(form->isHidden());
}

void TestSendingFlow::sendingFromTheWindowToTheStop()
{
    QString text;
    // 250 different characters, so a segment cut at a wrong place can't compare equal. At 100 to a
    // segment the parts are 100, 100 and 50.
    for (int i = 0; i < 250; ++i)
        text += QChar(u'一' + i);
    startFromClipboard(text, 100);
    QVERIFY(!m_state.sendingStopped);
    QCOMPARE(m_main->typingText, text.left(100));
    QVERIFY(m_windows->stateWindow()->isVisible());
    QCOMPARE(stateField("lineEdit"), QStringLiteral("剪切板"));
    QCOMPARE(stateField("lineEdit2"), QStringLiteral("第1段"));
    QCOMPARE(stateField("lineEdit5"), QStringLiteral("150"));

    m_session->fxSlot();
    QCOMPARE(stateField("lineEdit2"), QStringLiteral("第2段"));
    QCOMPARE(stateField("lineEdit3"), QStringLiteral("200"));
    // 200 of 250 characters are sent after the second segment, which makes 80.00%.
    QCOMPARE(stateField("lineEdit6"), QStringLiteral("80.00%"));

    // 停止发文 on the state window ends the sending and the window.
    QPointer<Fwstate> stateWindow = m_windows->stateWindow();
    stateWindow->findChild<QPushButton *>(QStringLiteral("button"))->click();
    // The window is deleted through a posted event that would otherwise wait for the event loop.
    // The QPointer turns null once it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!stateWindow);
    QVERIFY(m_state.sendingStopped);
    QVERIFY(m_state.sendStoppedByStateWindow);
    QVERIFY(!m_state.stateWindowOpen);
    // After the stop this call moves nothing on: the typing text is still characters 100 to 199,
    // the second segment.
    m_session->fxSlot();
    QCOMPARE(m_main->typingText, text.mid(100, 100));
    m_session->saveSlot();
    QCOMPARE(m_prompts.log.last(), QStringLiteral("info:只能在发文状态下使用！"));
    // One share for each of the two segments; the call after the stop added none.
    QCOMPARE(m_main->shared.size(), 2);
}

void TestSendingFlow::answeringNoKeepsTheSending()
{
    // Ten characters at five to a segment leave half of the text unsent, so the sending is still
    // running when the window is asked for again.
    startFromClipboard(QStringLiteral("春眠不觉晓处处闻啼鸟"), 5);
    QPointer<Form> first = m_windows->sendingWindow();
    // Hidden first, so that the later visibility check proves showFawen brought it back.
    m_windows->stateWindow()->hide();
    m_prompts.answer = 0;
    m_session->showFawen();
    QCOMPARE(m_windows->sendingWindow(), first.data());
    QVERIFY(m_windows->stateWindow()->isVisible());
    QVERIFY(!m_state.sendingStopped);

    // Yes ends it and opens a new window.
    m_prompts.answer = 1;
    QPointer<Fwstate> stateWindow = m_windows->stateWindow();
    m_session->showFawen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!stateWindow);
    QVERIFY(m_state.sendingStopped);
    // If the old form has been freed by now, first is null, and the check still holds as long as a
    // new window exists.
    QVERIFY(m_windows->sendingWindow() != first.data());
    QVERIFY(m_windows->sendingWindow()->isVisible());
}

XS_WINDOW_TEST_MAIN(TestSendingFlow)
#include "tst_sendingflow.moc"
