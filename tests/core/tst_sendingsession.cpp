/*
 * Drives a SendingSession with fakes in place of the main window, the prompts and the timer, and
 * checks the segments it cuts, the calls it makes and the state it leaves behind. init() builds
 * the session on the members of the test class, so a test sets them up, calls the session and
 * reads the results from the same members. start() begins a sending and counts as its first
 * serving; serve() or a fired timer brings the following ones. Many tests clear the host's log
 * after the start, so that only the calls of the step under test remain. Lengths and offsets are
 * counted in characters, not in UTF-16 units, and some texts contain surrogate pairs to show the
 * difference.
 */
#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "app/core/textfile.h"
#include "sending/core/sendingsession.h"
#include "tests/support/sendingfakes.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

#include <memory>

namespace
{

// The main window as the sending protocol sees it; every call is logged.
class FakeHost : public SendingHost
{
public:
    void resetSlot() override { log << QStringLiteral("reset"); }
    void setTypingText(const QString &text) override
    {
        typingText = text;
        log << QStringLiteral("text");
    }
    // The getters answer from fields that a test sets and leave no log entry, so a log compared in
    // full does not depend on how often the session asks.
    int typingMode() const override { return mode; }
    bool textFinished() const override { return finished; }
    QString speedText() const override { return speed; }
    bool maximised() const override { return isMaximised; }
    void focusEntryPane() override { log << QStringLiteral("focus"); }
    void shareSegmentUnlessSolo() override { log << QStringLiteral("share"); }
    void sendResultToGroupChecked() override { log << QStringLiteral("result"); }
    void showTitleNotice(const QString &text, int ms) override
    {
        log << QStringLiteral("notice:%1:%2").arg(text).arg(ms);
    }
    void speakText(const QString &text) override { log << QStringLiteral("speak:") + text; }
    void waitProcessingEvents(int ms) override
    {
        // Returns at once instead of waiting. The hook stands for the events that a real wait
        // would process, which lets a test call back into the session in the middle of a serving.
        log << QStringLiteral("wait:%1").arg(ms);
        if (duringWait)
            duringWait(ms);
    }
    void openSendingWindow() override { log << QStringLiteral("openSending"); }
    void openStateWindow() override
    {
        // Opening and closing also set the flag in the sending state, which the session's later
        // decisions rely on, for example whether a stop has a window to close.
        log << QStringLiteral("openState");
        *stateWindowOpen = true;
    }
    void showStateWindow() override { log << QStringLiteral("showState"); }
    void closeStateWindow() override
    {
        log << QStringLiteral("closeState");
        *stateWindowOpen = false;
    }
    void emitState(
        const QString &title, const QString &label, const QString &sendText, const QString &sentText) override
    {
        // Keeps the last state only and does not log it. The two texts are reduced to their
        // lengths in characters, which keeps the comparison short.
        lastState = QStringList { title, label, QString::number(Characters::count(sendText)),
            QString::number(Characters::count(sentText)) };
    }

    QStringList log;
    QString typingText;
    QStringList lastState;
    int mode = 0;
    bool finished = true;
    QString speed = QStringLiteral("100.00");
    bool isMaximised = false;
    // Not owned. It has to point at a flag before a sending starts, since openStateWindow() writes
    // through it unchecked.
    bool *stateWindowOpen = nullptr;
    std::function<void(int)> duringWait;
};

// "0123456789" repeated: position i holds the digit i mod 10, so a cut shows where it began.
QString digits(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'0' + i % 10);
    return text;
}

// A text whose every third character lies outside the basic plane.
QString withWideCharacters(int length)
{
    // Letters and wide characters together repeat only after 78 positions, so segments cut at 0,
    // 100 and 200 differ. 250 characters hold 84 pairs and take 334 UTF-16 units, so code that
    // counts units gets different numbers.
    QString text;
    for (int i = 0; i < length; ++i)
        text += i % 3 == 0 ? QString::fromUcs4(U"𠀀") : QString(QChar(u'a' + i % 26));
    return text;
}

// Two texts give the same list exactly when they hold the same characters equally often, whatever
// their order. Splitting by character keeps each surrogate pair in one piece.
QStringList sortedCharacters(const QString &text)
{
    QStringList chars;
    for (int i = 0; i < Characters::count(text); ++i)
        chars << Characters::mid(text, i, 1);
    chars.sort();
    return chars;
}

bool hasLoneSurrogate(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is a whole character, and the extra step skips
        // its second half. What is left is a lone half: a high one at the end or before something
        // else, or a low one with nothing in front. The size check has to come before at(i + 1).
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

} // namespace

// Qt Test calls init() before every test function and every table row, so each gets a session of
// its own. The slots ending in _data only fill tables.
class TestSendingSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void segmentsAndWrapAround_data();
    void segmentsAndWrapAround();
    void textNotLongerThanOneSegment_data();
    void textNotLongerThanOneSegment();
    void nothingIsServed_data();
    void nothingIsServed();
    void startingASending();
    void startRefusesNothingToCut_data();
    void startRefusesNothingToCut();
    void wrapAroundShuffleKeepsEveryCharacter();
    void oneServingAtATime();
    void periodicSending_data();
    void periodicSending();
    void periodStopsServingWithTheSending();
    void afterATypedText_data();
    void afterATypedText();
    void openingTheSendingWindow_data();
    void openingTheSendingWindow();
    void everyStopIsTheSame_data();
    void everyStopIsTheSame();
    void savingDuringTheThirdSegment_data();
    void savingDuringTheThirdSegment();
    void savingWithoutASending();
    void savingFromAnotherWorkingFolder();
    void savingThatFails();
    void stateWindowFigures_data();
    void stateWindowFigures();
    void longTextsAndLargeSegments();

private:
    // A sending of `text` in segments of `size`, served `servings` times in all.
    void start(const QString &text, int size, const QString &title = QStringLiteral("标题"));
    // Further servings after the start; 0 is allowed and does nothing.
    void serve(int times);

    std::unique_ptr<TestFolder> m_folder;
    SendingState m_state;
    CurrentTextState m_text;
    FakeHost m_host;
    FakePrompts m_prompts;
    FakeTimer m_timer;
    // Declared last and therefore destroyed first, while the state, host, prompts and timer it was
    // given still exist.
    std::unique_ptr<SendingSession> m_session;
};

void TestSendingSession::init()
{
    m_folder.reset(); // its working directory comes back before the next one is made
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    m_state = SendingState();
    m_text = CurrentTextState();
    m_host = FakeHost();
    // Has to follow the assignment above, which sets the pointer back to null.
    m_host.stateWindowOpen = &m_state.stateWindowOpen;
    m_prompts = FakePrompts();
    m_timer = FakeTimer();
    m_session = std::make_unique<SendingSession>(m_state, m_text, m_host, m_prompts, m_timer);
    // Every draw gives 7, so a shuffle comes out the same on each run.
    m_session->setShuffleSource([] { return RandomDraw([] { return 7; }); });
}

void TestSendingSession::start(const QString &text, int size, const QString &title)
{
    // The caller cuts the first segment itself and passes it beside the whole text. The last
    // argument is the message shown as a title notice, empty here.
    m_session->infoRecv(size, title, text, Characters::left(text, size), QString());
}

void TestSendingSession::serve(int times)
{
    for (int i = 0; i < times; ++i)
        m_session->fxSlot();
}

void TestSendingSession::segmentsAndWrapAround_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("servings"); // the start counts as the first
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rest"); // 余: the group message's count

    const QString t250 = digits(250);
    // 250 characters in segments of 100 start at 0, 100 and 200; the third has only 50 left. The
    // fourth serving finds nothing more and begins again at 0 with label 第1段, so the rest goes
    // back to 150.
    QTest::newRow("250/100 first") << t250 << 100 << 1 << QStringLiteral("第1段") << 0 << 100 << 150;
    QTest::newRow("250/100 second") << t250 << 100 << 2 << QStringLiteral("第2段") << 100 << 100 << 50;
    QTest::newRow("250/100 third, the remainder") << t250 << 100 << 3 << QStringLiteral("第3段") << 200 << 50 << 0;
    QTest::newRow("250/100 fourth wraps") << t250 << 100 << 4 << QStringLiteral("第1段") << 0 << 100 << 150;
    QTest::newRow("250/100 fifth after the wrap") << t250 << 100 << 5 << QStringLiteral("第2段") << 100 << 100 << 50;
    const QString t200 = digits(200);
    // An exact multiple: after the second segment nothing is left, and the third serving has to
    // wrap instead of serving an empty segment.
    QTest::newRow("200/100 second") << t200 << 100 << 2 << QStringLiteral("第2段") << 100 << 100 << 0;
    QTest::newRow("200/100 third wraps") << t200 << 100 << 3 << QStringLiteral("第1段") << 0 << 100 << 100;
    QTest::newRow("101/100 second, one character")
        << digits(101) << 100 << 2 << QStringLiteral("第2段") << 100 << 1 << 0;
    QTest::newRow("101/100 third wraps") << digits(101) << 100 << 3 << QStringLiteral("第1段") << 0 << 100 << 1;
    const QString wide = withWideCharacters(250);
    // The numbers equal those of the digit rows although the text is 334 units long, because
    // offsets and counts are in characters.
    QTest::newRow("wide characters second") << wide << 100 << 2 << QStringLiteral("第2段") << 100 << 100 << 50;
    QTest::newRow("wide characters third") << wide << 100 << 3 << QStringLiteral("第3段") << 200 << 50 << 0;
}

void TestSendingSession::segmentsAndWrapAround()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(int, servings);
    QFETCH(QString, label);
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(int, rest);

    start(text, size);
    serve(servings - 1);
    const QString segment = Characters::mid(text, from, count);
    QCOMPARE(m_host.typingText, segment);
    QCOMPARE(m_state.segmentLabel, label);
    // Cuts off 第 and 段: for 第2段 the size is 3, so mid(1, 1) gives "2". Label and number have to
    // agree.
    QCOMPARE(m_text.segmentNumber, label.mid(1, label.size() - 2).toInt());
    // The offset is the start of the segment now being typed, not of the next one: 100 during the
    // second.
    QCOMPARE(m_state.sendOffset, from);
    QCOMPARE(Characters::count(m_state.sendText) - Characters::count(m_state.sentText), rest);
    // Since the start or the last wrap-around: a wrap starts the sent text again.
    QCOMPARE(m_state.sentText, Characters::left(text, from + count));
    // A newly served segment begins at round 1, also after a wrap.
    QCOMPARE(m_state.typingRound, 1);
    QVERIFY(!hasLoneSurrogate(m_host.typingText));
    QCOMPARE(m_host.lastState,
        QStringList({ QStringLiteral("标题"), label, QString::number(Characters::count(text)),
            QString::number(from + count) }));
}

void TestSendingSession::textNotLongerThanOneSegment_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("whole");
    QTest::newRow("one character") << 1 << true;
    QTest::newRow("exactly one segment") << 100 << true;
    QTest::newRow("one character more") << 101 << false;
}

void TestSendingSession::textNotLongerThanOneSegment()
{
    QFETCH(int, length);
    QFETCH(bool, whole);
    // Set before the start, because that is when the session decides whether the timer runs.
    myApp::Fw = QStringLiteral("周期发文");
    start(digits(length), 100);
    QCOMPARE(m_state.wholeTextSent, whole);
    m_host.log.clear();
    m_session->fxSlot(); // 发下一段
    m_timer.fire(); // the period
    // The end of a text serves the next segment only under this setting, so it replaces the period
    // that the timer needed.
    myApp::Fw = QStringLiteral("跟打结束自动发文");
    m_session->autoSendAfterTyping(); // the end of the text
    // One attempt each by hand, by the timer and at the end of the text. With 101 characters all
    // three serve: the second segment, the first after the wrap, and the second again. A text that
    // fits in one segment is never served twice.
    QCOMPARE(m_host.log.count(QStringLiteral("text")), whole ? 0 : 3);
}

void TestSendingSession::nothingIsServed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("自由 mode") << int(FreeMode) << false;
    QTest::newRow("stopped") << int(FollowMode) << true;
}

void TestSendingSession::nothingIsServed()
{
    QFETCH(int, mode);
    QFETCH(bool, stopped);
    start(digits(250), 100);
    // Changed only after the start, so that a running sending exists and the mode alone holds back
    // the serving.
    m_host.mode = mode;
    if (stopped)
        m_session->stopSending();
    m_host.log.clear();
    m_session->fxSlot();
    // The short wait comes first in a serving, before the session finds that there is nothing to
    // do; no other call may follow it.
    QCOMPARE(m_host.log, QStringList { QStringLiteral("wait:10") });
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第1段"));
}

void TestSendingSession::startingASending()
{
    m_host.mode = VoiceMode;
    // A number left over from an earlier text, which the start has to replace by 1.
    m_text.segmentNumber = 7;
    m_session->infoRecv(100, QStringLiteral("标题"), digits(250), digits(100), QStringLiteral("好好打"));
    QVERIFY(!m_state.sendingStopped);
    QCOMPARE(m_state.sendSegmentSize, 100);
    QCOMPARE(m_text.segmentNumber, 1);
    QCOMPARE(m_text.textTitle, QStringLiteral("标题"));
    // The whole log is compared, so the order is fixed as well as the calls: the slot is reset
    // before the text arrives, and the state window is opened before it is shown. Only the first
    // segment is spoken, not all 250 characters.
    QCOMPARE(m_host.log,
        QStringList({ QStringLiteral("reset"), QStringLiteral("text"), QStringLiteral("openState"),
            QStringLiteral("showState"), QStringLiteral("focus"), QStringLiteral("share"),
            QStringLiteral("notice:好好打:-1"), QStringLiteral("speak:") + digits(100) }));

    // A maximised main window keeps the state window out of sight.
    init();
    // Set after init(), which replaces the host's fields. The state window is still opened, so its
    // flag is true, but it is neither shown nor is the entry pane focused.
    m_host.isMaximised = true;
    start(digits(250), 100);
    QVERIFY(m_host.log.contains(QStringLiteral("openState")));
    QVERIFY(!m_host.log.contains(QStringLiteral("showState")));
    QVERIFY(!m_host.log.contains(QStringLiteral("focus")));
}

void TestSendingSession::startRefusesNothingToCut_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("size 0") << 0 << digits(10);
    QTest::newRow("negative size") << -5 << digits(10);
    QTest::newRow("empty text") << 100 << QString();
}

void TestSendingSession::startRefusesNothingToCut()
{
    QFETCH(int, size);
    QFETCH(QString, text);
    m_session->infoRecv(size, QStringLiteral("标题"), text, text, QString());
    QVERIFY(m_state.sendingStopped);
    // The refusal has to come before the first call to the host: not even the slot is reset, so
    // the text being typed stays. With a size of 0 or less no serving could move forward.
    QVERIFY(m_host.log.isEmpty());
}

void TestSendingSession::wrapAroundShuffleKeepsEveryCharacter()
{
    const QString text = withWideCharacters(250);
    int sources = 0;
    int draw = 0;
    // Counts how often the session asks for a source, which should be once per shuffle. The draws
    // run 37, 74, 111 and so on, so they vary but repeat from run to run. The lambda refers to
    // local variables and must not be called after this function ends.
    m_session->setShuffleSource([&] {
        ++sources;
        return RandomDraw([&] { return draw += 37; });
    });

    myApp::Fwjslx = false;
    start(text, 100);
    // Second segment, third segment, wrap: with the setting off the text stays in order and no
    // source is asked for.
    serve(3);
    QCOMPARE(m_state.sendText, text);
    QCOMPARE(sources, 0);

    myApp::Fwjslx = true;
    // The sending stands at its first segment again, so three more servings reach the next wrap,
    // this time with a shuffle.
    serve(3);
    QCOMPARE(sources, 1);
    QVERIFY(m_state.sendText != text);
    // A shuffle may only change the order. One that moved UTF-16 units instead of characters would
    // tear pairs apart and fail here or in the next check.
    QCOMPARE(sortedCharacters(m_state.sendText), sortedCharacters(text));
    QVERIFY(!hasLoneSurrogate(m_state.sendText));
    // The segment comes from the shuffled text, so the shuffle has to happen before the cut.
    QCOMPARE(m_host.typingText, Characters::left(m_state.sendText, 100));
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第1段"));
}

void TestSendingSession::oneServingAtATime()
{
    start(digits(250), 100);
    // A timer tick and the advance both arrive while the first serving waits.
    int nested = 0;
    // The counter limits the calls, since a nested serving that waits would enter this hook again
    // and could go on without end.
    m_host.duringWait = [&](int) {
        if (nested++ < 2)
            m_session->fxSlot();
    };
    m_session->fxSlot();
    // One step only: the nested calls are dropped, not queued, or the label would already be past
    // 第2段.
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第2段"));
    QCOMPARE(m_host.typingText, digits(200).mid(100));
    // The next serving afterwards goes on as usual.
    m_host.duringWait = nullptr;
    // The block has to be lifted when a serving ends, or this call would do nothing.
    m_session->fxSlot();
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第3段"));
}

void TestSendingSession::periodicSending_data()
{
    QTest::addColumn<QString>("fw");
    QTest::addColumn<bool>("solo");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("interval"); // -1: no timer
    QTest::newRow("period") << QStringLiteral("周期发文") << false << 30 << 30000;
    QTest::newRow("one second") << QStringLiteral("周期发文") << false << 1 << 1000;
    QTest::newRow("solo") << QStringLiteral("周期发文") << true << 30 << -1;
    // A Qt timer with interval 0 fires whenever the event loop is idle, which would serve segments
    // without pause, so a period of 0 starts none.
    QTest::newRow("period of 0") << QStringLiteral("周期发文") << false << 0 << -1;
    QTest::newRow("after typing") << QStringLiteral("跟打结束自动发文") << false << 30 << -1;
    QTest::newRow("nothing") << QStringLiteral("不处理") << false << 30 << -1;
}

void TestSendingSession::periodicSending()
{
    QFETCH(QString, fw);
    QFETCH(bool, solo);
    QFETCH(int, seconds);
    QFETCH(int, interval);
    myApp::Fw = fw;
    myApp::Dl = solo;
    myApp::Fwtime = seconds;
    m_timer.active = true; // an earlier sending's period
    start(digits(250), 100);
    // The start stops the old timer once in every row, also where no new one follows; otherwise
    // the earlier period would go on ticking into this sending.
    QCOMPARE(m_timer.stops, 1);
    QCOMPARE(m_timer.active, interval >= 0);
    if (interval < 0)
        return;
    // The setting is in seconds and the timer in milliseconds: 30 gives 30000.
    QCOMPARE(m_timer.intervalMs, interval);
    m_timer.fire();
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第2段"));
    m_timer.fire();
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第3段"));
}

void TestSendingSession::periodStopsServingWithTheSending()
{
    myApp::Fw = QStringLiteral("周期发文");
    start(digits(250), 100);
    m_session->stopSending();
    // The stop leaves the timer running; its ticks find no sending.
    QVERIFY(m_timer.active);
    // The start logged a text of its own, which would hide the result of the tick.
    m_host.log.clear();
    m_timer.fire();
    QVERIFY(!m_host.log.contains(QStringLiteral("text")));
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第1段"));
}

void TestSendingSession::afterATypedText_data()
{
    QTest::addColumn<bool>("lurk"); // Gdqs
    QTest::addColumn<bool>("limit"); // Gdsd
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("fw");
    QTest::addColumn<bool>("solo");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("waited");
    QTest::addColumn<bool>("served");
    const QString after = QStringLiteral("跟打结束自动发文");
    QTest::newRow("sent, then the next segment")
        << false << false << QStringLiteral("100.00") << after << false << true << true << true << true;
    // Lurking drops the wait together with the result, but the next segment still comes.
    QTest::newRow("lurk: nothing sent, no wait")
        << true << false << QStringLiteral("100.00") << after << false << true << false << false << true;
    // The speed has to be above the limit, not equal to it: 200.00 against 200 keeps the result
    // back, 200.01 lets it go. The wait takes place either way.
    QTest::newRow("limit, speed equal: not sent, still the wait")
        << false << true << QStringLiteral("200.00") << after << false << true << false << true << true;
    QTest::newRow("limit, speed above: sent")
        << false << true << QStringLiteral("200.01") << after << false << true << true << true << true;
    // The result goes out even so; an unfinished text only holds back the next segment.
    QTest::newRow("text not finished") << false << false << QStringLiteral("100.00") << after << false << false << true
                                       << true << false;
    QTest::newRow("solo") << false << false << QStringLiteral("100.00") << after << true << true << true << true
                          << false;
    QTest::newRow("period") << false << false << QStringLiteral("100.00") << QStringLiteral("周期发文") << false << true
                            << true << true << false;
}

void TestSendingSession::afterATypedText()
{
    QFETCH(bool, lurk);
    QFETCH(bool, limit);
    QFETCH(QString, speed);
    QFETCH(QString, fw);
    QFETCH(bool, solo);
    QFETCH(bool, finished);
    QFETCH(bool, sent);
    QFETCH(bool, waited);
    QFETCH(bool, served);
    myApp::Gdqs = lurk;
    myApp::Gdsd = limit;
    myApp::Gdsdlim = 200;
    myApp::Fw = fw;
    myApp::Dl = solo;
    start(digits(250), 100);
    // Speed and finish are read when the typing ends, so they can be set after the start.
    m_host.speed = speed;
    m_host.finished = finished;
    m_host.log.clear();
    m_session->autoSendAfterTyping();
    QCOMPARE(m_host.log.contains(QStringLiteral("result")), sent);
    // Looks for the 400 ms wait by its number, because a serving logs a shorter wait of its own.
    QCOMPARE(m_host.log.contains(QStringLiteral("wait:400")), waited);
    QCOMPARE(m_state.segmentLabel, served ? QStringLiteral("第2段") : QStringLiteral("第1段"));
}

void TestSendingSession::openingTheSendingWindow_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("stoppedAfter");
    const QString question = QStringLiteral("ask:正在发文，是否结束发文？");
    // Without a sending no question is asked, so the answer in this row is never used.
    QTest::newRow("no sending") << false << 0 << false << QStringList { QStringLiteral("openSending") } << true;
    // The old sending is ended, and its state window closed, before the sending window opens.
    QTest::newRow("yes ends the sending")
        << true << 1 << false << QStringList { question, QStringLiteral("closeState"), QStringLiteral("openSending") }
        << true;
    QTest::newRow("no keeps it") << true << 0 << false
                                 << QStringList { question, QStringLiteral("showState"), QStringLiteral("focus") }
                                 << false;
    // With a maximised main window the answer no changes nothing: the state window stays out of
    // sight and the focus is left alone.
    QTest::newRow("no, maximised") << true << 0 << true << QStringList { question } << false;
}

void TestSendingSession::openingTheSendingWindow()
{
    QFETCH(bool, running);
    QFETCH(int, answer);
    QFETCH(bool, maximised);
    QFETCH(QStringList, calls);
    QFETCH(bool, stoppedAfter);
    if (running)
        start(digits(250), 100);
    // Set to true so that the check below proves that showFawen() clears it in every row.
    m_state.sendStoppedByStateWindow = true;
    m_prompts.answer = answer;
    m_host.isMaximised = maximised;
    m_host.log.clear();
    m_session->showFawen();
    // The two fakes keep separate logs. Joined with the prompts in front, they fix the order
    // within each log, not the order between them.
    QCOMPARE(m_prompts.log + m_host.log, calls);
    QCOMPARE(m_state.sendingStopped, stoppedAfter);
    QCOMPARE(m_state.sendSegmentSize, stoppedAfter ? 0 : 100);
    // The mode is set whatever the answer was, even when the sending goes on.
    QCOMPARE(m_state.sendingWindowMode, QStringLiteral("分段练习"));
    QVERIFY(!m_state.sendStoppedByStateWindow);
    m_session->challengeSlot();
    QCOMPARE(m_state.sendingWindowMode, QStringLiteral("挑战"));
}

void TestSendingSession::everyStopIsTheSame_data()
{
    QTest::addColumn<bool>("byStateWindow");
    QTest::newRow("停止发文 and the loaders") << false;
    QTest::newRow("the state window's button") << true;
}

void TestSendingSession::everyStopIsTheSame()
{
    QFETCH(bool, byStateWindow);
    myApp::Fw = QStringLiteral("周期发文");
    start(digits(250), 100);
    // Moves the offset to 100 and the label to 第2段, so that the reset of the first and the
    // survival of the second can be seen.
    serve(1);
    m_session->stopSending(byStateWindow ? StopBy::StateWindow : StopBy::Other);
    QVERIFY(m_state.sendingStopped);
    QCOMPARE(m_state.sendSegmentSize, 0);
    QCOMPARE(m_state.sendOffset, 0);
    QVERIFY(!m_state.stateWindowOpen);
    QVERIFY(m_host.log.contains(QStringLiteral("closeState")));
    // The flag is the one thing that differs between the two ways to stop.
    QCOMPARE(m_state.sendStoppedByStateWindow, byStateWindow);
    // What was sent stays for the group message and the state window.
    QCOMPARE(m_state.sendText, digits(250));
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第2段"));
    QVERIFY(m_timer.active);
    // A second stop has no state window to close.
    m_host.log.clear();
    m_session->stopSending();
    QVERIFY(m_host.log.isEmpty());
}

void TestSendingSession::savingDuringTheThirdSegment_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << QStringLiteral("春晓") << QStringLiteral("春晓");
    // The title must not lead out of the progress folder: the expected name has no separator and
    // does not begin with a dot.
    QTest::newRow("parent folder") << QStringLiteral("../../春晓") << QStringLiteral("_._春晓");
    QTest::newRow("separator") << QStringLiteral("诗/词") << QStringLiteral("诗_词");
    // Each control character is replaced by one underscore, so the name keeps its length.
    QTest::newRow("control characters") << QStringLiteral("春\n晓\t") << QStringLiteral("春_晓_");
}

void TestSendingSession::savingDuringTheThirdSegment()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    QCOMPARE(safeFileName(title), fileName);
    const QString text = withWideCharacters(250);
    start(text, 100, title);
    serve(2);
    m_session->saveSlot();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("info:保存成功！在发文--跟打进度中可载入进度！") });
    QDir folder(m_folder->filePath(QStringLiteral("跟打进度")));
    QCOMPARE(folder.entryList(QDir::Files), QStringList { fileName + QStringLiteral(".txt") });
    bool ok = false;
    // Saved from the start of the current segment to the end of the text: offset 200, 50
    // characters. The segment still being typed is included, so loading the progress begins with
    // it again.
    QCOMPARE(readTextFile(folder.filePath(fileName + QStringLiteral(".txt")), &ok), Characters::mid(text, 200));
    QVERIFY(ok);
    // The setting holds the cleaned name and not the title, because it has to match the file on
    // disk.
    QCOMPARE(myApp::Zdname, fileName);
    // The setting is saved too.
    myApp::Zdname.clear();
    myApp::ReadConfig();
    QCOMPARE(myApp::Zdname, fileName);
}

void TestSendingSession::savingWithoutASending()
{
    // A marker value: the refused save must leave the name of an earlier progress in place.
    myApp::Zdname = QStringLiteral("旧");
    m_session->saveSlot();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("info:只能在发文状态下使用！") });
    // The refusal comes before any work on the disk, so not even the folder is made.
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("跟打进度"))));
    QCOMPARE(myApp::Zdname, QStringLiteral("旧"));
}

void TestSendingSession::savingFromAnotherWorkingFolder()
{
    const QString text = withWideCharacters(250);
    start(text, 100, QStringLiteral("春晓"));
    serve(2);
    // Created after the start and before the save, so the progress folder must not depend on the
    // working directory at the moment of saving.
    StartedElsewhere elsewhere;
    m_session->saveSlot();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("info:保存成功！在发文--跟打进度中可载入进度！") });
    // Compared with the UTF-8 bytes, so this also fixes the encoding of the saved file.
    QCOMPARE(m_folder->readFile(QStringLiteral("跟打进度/春晓.txt")), Characters::mid(text, 200).toUtf8());
    QVERIFY(!QFileInfo::exists(elsewhere.path() + QStringLiteral("/跟打进度")));
}

void TestSendingSession::savingThatFails()
{
    myApp::Zdname = QStringLiteral("旧");
    // A folder where the file should go: the write cannot succeed.
    QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("跟打进度/春晓.txt"))));
    start(digits(250), 100, QStringLiteral("春晓"));
    m_session->saveSlot();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("error:保存失败！") });
    // The name may change only after a successful write, or the setting would point to a progress
    // that does not exist.
    QCOMPARE(myApp::Zdname, QStringLiteral("旧"));

    // A title that gives no file name at all.
    m_prompts.log.clear();
    // An empty title has to end in the same error message and not in a file without a name.
    start(digits(250), 100, QString());
    m_session->saveSlot();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("error:保存失败！") });
}

void TestSendingSession::stateWindowFigures_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("shown");
    // The list holds title, sent, total, rest and progress: 200 of 250 leaves 50, and 200 / 250 is
    // 80.00%.
    QTest::newRow("second of 250 in 100")
        << QStringLiteral("春晓") << 250 << 200
        << QStringList { QStringLiteral("春晓"), QStringLiteral("200"), QStringLiteral("250"), QStringLiteral("50"),
               QStringLiteral("80.00%") };
    QTest::newRow("after the wrap") << QStringLiteral("春晓") << 250 << 100
                                    << QStringList { QStringLiteral("春晓"), QStringLiteral("100"),
                                           QStringLiteral("250"), QStringLiteral("150"), QStringLiteral("40.00%") };
    // Only this title is replaced by the progress name given as the last argument. 1 of 3 gives
    // 33.33% with two decimals.
    QTest::newRow("自定义内容 shows the progress name")
        << QStringLiteral("自定义内容") << 3 << 1
        << QStringList { QStringLiteral("进度一"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"),
               QStringLiteral("33.33%") };
    // A total of 0 must give 0.00% and not a division by zero.
    QTest::newRow("empty text") << QString() << 0 << 0
                                << QStringList { QString(), QStringLiteral("0"), QStringLiteral("0"),
                                       QStringLiteral("0"), QStringLiteral("0.00%") };
}

void TestSendingSession::stateWindowFigures()
{
    QFETCH(QString, title);
    QFETCH(int, total);
    QFETCH(int, sent);
    QFETCH(QStringList, shown);
    // Characters outside the basic plane count once.
    const QString text = withWideCharacters(total);
    const StateFigures f
        = stateFigures(title, QStringLiteral("第2段"), text, Characters::left(text, sent), QStringLiteral("进度一"));
    QCOMPARE(QStringList({ f.title, f.sent, f.total, f.rest, f.progress }), shown);
    QCOMPARE(f.segmentLabel, QStringLiteral("第2段"));
}

void TestSendingSession::longTextsAndLargeSegments()
{
    // The largest segment size the window allows takes a short text whole.
    start(digits(5), 999999999);
    // The size is far beyond the five characters and still counts as one whole segment, so the
    // serving below changes nothing.
    QVERIFY(m_state.wholeTextSent);
    serve(1);
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第1段"));

    // A text of a million characters is cut to its last segment.
    const QString million = withWideCharacters(1000000);
    start(million, 400000);
    // Segments of 400000 start at 0, 400000 and 800000, so the third takes the remaining 200000
    // characters. The text is 1333334 units long, and a cut by units would miss these places.
    serve(2);
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第3段"));
    QCOMPARE(m_host.typingText, Characters::mid(million, 800000));
    QCOMPARE(Characters::count(m_host.typingText), 200000);
    serve(1);
    QCOMPARE(m_state.segmentLabel, QStringLiteral("第1段"));
}

// The fakes replace every window, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestSendingSession)
#include "tst_sendingsession.moc"
