/*
 * Puts a TypingSession into a chosen state, mostly by writing its public fields, asks it for one
 * decision and compares the verdict, plan or result it returns. The decisions cover cutting and
 * paging the entry, starting and reading the clock, ending, pausing, loading and resetting a text,
 * and announcing its result. Time comes from two callbacks that read members of the test, so
 * nothing waits for real time. Each test function and data row gets a new folder and session, with
 * the global myApp configuration put back to its defaults first.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "tests/support/testfolder.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

// The typing session's rules, on a session of its own with clocks that only the test moves.
class TestTypingSession : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too, so fields that a row writes into the session are gone for the
    // next one.
    void init();
    void cleanup();
    void entryLimit_data();
    void entryLimit();
    void pageTurn_data();
    void pageTurn();
    void turnedPageKeepsItsCounts();
    void clockStart_data();
    void clockStart();
    void marksRevealedAtTheEnd_data();
    void marksRevealedAtTheEnd();
    void endAtFullLength_data();
    void endAtFullLength();
    void tickVerdict_data();
    void tickVerdict();
    void rowColours_data();
    void rowColours();
    void competitionText_data();
    void competitionText();
    void pause_data();
    void pause();
    void reset_data();
    void reset();
    void loadGivesNumberLabelAndTitle_data();
    void loadGivesNumberLabelAndTitle();
    void newTextClearsItsOrigin();
    void resetIsOneAssignment();
    void dayChangeRestartsTodaysRecord();
    void endIsAnnouncedOnceWithItsResult();

private:
    // Created before the session and released after it, so the folder exists for the session's
    // whole life.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<TypingSession> m_session;
    // The millisecond clock as the session sees it. It is independent of m_wall, so a test can let
    // time run without changing the day, and the other way round.
    qint64 m_now = 0;
    // The date and time the session sees; moving it by a day is how a test crosses midnight.
    QDateTime m_wall;
};

void TestTypingSession::init()
{
    m_folder = std::make_unique<TestFolder>();
    // The paging rows count on these defaults, 500, 10 and 10. The settings are global, so a
    // changed value would otherwise reach later tests.
    myApp::ResetConfigToDefaults();
    m_now = 0;
    m_wall = QDateTime(QDate(2026, 5, 1), QTime(10, 0));
    // The lambdas capture this and not the values, so a later assignment to m_now or m_wall is
    // what the session reads next.
    m_session = std::make_unique<TypingSession>([this]() { return m_now; }, [this]() { return m_wall; });
}

void TestTypingSession::cleanup()
{
    // The session goes first, while its folder is still there.
    m_session.reset();
    m_folder.reset();
}

void TestTypingSession::entryLimit_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");
    // When nothing is cut, the last two columns are fillers that the test does not look at.
    QTest::newRow("shorter than the page") << QStringLiteral("abc") << 3 << 5 << false << QString() << 0;
    QTest::newRow("exactly the page length") << QStringLiteral("abcde") << 5 << 5 << false << QString() << 0;
    QTest::newRow("one past the end") << QStringLiteral("abcdef") << 6 << 5 << true << QStringLiteral("abcde") << 5;
    // A word committed at the end: what lies beyond the page is dropped.
    QTest::newRow("a word past the end") << QStringLiteral("abcdefg") << 7 << 5 << true << QStringLiteral("abcde") << 5;
    // Typed in the middle: the characters just before the cursor go, the rest stays.
    QTest::newRow("inserted in the middle")
        << QStringLiteral("abXYcde") << 4 << 5 << true << QStringLiteral("abcde") << 2;
    // The entry is 3 too long but one character stands before the cursor. X goes, leaving YZabcde
    // with the cursor at 0, and the end is then dropped to reach 5 characters.
    QTest::newRow("more than the cursor allows")
        << QStringLiteral("XYZabcde") << 1 << 5 << true << QStringLiteral("YZabc") << 0;
}

void TestTypingSession::entryLimit()
{
    QFETCH(QString, entry);
    QFETCH(int, cursor);
    QFETCH(int, page);
    QFETCH(bool, cut);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    const std::optional<EntryCut> result = TypingSession::limitEntry(entry, cursor, page);
    QCOMPARE(bool(result), cut);
    // An entry that fits gives an empty optional, which must not be dereferenced below.
    if (!cut)
        return;
    QCOMPARE(result->kept, kept);
    QCOMPARE(result->cursor, keptCursor);
    QVERIFY(result->kept.size() <= page);
}

void TestTypingSession::pageTurn_data()
{
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("entryLength");
    QTest::addColumn<bool>("turns");
    // The default page: Fanye 500, Yulanq 10, Yulanh 10.
    QTest::newRow("a text of exactly the page size is never paged") << 500 << 500 << false;
    QTest::newRow("before the page's end") << 1200 << 499 << false;
    // The first page shows 510 characters, 500 plus 10 of preview, but the turn is due at 500,
    // before the shown text runs out.
    QTest::newRow("at the page's end") << 1200 << 500 << true;
    QTest::newRow("past the page's end") << 1200 << 510 << true;
    // The smallest text that is paged: one character lies beyond 500, so the turn comes as soon as
    // the entry reaches it.
    QTest::newRow("one character more than the page") << 501 << 500 << true;
}

void TestTypingSession::pageTurn()
{
    QFETCH(int, textLength);
    QFETCH(int, entryLength);
    QFETCH(bool, turns);
    QString text;
    for (int i = 0; i < textLength; ++i)
        text.append(QChar(0x4E00 + i));
    // Setting the text also fills remainingText, which the last check empties to show that the
    // length of the entry alone does not cause a turn.
    m_session->setText(text);
    QCOMPARE(m_session->pageTurnDue(entryLength), turns);
    // Nothing beyond the page: the typed count may not run past the text.
    m_session->remainingText.clear();
    QVERIFY(!m_session->pageTurnDue(entryLength));
}

void TestTypingSession::turnedPageKeepsItsCounts()
{
    QString text;
    // Each position gets its own character, so comparing a slice also proves where in the text it
    // was taken from.
    for (int i = 0; i < 1200; ++i)
        text.append(QChar(0x4E00 + i));
    // setText returns the first page: 500 characters plus 10 of the next.
    QCOMPARE(m_session->setText(text), text.left(510));
    m_session->progress.pageWrongCount = 3;
    m_session->progress.turnedPagesWrongCount = 2;
    const Pager::Turn turn = m_session->turnPage(text.left(500));
    QCOMPARE(m_session->progress.pageNumber, 2);
    // The wrong characters of the page just left join those of earlier pages: 2 + 3 = 5.
    QCOMPARE(m_session->progress.turnedPagesWrongCount, 5);
    // Of the 500 characters entered, the last 10 are carried into the new page's entry, so 490 are
    // put away as typed.
    QCOMPARE(m_session->progress.typedText, text.left(490));
    // The new page begins with the carried characters: it starts at 490 and is again 510 long.
    QCOMPARE(turn.page, text.mid(490, 510));
    QCOMPARE(turn.carry, text.mid(490, 10));
    m_session->followEntry(turn.carry.size());
    // The count is what was put away plus the present entry, 490 + 10 = 500, so the turn neither
    // loses the carried characters nor counts them twice.
    QCOMPARE(m_session->progress.typedCount, 500);
}

void TestTypingSession::clockStart_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("keys");
    QTest::addColumn<bool>("retypePending");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("scrolls");
    // One typed character starts the clock whatever the other two inputs are. With an empty pane,
    // a counted key starts it too, unless a retype is pending.
    QTest::newRow("first character") << 1 << 0 << false << true << false;
    QTest::newRow("first character after a retype") << 1 << 0 << true << true << false;
    QTest::newRow("a counted key on an empty pane") << 0 << 1 << false << true << true;
    // The key that asked for the retype is still in the count; without the flag it would start the
    // clock before the user types.
    QTest::newRow("the key a retype left behind") << 0 << 1 << true << false << true;
    QTest::newRow("nothing yet") << 0 << 0 << false << false << true;
}

void TestTypingSession::clockStart()
{
    QFETCH(int, typed);
    QFETCH(int, keys);
    QFETCH(bool, retypePending);
    QFETCH(bool, starts);
    QFETCH(bool, scrolls);
    m_session->progress.typedCount = typed;
    m_session->progress.keys.counters.keyCount = keys;
    m_session->retypePending = retypePending;
    const TypingSession::ClockStart start = m_session->clockStart();
    QCOMPARE(start.start, starts);
    QCOMPARE(m_session->progress.clockStarted, starts);
    // The results scroll while nothing has been typed, whether or not the clock starts.
    QCOMPARE(start.scrollResults, scrolls);
    // The retype's key is forgiven once, on the empty pane.
    QCOMPARE(m_session->retypePending, retypePending && typed > 0);
}

void TestTypingSession::marksRevealedAtTheEnd_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("revealed");
    // Must equal the length of the text set in the test function, which has 8 characters.
    const int length = 8;
    QTest::newRow("follow mode shows them all along") << int(FollowMode) << length << false;
    QTest::newRow("blind mode before the end") << int(BlindMode) << length - 1 << false;
    QTest::newRow("blind mode at the end") << int(BlindMode) << length << true;
    QTest::newRow("master mode at the end") << int(MasterMode) << length << true;
    // Hell mode follows the same rule as blind and master mode: nothing at 7 of 8, revealed at 8
    // and also at 9.
    QTest::newRow("hell mode before the page's end") << int(HellMode) << length - 1 << false;
    QTest::newRow("hell mode at the page's end") << int(HellMode) << length << true;
    QTest::newRow("hell mode past the end") << int(HellMode) << length + 1 << true;
}

void TestTypingSession::marksRevealedAtTheEnd()
{
    QFETCH(int, mode);
    QFETCH(int, typed);
    QFETCH(bool, revealed);
    m_session->setText(QStringLiteral("春眠不觉晓处处闻"));
    m_session->typingMode = TypingMode(mode);
    m_session->progress.typedCount = typed;
    // The question changes state: a true answer also sets revealMarks, which is why the second
    // call below answers false in every row.
    QCOMPARE(m_session->revealMarksDue(), revealed);
    QCOMPARE(m_session->progress.revealMarks, revealed);
    // Once revealed, the page is not coloured again for it.
    QVERIFY(!m_session->revealMarksDue());
}

void TestTypingSession::endAtFullLength_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("ends");
    QTest::newRow("right last character")
        << int(FollowMode) << QStringLiteral("一二三") << QStringLiteral("一二三") << true;
    // A wrong last character keeps the text open so that it can still be corrected; a wrong
    // character further back, as in the next row, does not.
    QTest::newRow("wrong last character holds the end")
        << int(FollowMode) << QStringLiteral("一二三") << QStringLiteral("一二四") << false;
    QTest::newRow("wrong earlier character does not")
        << int(FollowMode) << QStringLiteral("一二三") << QStringLiteral("一四三") << true;
    QTest::newRow("hell mode waits as well")
        << int(HellMode) << QStringLiteral("一二三") << QStringLiteral("一二四") << false;
    // Listen and master mode skip the comparison of the last character, so reaching the full
    // length is enough.
    QTest::newRow("listen mode ends on a wrong last character")
        << int(VoiceMode) << QStringLiteral("一二三") << QStringLiteral("一二四") << true;
    QTest::newRow("master mode ends on a wrong last character")
        << int(MasterMode) << QStringLiteral("一二三") << QStringLiteral("一二四") << true;
    // There is no last character to compare here, so the empty case has to be decided before one
    // is read.
    QTest::newRow("an empty page ends") << int(FollowMode) << QString() << QString() << true;
    QTest::newRow("an entry short of the page")
        << int(FollowMode) << QStringLiteral("一二三") << QStringLiteral("一二") << false;
}

void TestTypingSession::endAtFullLength()
{
    QFETCH(int, mode);
    QFETCH(QString, page);
    QFETCH(QString, entry);
    QFETCH(bool, ends);
    m_session->typingMode = TypingMode(mode);
    // The page and the entry are handed in, so this check needs the typing mode but no text set in
    // the session.
    QCOMPARE(m_session->endsAtFullLength(page, entry), ends);
}

void TestTypingSession::tickVerdict_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("countdown");
    QTest::addColumn<int>("secondsLeft");
    // The enum values travel through the table as int, and the test casts the verdict back the
    // same way.
    const int none = TickVerdict::None;
    const int full = TickVerdict::FullLength;
    QTest::newRow("typing on") << int(FollowMode) << false << 1000 << 3 << false << none << false << 0;
    QTest::newRow("full length") << int(FollowMode) << false << 1000 << 6 << false << full << false << 0;
    // 9 characters are past the 6 of the text, yet free mode goes on; in timed free mode the limit
    // still ends it, with a verdict of its own.
    QTest::newRow("free mode never ends by length")
        << int(FreeMode) << false << 1000 << 9 << false << none << false << 0;
    // A finished text gives neither an end nor a countdown, even with the time limit long passed,
    // so a late tick can't end it twice.
    QTest::newRow("finished: nothing") << int(FollowMode) << true << 400000 << 6 << true << none << false << 0;
    // Whole elapsed seconds are subtracted from 300: 1999 ms count as 1 s and leave 299, 299999 ms
    // count as 299 s and leave 1.
    QTest::newRow("timed, time left") << int(FollowMode) << true << 1999 << 2 << false << none << true << 299;
    QTest::newRow("timed, one second short") << int(FollowMode) << true << 299999 << 2 << false << none << true << 1;
    QTest::newRow("timed, at the limit") << int(FollowMode) << true << 300000 << 2 << false << int(TickVerdict::TimeUp)
                                         << true << 0;
    QTest::newRow("timed free mode at the limit")
        << int(FreeMode) << true << 300000 << 2 << false << int(TickVerdict::TimeUpInFreeMode) << true << 0;
    // Reaching the full length ends a timed text early, and the countdown is still reported: 300 -
    // 5 = 295.
    QTest::newRow("timed, full length before the limit")
        << int(FollowMode) << true << 5000 << 6 << false << full << true << 295;
}

void TestTypingSession::tickVerdict()
{
    QFETCH(int, mode);
    QFETCH(bool, timed);
    QFETCH(int, elapsedMs);
    QFETCH(int, typed);
    QFETCH(bool, finished);
    QFETCH(int, end);
    QFETCH(bool, countdown);
    QFETCH(int, secondsLeft);
    m_session->setText(QStringLiteral("一二三四五六"));
    m_session->typingMode = TypingMode(mode);
    m_session->progress.elapsedMsText = QString::number(elapsedMs);
    m_session->progress.typedCount = typed;
    m_session->progress.textFinished = finished;
    // The limit is in seconds while the elapsed time is kept as a text in milliseconds. The rows
    // with 300000 ms depend on this 300.
    const TickVerdict verdict = m_session->checkTick(timed, 300);
    QCOMPARE(int(verdict.end), end);
    QCOMPARE(verdict.countdown, countdown);
    // Without a countdown the seconds left have no meaning, so they are not compared. The cast
    // gives both sides of QCOMPARE the same type.
    if (countdown)
        QCOMPARE(verdict.secondsLeft, qint64(secondsLeft));
}

void TestTypingSession::rowColours_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("keystroke");
    QTest::addColumn<double>("codeLength");
    QTest::addColumn<int>("speedColour");
    QTest::addColumn<int>("keystrokeColour");
    QTest::addColumn<int>("codeLengthColour");
    const int none = int(RowColour::Unchanged);
    const int red = int(RowColour::Red);
    const int green = int(RowColour::Green);
    const int blue = int(RowColour::Blue);
    // Speed and keystroke rate need at least the limit, while code length must be at most the
    // limit, since a lower one is better. A value exactly on a limit gets the better colour.
    QTest::newRow("red at 220, 10, 1.8") << 220.0 << 10.0 << 1.8 << red << red << red;
    QTest::newRow("green just short of red") << 219.99 << 9.99 << 1.81 << green << green << green;
    QTest::newRow("green at 200, 9, 2.0") << 200.0 << 9.0 << 2.0 << green << green << green;
    // Each figure misses the green limit by 0.01 on its own worse side: below for speed and
    // keystrokes, above for code length.
    QTest::newRow("blue just short of green") << 199.99 << 8.99 << 2.01 << blue << blue << blue;
    QTest::newRow("blue at 180, 8, 2.2") << 180.0 << 8.0 << 2.2 << blue << blue << blue;
    QTest::newRow("unchanged just short of blue") << 179.99 << 7.99 << 2.21 << none << none << none;
    // The three columns are judged separately: 250 is red, 5 reaches no limit, and 2.1 lies
    // between the green 2.0 and the blue 2.2.
    QTest::newRow("each column by itself") << 250.0 << 5.0 << 2.1 << red << none << blue;
    // A code length of 0 is under 1.8 and so comes out red, although the other two columns stay
    // unchanged.
    QTest::newRow("no figures yet") << 0.0 << 0.0 << 0.0 << none << none << red;
}

void TestTypingSession::rowColours()
{
    QFETCH(double, speed);
    QFETCH(double, keystroke);
    QFETCH(double, codeLength);
    QFETCH(int, speedColour);
    QFETCH(int, keystrokeColour);
    QFETCH(int, codeLengthColour);
    const ResultRowStyle style = ResultRowStyle::of(speed, keystroke, codeLength);
    QCOMPARE(int(style.speed), speedColour);
    QCOMPARE(int(style.keystroke), keystrokeColour);
    QCOMPARE(int(style.codeLength), codeLengthColour);
}

void TestTypingSession::competitionText_data()
{
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("competitionGroup");
    QTest::addColumn<bool>("competition");
    const QString g = QStringLiteral("123456");
    // Segments 100000 and 100005 count as a competition when the text is a system text; the number
    // alone is not enough, as the third row shows.
    QTest::newRow("a service text of segment 100000") << true << 100000 << QString() << g << true;
    QTest::newRow("segment 100005 as a competition text") << true << 100005 << QString() << g << true;
    QTest::newRow("segment 100005 from elsewhere") << false << 100005 << QString() << g << false;
    QTest::newRow("another certified segment") << true << 99999 << QString() << g << false;
    // Segment 999 is decided by the group instead: the current group must equal the competition
    // group, and systemText is not needed.
    QTest::newRow("segment 999 of the competition group") << false << 999 << g << g << true;
    QTest::newRow("segment 999 of another group") << false << 999 << QStringLiteral("1") << g << false;
    // Two empty group numbers are equal too, so an equality test alone would wrongly accept this
    // row.
    QTest::newRow("segment 999 without a competition group") << false << 999 << QString() << QString() << false;
    QTest::newRow("a local text") << false << 1 << QString() << g << false;
}

void TestTypingSession::competitionText()
{
    QFETCH(bool, systemText);
    QFETCH(int, segment);
    QFETCH(QString, group);
    QFETCH(QString, competitionGroup);
    QFETCH(bool, competition);
    m_session->text.systemText = systemText;
    m_session->text.segmentNumber = segment;
    m_session->origin.currentGroupNumber = group;
    m_session->origin.rawTextCompetitionGroup = competitionGroup;
    QCOMPARE(m_session->isCompetitionText(), competition);
}

void TestTypingSession::pause_data()
{
    QTest::addColumn<bool>("competition"); // a service text of segment 100000
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("inTitle");
    QTest::newRow("a text under way") << false << false << 5 << true << false << true;
    QTest::newRow("nothing typed: no pause in the title") << false << false << 0 << true << false << false;
    // A pause is refused when all of these hold: a competition text, not finished, something
    // typed, and the user asking for it. The next three rows each change one of them.
    QTest::newRow("a competition under way") << true << false << 5 << true << true << false;
    QTest::newRow("a competition not begun") << true << false << 0 << true << false << false;
    QTest::newRow("a competition that ended") << true << true << 5 << true << false << true;
    // The end of the text pauses the clock itself, competition or not.
    QTest::newRow("the end of a competition text") << true << false << 5 << false << false << true;
}

void TestTypingSession::pause()
{
    QFETCH(bool, competition);
    QFETCH(bool, finished);
    QFETCH(int, typed);
    QFETCH(bool, byUser);
    QFETCH(bool, refused);
    QFETCH(bool, inTitle);
    m_session->text.systemText = competition;
    // Together with systemText, 100000 makes this a competition text; segment 1 does not.
    m_session->text.segmentNumber = competition ? 100000 : 1;
    m_session->progress.textFinished = finished;
    m_session->progress.typedCount = typed;
    const PauseVerdict verdict = m_session->pauseVerdict(byUser);
    QCOMPARE(verdict.refused, refused);
    QCOMPARE(
        verdict.notice, refused ? QStringLiteral("生稿赛暂未结束，暂停模式禁用！载入任意文本可结束比赛") : QString());
    // The title shows a pause that was granted with something typed; a refused pause must leave it
    // alone.
    QCOMPARE(verdict.showInTitle, inTitle);
}

void TestTypingSession::reset_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("timed"); // Jsms
    QTest::addColumn<bool>("firstPage");
    QTest::addColumn<int>("rowChars"); // -1: the row is not counted
    QTest::addColumn<bool>("hideEntry");
    QTest::addColumn<bool>("hideReference");
    // The text has 10 characters.
    QTest::newRow("a text typed whole") << int(FollowMode) << 1 << true << 10 << false << false << 10 << false << false;
    QTest::newRow("not finished") << int(FollowMode) << 1 << false << 10 << false << false << -1 << false << false;
    QTest::newRow("finished with nothing typed")
        << int(FollowMode) << 1 << true << 0 << false << false << -1 << false << false;
    // The time limit ends a text short of its length: the row keeps what was typed.
    QTest::newRow("timed, ended short") << int(FollowMode) << 1 << true << 6 << true << false << 6 << false << false;
    QTest::newRow("not timed, short") << int(FollowMode) << 1 << true << 6 << false << false << -1 << false << false;
    // Going back to the first page is planned when the session stands on a later page; free mode
    // stays where it is, even on page 3.
    QTest::newRow("a later page") << int(BlindMode) << 3 << false << 4 << false << true << -1 << false << false;
    QTest::newRow("free mode keeps its page")
        << int(FreeMode) << 3 << true << 10 << false << false << 10 << false << false;
    QTest::newRow("hell mode hides the entry again")
        << int(HellMode) << 1 << true << 10 << false << false << 10 << true << false;
    // Listen mode hides the reference text, hell mode the entry; neither depends on whether the
    // row is counted.
    QTest::newRow("listen mode hides the text")
        << int(VoiceMode) << 2 << false << 0 << false << true << -1 << false << true;
}

void TestTypingSession::reset()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(bool, finished);
    QFETCH(int, typed);
    QFETCH(bool, timed);
    QFETCH(bool, firstPage);
    QFETCH(int, rowChars);
    QFETCH(bool, hideEntry);
    QFETCH(bool, hideReference);
    m_session->typingMode = TypingMode(mode);
    // The length is written directly because the plan is made from numbers and no text has to be
    // loaded.
    m_session->textLength = 10;
    m_session->progress.pageNumber = page;
    m_session->progress.textFinished = finished;
    m_session->progress.typedCount = typed;
    m_session->sending.typingRound = 1;
    // The call returns what the view has to do and also raises the typing round itself, so calling
    // it twice for one reset could count the round twice.
    const ResetPlan plan = m_session->resetView(timed);
    QCOMPARE(plan.showFirstPage, firstPage);
    // A negative rowChars stands for no row, so the same column also tells whether the round must
    // go from 1 to 2.
    QCOMPARE(plan.countsRow, rowChars >= 0);
    if (plan.countsRow)
        QCOMPARE(plan.rowCharCount, rowChars);
    // The round is counted with the row, once.
    QCOMPARE(m_session->sending.typingRound, rowChars >= 0 ? 2 : 1);
    QCOMPARE(plan.hideEntryText, hideEntry);
    QCOMPARE(plan.hideReferencePane, hideReference);
}

void TestTypingSession::loadGivesNumberLabelAndTitle_data()
{
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("expectedNumber");
    QTest::addColumn<QString>("label");
    QTest::newRow("a numbered text") << true << 12 << 12 << QStringLiteral("第12段");
    QTest::newRow("a competition segment") << true << 100005 << 100005 << QStringLiteral("第100005段");
    // The clipboard, articles and files keep the number of the text before them.
    QTest::newRow("a text that keeps the number") << false << 0 << 7 << QStringLiteral("第1段");
}

void TestTypingSession::loadGivesNumberLabelAndTitle()
{
    QFETCH(bool, numbered);
    QFETCH(int, number);
    QFETCH(int, expectedNumber);
    QFETCH(QString, label);
    m_session->text.segmentNumber = 7;
    // An old label is put in beforehand, so a load that left it untouched would fail the
    // comparison.
    m_session->sending.segmentLabel = QStringLiteral("第7段");
    TextLoad load;
    load.title = QStringLiteral("春晓");
    // Leaving segmentNumber unset is how a load says that it brings no number; a 0 written here
    // would be a number like any other.
    if (numbered)
        load.segmentNumber = number;
    m_session->applyLoad(load);
    QCOMPARE(m_session->text.segmentNumber, expectedNumber);
    QCOMPARE(m_session->sending.segmentLabel, label);
    QCOMPARE(m_session->text.textTitle, QStringLiteral("春晓"));
    // The spy is attached after the load, so the one signal it counts comes from stopSending.
    QSignalSpy stops(m_session.get(), &TypingSession::sendingStopRequested);
    m_session->sending.sendingStopped = false;
    m_session->stopSending();
    QVERIFY(m_session->sending.sendingStopped);
    QCOMPARE(stops.count(), 1);
}

void TestTypingSession::newTextClearsItsOrigin()
{
    myApp::Quchu = false;
    m_session->setText(QStringLiteral("一二三"));
    // Marks the text as one that came from elsewhere. It runs after the first setText, because
    // loading a different text would wipe the marks.
    const auto markOrigin = [this]() {
        m_session->text.systemText = true;
        m_session->text.challengeFlag = QStringLiteral("2");
        m_session->sending.wholeTextSent = true;
        m_session->retypeCount = 4;
        m_session->text.isGroupText = 1;
    };
    markOrigin();
    // The same text again (a retype, a page back): its origin stays.
    m_session->setText(QStringLiteral("一二三"));
    QVERIFY(m_session->text.systemText);
    QCOMPARE(m_session->retypeCount, 4);
    // The group mark is cleared on every setText, also for the same text, unlike the marks checked
    // just before.
    QCOMPARE(m_session->text.isGroupText, 0);
    // Another text: none of the old one's marks.
    m_session->setText(QStringLiteral("四五六七"));
    QVERIFY(!m_session->text.systemText);
    // The cleared value is the text "0" and not an empty string.
    QCOMPARE(m_session->text.challengeFlag, QStringLiteral("0"));
    QVERIFY(!m_session->sending.wholeTextSent);
    QCOMPARE(m_session->retypeCount, 0);
    QCOMPARE(m_session->textLength, 4);
    // Not the airdrop's title: no airdrop.
    m_session->text.airdropId = QStringLiteral("9");
    m_session->origin.airdropTitle = QStringLiteral("空投");
    m_session->text.textTitle = QStringLiteral("空投");
    // The text is the same in both of these calls, so the title alone decides: while it equals the
    // airdrop title the id stays, and after the change it becomes -1. The check therefore also
    // runs for an unchanged text.
    m_session->setText(QStringLiteral("四五六七"));
    QCOMPARE(m_session->text.airdropId, QStringLiteral("9"));
    m_session->text.textTitle = QStringLiteral("别的");
    m_session->setText(QStringLiteral("四五六七"));
    QCOMPARE(m_session->text.airdropId, QStringLiteral("-1"));
}

void TestTypingSession::resetIsOneAssignment()
{
    // A reference to the session's own member, so the checks after the reset read the new state
    // and not a copy.
    TextProgress &p = m_session->progress;
    p.keys.counters.keyCount = 40;
    p.keys.keyLog = QStringLiteral("abc");
    p.histories.speedHistory = QStringLiteral("100.00 ");
    p.typedCount = 12;
    p.pageNumber = 3;
    p.textFinished = true;
    p.detailKey = QStringLiteral("k");
    p.isFirstSubmit = QStringLiteral("0");
    m_session->pane.wordCharCount = 6;
    m_session->pane.repeatBackspaceGap = 2;
    m_session->pane.lastEventText = QStringLiteral("你");
    m_session->hookUnavailable = 1;
    m_session->retypeCount = 2;
    m_session->resetProgress();
    QCOMPARE(p.keys.counters.keyCount, 0);
    QVERIFY(p.keys.keyLog.isEmpty());
    QVERIFY(p.histories.speedHistory.isEmpty());
    QCOMPARE(p.typedCount, 0);
    // Two fields do not start from zero or empty: the page number begins at 1 and isFirstSubmit at
    // "1".
    QCOMPARE(p.pageNumber, 1);
    QVERIFY(!p.textFinished);
    QVERIFY(p.detailKey.isEmpty());
    QCOMPARE(p.isFirstSubmit, QStringLiteral("1"));
    // The pane is reset in part: its counts go to zero while the last event text, checked below,
    // is kept.
    QCOMPARE(m_session->pane.wordCharCount, 0);
    QCOMPARE(m_session->pane.repeatBackspaceGap, 0);
    // What outlives a text: the last key text, the hook's state and the retypes.
    QCOMPARE(m_session->pane.lastEventText, QStringLiteral("你"));
    QCOMPARE(m_session->hookUnavailable, 1);
    QCOMPARE(m_session->retypeCount, 2);
}

void TestTypingSession::dayChangeRestartsTodaysRecord()
{
    myApp::TempJilu = 300;
    // The clock starts at 1500 and not at 0, so reading the raw time instead of the difference
    // would show.
    m_now = 1500;
    m_session->clock.start();
    m_now = 4000;
    QVERIFY(!m_session->readClock());
    // 4000 - 1500 = 2500 ms; the seconds text drops the rest and is padded to two digits, 02.
    QCOMPARE(m_session->progress.elapsedMsText, QStringLiteral("2500"));
    QCOMPARE(m_session->progress.secondsText, QStringLiteral("02"));
    QCOMPARE(myApp::TempJilu, 300);
    m_wall = m_wall.addDays(1);
    // readClock returns true when the day has changed since the last reading. That same call sets
    // today's count to zero and stores the new day, which is why the next reading on this day
    // returns false.
    QVERIFY(m_session->readClock());
    QCOMPARE(myApp::TempJilu, 0);
    QCOMPARE(myApp::Day2, m_wall.date().toString(Qt::TextDate));
    // The same day again changes nothing.
    myApp::TempJilu = 5;
    QVERIFY(!m_session->readClock());
    QCOMPARE(myApp::TempJilu, 5);
}

void TestTypingSession::endIsAnnouncedOnceWithItsResult()
{
    QSignalSpy ends(m_session.get(), &TypingSession::textEnded);
    m_session->setText(QStringLiteral("春眠不觉"));
    m_session->text.textTitle = QStringLiteral("春晓");
    // Having a text is not enough: outside free mode hasEnded turns true once textFinished is set.
    QVERIFY(!m_session->hasEnded());
    m_session->progress.typedCount = 4;
    m_session->progress.elapsedMsText = QStringLiteral("1200");
    // The figures are computed before the row fields are filled from them, and both happen before
    // the announcement, because the signal carries the finished result with it.
    m_session->computeMetrics();
    m_session->fillRowFields();
    m_session->progress.textFinished = true;
    m_session->resultLine = QStringLiteral("第1段 速度200.00");
    QVERIFY(m_session->hasEnded());
    m_session->announceEnd();
    QCOMPARE(ends.count(), 1);
    // The first argument of the first emission is the whole result, so a receiver needs nothing
    // further from the session.
    const TextResult result = ends.at(0).at(0).value<TextResult>();
    QCOMPARE(result.title, QStringLiteral("春晓"));
    QCOMPARE(result.textLength, 4);
    // 4 characters in 1.2 s make 200.00 per minute. The history holds the same figure followed by
    // a space, which separates its entries.
    QCOMPARE(result.fields.resultSpeedDisplay, QStringLiteral("200.00"));
    QCOMPARE(result.histories.speedHistory, QStringLiteral("200.00 "));
    QCOMPARE(result.resultLine, QStringLiteral("第1段 速度200.00"));
    QVERIFY(!result.freeMode);
    // A free-mode text has ended once its end has been counted.
    m_session->resetProgress();
    m_session->typingMode = FreeMode;
    QVERIFY(!m_session->hasEnded());
    m_session->progress.finishCount = 1;
    QVERIFY(m_session->hasEnded());
    QVERIFY(m_session->result().freeMode);
}

// Runs the tests with a QCoreApplication and no GUI, which fits a session tested without any
// window. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestTypingSession)
#include "tst_typingsession.moc"
