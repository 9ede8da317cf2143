/*
 * Drives the key chain with simulated keys and input-method commits and checks who consumes an
 * event, which command runs and what is counted. A simulated key first goes through KeyCounter, as
 * the hook would deliver it, then through the chain, and changes the pane's length if the chain
 * lets it pass. The later tests build an EntryPaneChain instead, which adds focus and double-click
 * handling and a place for an input method. Counts are read back from the TypingSession, which
 * holds the state between events.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/keychain.h"
#include "mainwindow/core/typingsession.h"
#include "tests/support/keysequence.h"

#include <QtTest/QtTest>

#include <memory>

// The entry pane's key chain: processors answer in order, the first that accepts or rejects
// decides; the key counting is today's only processor and counts into the session.
class TestKeyChain : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every data row, so no row sees the counts or
    // settings of the one before.
    void init();
    void cleanup();
    void firstVerdictDecides_data();
    void firstVerdictDecides();
    void countingKeepsItsStateInTheSession();
    void returnRunsItsCommand_data();
    void returnRunsItsCommand();
    void heldBackspaceAfterATextWithItsOwnBackspaces();
    void windowChainRoutesEachEvent_data();
    void windowChainRoutesEachEvent();
    void inputMethodGoesBeforeTheCounting();

private:
    // A key the hook sees, then the pane.
    bool strike(const KeyStroke &key, bool autoRepeat = false, bool hookSees = true);
    // Sends a committed text through the chain; returns whether the chain consumed it.
    bool commit(const QString &text);

    // Owns the session that m_counting works on, so it has to outlive m_counting.
    std::unique_ptr<TypingSession> m_session;
    CommandTable m_commands;
    std::unique_ptr<CountingProcessor> m_counting;
    // Gets a plain pointer to m_counting, which stays owned here; init() replaces the chain before
    // it is used again.
    KeyChain m_chain;
    // Characters in the simulated pane. The processor reads it through the paneLength callback, so
    // it must be up to date before an event is processed.
    int m_paneLength = 0;
};

namespace
{

// A processor that answers as it is told and notes that it ran.
class Scripted : public KeyProcessor
{
public:
    // The log is borrowed: it must outlive the processor, and several processors may write to the
    // same one to show their order.
    Scripted(KeyVerdict verdict, QStringList *log, QString name)
        : m_verdict(verdict)
        , m_log(log)
        , m_name(std::move(name))
    {
    }
    KeyVerdict process(const EntryEvent &) override
    {
        *m_log << m_name;
        return m_verdict;
    }

private:
    KeyVerdict m_verdict;
    QStringList *m_log;
    QString m_name;
};

// Takes the first key of the sequence; a sequence that cannot be read gives a default KeyStroke.
KeyStroke stroke(const QString &key)
{
    return keySequence(key).value(0);
}

} // namespace

void TestKeyChain::init()
{
    myApp::ResetConfigToDefaults();
    // Both clocks are fixed, at 0 and at an invalid date, so no result depends on the time of the
    // run.
    m_session = std::make_unique<TypingSession>([]() { return qint64(0); }, []() { return QDateTime(); });
    // The table is emptied before the processor is built on it. Tests set their handlers after
    // init(), so the processor has to work with this very table, not with a snapshot.
    m_commands = CommandTable();
    m_chain = KeyChain();
    m_paneLength = 0;
    CountingProcessor::Window window;
    window.paneLength = [this]() { return m_paneLength; };
    window.actions.startText = [this]() { m_session->progress.clockStarted = true; };
    // 0 reports a successful reinstall, which keeps the session out of fallback counting.
    window.actions.reinstallHook = []() { return 0; };
    m_counting = std::make_unique<CountingProcessor>(*m_session, m_commands, window);
    m_chain.append(m_counting.get());
}

void TestKeyChain::cleanup()
{
    // The processor goes first because it was built on the session.
    m_counting.reset();
    m_session.reset();
}

// Plays one key in the real order: the hook's count, the chain, then the pane. Counting after the
// chain would make the processor believe that the hook missed the key. With hookSees false the raw
// key-down is left out, as for the repeats of a held key.
bool TestKeyChain::strike(const KeyStroke &key, bool autoRepeat, bool hookSees)
{
    TypingSession &s = *m_session;
    if (hookSees) {
        KeyContext context;
        // The length before this key takes effect: the counting rules depend on whether the pane
        // was still empty.
        context.typedLength = s.progress.typedLength;
        KeyCounter(s.progress.keys, s.hookUnavailable, s.keyTables).countKey(key.virtualKey, context);
    }
    const bool consumed = m_chain.process(entryKeyEvent(key, autoRepeat));
    if (!consumed) {
        // What the pane does with it.
        if (key.qtKey == Qt::Key_Backspace)
            m_paneLength = qMax(0, m_paneLength - 1);
        else if (!key.text.isEmpty())
            m_paneLength += 1;
        // A consumed key never reaches the pane, so the typed length changes only on this path.
        s.progress.typedLength = m_paneLength;
    }
    return consumed;
}

bool TestKeyChain::commit(const QString &text)
{
    EntryEvent e;
    e.type = EntryEvent::InputMethod;
    e.text = text;
    const bool consumed = m_chain.process(e);
    // The length grows after processing, since the chain must see the pane as it was before the
    // commit.
    m_paneLength += text.size();
    m_session->progress.typedLength = m_paneLength;
    return consumed;
}

void TestKeyChain::firstVerdictDecides_data()
{
    QTest::addColumn<QString>("verdicts"); // A accepted, R rejected, P pass
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("ran");
    QTest::newRow("no processor: the pane") << QString() << false << QString();
    QTest::newRow("all pass: the pane") << QStringLiteral("PP") << false << QStringLiteral("01");
    QTest::newRow("the second accepts") << QStringLiteral("PAP") << true << QStringLiteral("01");
    // A rejection ends the chain like an acceptance does, but hands the event to the pane:
    // processor 1 would accept and is never asked.
    QTest::newRow("the first rejects: the pane at once") << QStringLiteral("RA") << false << QStringLiteral("0");
    QTest::newRow("the first accepts") << QStringLiteral("AR") << true << QStringLiteral("0");
}

void TestKeyChain::firstVerdictDecides()
{
    QFETCH(QString, verdicts);
    QFETCH(bool, consumed);
    QFETCH(QString, ran);
    QStringList log;
    std::vector<std::unique_ptr<Scripted>> processors;
    KeyChain chain;
    for (int i = 0; i < verdicts.size(); ++i) {
        const KeyVerdict verdict = verdicts.at(i) == QLatin1Char('A') ? KeyVerdict::Accepted
            : verdicts.at(i) == QLatin1Char('R')                      ? KeyVerdict::Rejected
                                                                      : KeyVerdict::Pass;
        processors.push_back(std::make_unique<Scripted>(verdict, &log, QString::number(i)));
        // The chain keeps plain pointers. They stay valid while the vector grows, because growing
        // moves the unique_ptrs and not the processors they own.
        chain.append(processors.back().get());
    }
    QCOMPARE(chain.process(EntryEvent()), consumed);
    QCOMPARE(log.join(QString()), ran);
}

void TestKeyChain::countingKeepsItsStateInTheSession()
{
    for (const QString &key : { QStringLiteral("n"), QStringLiteral("i") })
        strike(stroke(key));
    QVERIFY(!commit(QStringLiteral("你好")));
    const TypingSession &s = *m_session;
    // The two letters, counted on the hook's side; the commit that followed is not a key of its
    // own.
    QCOMPARE(s.progress.keys.counters.keyCount, 2);
    QCOMPARE(s.progress.keys.keyLog, QStringLiteral("ni"));
    QVERIFY(s.progress.clockStarted);
    // The pane's state is the session's own, carried from event to event.
    QCOMPARE(s.pane.lastEventText, QStringLiteral("你好"));
    QCOMPARE(s.pane.wordCharCount, 2);
    QVERIFY(!commit(QStringLiteral("世界")));
    // The word characters add up over the commits: 2 for the first and 2 for the second.
    QCOMPARE(s.pane.wordCharCount, 4);
    // Paste is refused before the pane sees it.
    KeyStroke paste = stroke(QStringLiteral("{Ctrl+v}"));
    EntryEvent event = entryKeyEvent(paste);
    // The flag is set by hand, so the refusal is tested apart from how a paste key is recognised.
    event.isPaste = true;
    QVERIFY(m_chain.process(event));
}

void TestKeyChain::returnRunsItsCommand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("returnSetting"); // the setting that holds "Return"
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("command");
    QTest::newRow("pause by default") << int(FollowMode) << QStringLiteral("Kjzt") << true << int(Command::Pause);
    QTest::newRow("the earlier of the table")
        << int(FollowMode) << QStringLiteral("Kjlx") << true << int(Command::Shuffle);
    QTest::newRow("原始模式 lets it into the pane")
        << int(OriginalMode) << QStringLiteral("Kjzt") << false << int(Command::None);
    QTest::newRow("no setting holds it") << int(FollowMode) << QString() << true << int(Command::None);
}

void TestKeyChain::returnRunsItsCommand()
{
    QFETCH(int, mode);
    QFETCH(QString, returnSetting);
    QFETCH(bool, consumed);
    QFETCH(int, command);
    // Kjzt holds "Return" by default. Moving it away first leaves returnSetting as the one setting
    // under test, or none at all when that is empty.
    myApp::Kjzt = QStringLiteral("F6");
    if (!returnSetting.isEmpty())
        QVERIFY(myApp::setSettingValue(returnSetting, QStringLiteral("Return")));
    m_session->typingMode = TypingMode(mode);
    QList<int> ran;
    for (const Command c : { Command::Pause, Command::Shuffle })
        m_commands.setHandler(c, [&ran, c]() { ran << int(c); });
    // A letter first, so that Return arrives in a text that has begun.
    strike(stroke(QStringLiteral("a")));
    QCOMPARE(strike(stroke(QStringLiteral("{Return}"))), consumed);
    QCOMPARE(ran, command == int(Command::None) ? QList<int>() : QList<int>({ command }));
    // Return is counted by the hook's side before the chain decides, so the count is 1 whether or
    // not a command ran.
    QCOMPARE(m_session->progress.keys.counters.enterCount, 1);
}

void TestKeyChain::heldBackspaceAfterATextWithItsOwnBackspaces()
{
    // The results row still shows the previous text's 退格 of 7; the held Backspace of this
    // text must be measured against this text's own figures.
    m_session->resultFields.resultBackspaces = QStringLiteral("7");
    m_session->progress.clockStarted = true;
    for (const QChar c : QStringLiteral("abcdefgh"))
        strike(stroke(QString(c)));
    const KeyStroke backspace = stroke(QStringLiteral("{BackSpace}"));
    // Two Backspaces inside an input method's composition: 退格 2 of this text.
    for (int i = 0; i < 2; ++i) {
        // KeyCounter is called without the chain, because the input method swallows these keys and
        // the pane never hears of them.
        KeyContext context;
        context.typedLength = m_session->progress.typedLength;
        KeyCounter(m_session->progress.keys, m_session->hookUnavailable, m_session->keyTables)
            .countKey(backspace.virtualKey, context);
    }
    strike(backspace);
    // Held: the repeats reach the pane without raw key-downs of their own.
    for (int i = 0; i < 4; ++i)
        strike(backspace, true, false);
    // 2 Backspaces in the composition, 1 press and 4 repeats make 7; the last 5 deleted characters
    // in the pane and are corrections, which leaves a gap of 2. Taking the old result of 7 as the
    // gap would spoil these figures.
    const KeyCounters &c = m_session->progress.keys.counters;
    QCOMPARE(c.correctionCount, 5);
    QCOMPARE(c.backspaceCount - c.correctionCount, 2);
    QCOMPARE(m_session->pane.repeatBackspaceGap, 2);
    QCOMPARE(c.keyCount, 8 + 2 + 5);
}

namespace
{

// The chain as the main window builds it, on a session and commands of its own.
struct WindowChain {
    TypingSession session { []() { return qint64(0); }, []() { return QDateTime(); } };
    CommandTable commands;
    QStringList ran;
    WindowSizeFacts size;
    // Declared last and so destroyed first, while the session and the commands it was built on
    // still exist.
    std::unique_ptr<EntryPaneChain> chain;

    // The handlers and callbacks capture this, so a WindowChain must stay where it was
    // constructed.
    WindowChain()
    {
        commands.setHandler(Command::Pause, [this]() { ran << QStringLiteral("pause"); });
        commands.setHandler(Command::ToggleMaximised, [this]() { ran << QStringLiteral("maximise"); });
        EntryPaneChain::Window window;
        window.sizeFacts = [this]() { return size; };
        window.counting.actions.startText = [this]() { session.progress.clockStarted = true; };
        window.counting.actions.reinstallHook = []() { return 0; };
        chain = std::make_unique<EntryPaneChain>(session, commands, window);
        // The sizes may be filled in after the chain is built, since sizeFacts reads them when it
        // is called.
        size.screenWidth = 1920;
        size.startSize = QSize(685, 599);
        size.stored = QSize(685, 599);
        size.size = QSize(685, 599);
    }
};

} // namespace

void TestKeyChain::windowChainRoutesEachEvent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("title"); // the title label's event, else the entry pane's
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("ran");
    QTest::addColumn<int>("keys"); // keyCount afterwards
    using E = EntryEvent;
    // Losing the focus pauses the text; the pane still handles its focus event.
    QTest::newRow("the entry loses the focus") << int(E::FocusOut) << false << false << "pause" << 0;
    QTest::newRow("the title loses the focus") << int(E::FocusOut) << true << false << "" << 0;
    QTest::newRow("double click on the entry") << int(E::DoubleClick) << false << true << "maximise" << 0;
    QTest::newRow("double click on the title") << int(E::DoubleClick) << true << true << "maximise" << 0;
    // No countKey() call comes before these events, so a count of 1 is made from the pane's event
    // alone. The title label's keys are not part of the text and count nothing.
    QTest::newRow("a key on the entry") << int(E::KeyPress) << false << false << "" << 1;
    QTest::newRow("a key on the title") << int(E::KeyPress) << true << false << "" << 0;
    QTest::newRow("a commit on the entry") << int(E::InputMethod) << false << false << "" << 1;
    QTest::newRow("another event") << int(E::Other) << false << false << "" << 0;
}

void TestKeyChain::windowChainRoutesEachEvent()
{
    QFETCH(int, type);
    QFETCH(bool, title);
    QFETCH(bool, consumed);
    QFETCH(QString, ran);
    QFETCH(int, keys);
    WindowChain w;
    // All rows start from the same key event and then change its type and source; a commit also
    // needs a committed text.
    EntryEvent event = entryKeyEvent(stroke(QStringLiteral("a")));
    event.type = EntryEvent::Type(type);
    event.source = title ? EntryEvent::TitleLabel : EntryEvent::EntryPane;
    if (event.type == EntryEvent::InputMethod)
        event.text = QStringLiteral("啊");
    QCOMPARE(w.chain->process(event), consumed);
    QCOMPARE(w.ran.join(QLatin1Char(' ')), ran);
    QCOMPARE(w.session.progress.keys.counters.keyCount, keys);
    // The clock starts in exactly the rows that count a key; focus changes and double clicks leave
    // it stopped.
    QCOMPARE(w.session.progress.clockStarted, keys > 0);
}

void TestKeyChain::inputMethodGoesBeforeTheCounting()
{
    WindowChain w;
    QStringList log;
    Scripted inputMethod(KeyVerdict::Accepted, &log, QStringLiteral("ime"));
    // Inserted after the chain was built, yet it must run before the counting.
    w.chain->insertInputMethod(&inputMethod);
    // The focus is the chain's before the input method sees anything.
    EntryEvent focus;
    focus.type = EntryEvent::FocusOut;
    QVERIFY(!w.chain->process(focus));
    QCOMPARE(w.ran, QStringList({ QStringLiteral("pause") }));
    QVERIFY(log.isEmpty());
    // A key the input method takes is not counted from the pane.
    QVERIFY(w.chain->process(entryKeyEvent(stroke(QStringLiteral("a")))));
    QCOMPARE(log, QStringList({ QStringLiteral("ime") }));
    QCOMPARE(w.session.progress.keys.counters.keyCount, 0);
}

QTEST_GUILESS_MAIN(TestKeyChain)
#include "tst_keychain.moc"
