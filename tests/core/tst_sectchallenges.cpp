/*
 * Drives the sect challenge from the opponent list to the accepted text against a fake HTTP
 * service, with a recording view in place of the window. The plain rules (entry text, random pick,
 * message limits, titles) are checked as tables and need no request. The request tests go through
 * openWindow, which builds the requests object, ties its accepted callback to SectChallenges and
 * waits for the list; then come startChallenge and waitForChallengeReply, and last the checks of
 * sent fields, view, session and notices. init gives each test new objects and default replies, so
 * a test sets its own fixture before the request that reads it.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/competitions.h"
#include "online/core/httpapi.h"
#include "online/core/sectchallenges.h"
#include "tests/support/onlinetextstest.h"
#include "tests/support/uploadfixture.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

using namespace UploadFixture;

namespace
{

// Serves as the key both for the fixture and for the recorded requests, so a test that sets it
// again replaces the default reply from init.
const QByteArray listPath = "/index.php/Api/Rank/getSectChallengeList";
const QByteArray challengePath = "/index.php/Api/Sect/sectChallenge";
const QByteArray contentPath = "/index.php/Api/Text/getContent";

// Builds one object of the list reply. A null title still goes out as a JSON string, because
// QJsonValue makes a string of a QString even when it is null; the key is present in each entry.
QJsonObject entry(const QString &userId, const QString &sect, const QString &title, const QString &name)
{
    return QJsonObject { { QStringLiteral("userId"), userId }, { QStringLiteral("sectName"), sect },
        { QStringLiteral("specialTitle"), title }, { QStringLiteral("showUsername"), name } };
}

// An empty array gives a well-formed reply without opponents, which listFailures treats as a case
// of its own.
FakeHttpService::Fixture listReply(const QJsonArray &entries)
{
    return objectReply({ { QStringLiteral("rankResult"), entries } });
}

// The challenge window as the requests see it: what it shows, written down.
class RecordingView : public SectChallengeView
{
public:
    // Keeps the error texts in the order they were shown. A test that goes on after an expected
    // box has to clear the list first, as refusedMessagesAreNotSaved does.
    QStringList boxes;
    QStringList shown; // the list's entries, in order
    // A count and not a flag, so closing the window twice would fail the comparison with 1.
    int closed = 0;
    // Both buttons start enabled, so finding them enabled at the end does not prove that they were
    // disabled in between; listAndChallenge checks that step.
    bool chosenEnabled = true;
    bool randomEnabled = true;
    // The same text that the settings are expected to hold before a new message is saved;
    // refusedMessagesAreNotSaved compares with it after a refusal.
    QString success = QStringLiteral("承让了！");
    QString fail = QStringLiteral("是在下输了！");

    void showErrorBox(const QString &text) override { boxes << text; }
    void closeWindow() override { ++closed; }
    // Appends, so the position of an entry in shown is the index that the tests pass to
    // startChallenge.
    void addOpponents(const QList<ChallengeOpponent> &entries) override
    {
        for (const ChallengeOpponent &e : entries)
            shown << e.entryText;
    }
    // One call carries both states, so a challenge can disable the button it was started with and
    // leave the other usable.
    void setChallengeButtonsEnabled(bool chosen, bool random) override
    {
        chosenEnabled = chosen;
        randomEnabled = random;
    }
    QString successMessage() const override { return success; }
    QString failMessage() const override { return fail; }
};

} // namespace

// The sect challenge: the rules of the list, the messages and the titles as tables; the window's
// requests and the main window's side against the test service.
class TestSectChallenges : public OnlineTextsTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, and init and cleanup around each row of each test, so the rows of a
    // table do not see one another's session.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the test of the same name, fills the table from it
    // and runs the test once for each row.
    void entryText_data();
    void entryText();
    void randomOpponent_data();
    void randomOpponent();
    void messageLimits_data();
    void messageLimits();
    void windowTitles_data();
    void windowTitles();

    void listAndChallenge();
    void onlyTheOwnEntry();
    void equalEntriesChallengeTheirOwnUsers();
    void listFailures_data();
    void listFailures();
    void challengeFailures_data();
    void challengeFailures();
    void refusedMessagesAreNotSaved();

    void modeTestComesBeforeTheLogin_data();
    void modeTestComesBeforeTheLogin();
    void acceptedCompetitionChallenge_data();
    void acceptedCompetitionChallenge();
    void competitionTextThatDidNotLoadMarksNothing();
    void textChallengeSkillKey_data();
    void textChallengeSkillKey();
    void challengeOfAnAirdropText();

private:
    // A window's requests on the prepared challenge, with its list replied.
    void openWindow(const PreparedChallenge &prepared, int draw = 0);
    void waitForChallengeReply();

    // Declared in the order of construction: challenges is constructed from competitions, and
    // requests from view. cleanup releases the four in reverse.
    std::unique_ptr<Competitions> competitions;
    std::unique_ptr<SectChallenges> challenges;
    std::unique_ptr<RecordingView> view;
    std::unique_ptr<SectChallengeRequests> requests;
    // Filled by the accepted callback. Its size tells whether the callback ran, apart from what
    // the session shows afterwards.
    QList<AcceptedChallenge> accepted;
    // Collects what SectChallenges asks to open. The test's own openWindow adds nothing here, as
    // it builds the requests directly.
    QList<PreparedChallenge> windows;
};

// A failure here makes Qt Test skip the test functions, so none of them runs when the service has
// not started.
void TestSectChallenges::initTestCase()
{
    QVERIFY(startService());
}

// Builds anew what a test may change. setUpTest goes first, because the objects below are
// constructed from session and host.
void TestSectChallenges::init()
{
    setUpTest();
    competitions = std::make_unique<Competitions>(*session, *host);
    challenges = std::make_unique<SectChallenges>(*session, *host, *competitions);
    // Stands in for the real window: the prepared challenge is noted and no request follows, so a
    // test can look at what would have been opened.
    challenges->openWindow = [this](const PreparedChallenge &p) { windows << p; };
    view = std::make_unique<RecordingView>();
    accepted.clear();
    windows.clear();
    // The order of the three matters. The user's own entry (id 42) is at index 0, where the
    // default draw of 0 lands; index 1 has a title and index 2 has none, so both forms of the
    // entry text appear in one list.
    service.setFixture(listPath,
        listReply({ entry(QStringLiteral("42"), QStringLiteral("青城"), QString(), QStringLiteral("我")),
            entry(QStringLiteral("7"), QStringLiteral("峨眉"), QStringLiteral("剑仙"), QStringLiteral("乙")),
            entry(QStringLiteral("8"), QStringLiteral("武当"), QString(), QStringLiteral("丙")) }));
    // The skill key b ends up in the session as 66, the code of the capital B;
    // textChallengeSkillKey expects that number wherever this reply decides.
    service.setFixture(challengePath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("挑战文") },
            { QStringLiteral("content"), QStringLiteral("床前明月光") },
            { QStringLiteral("skill_key"), QStringLiteral("b") } }));
}

// Releases in the reverse order of init and openWindow: requests goes before the view it was given
// and before challenges, which its accepted callback calls. tearDownTest comes last, since the
// objects above were constructed from session and host.
void TestSectChallenges::cleanup()
{
    requests.reset();
    view.reset();
    challenges.reset();
    competitions.reset();
    tearDownTest();
}

// Sends the list request and runs the event loop until listApi is null again. That happens after a
// failed list as well, so the caller reads the outcome from the view. The parameter draw is the
// number that each random draw of these requests returns.
void TestSectChallenges::openWindow(const PreparedChallenge &prepared, int draw)
{
    requests = std::make_unique<SectChallengeRequests>(prepared, *view);
    // Set ahead of the list request, so a draw made while the reply is being handled already gets
    // the fixed number.
    requests->draw = [draw] { return draw; };
    // Notes the challenge and hands it on in the same call, so accepted and the session can both
    // be checked after a single wait. It also runs for a reply whose text then does not load, as
    // competitionTextThatDidNotLoadMarksNothing shows.
    requests->accepted = [this](int error, const QString &msg, const AcceptedChallenge &c) {
        accepted << c;
        challenges->getSectChallengeText(error, msg, c);
    };
    requests->getSectChallengeList();
    // On a timeout the macro marks the test as failed but returns from this helper only; the
    // calling test runs on.
    QTRY_VERIFY_WITH_TIMEOUT(!requests->listApi, 8000);
}

// Needs a challenge request under way. Without the first check a challenge refused on the spot
// would pass the wait at once, as challengeApi is null then, and the caller would go on to read an
// older request.
void TestSectChallenges::waitForChallengeReply()
{
    QVERIFY(requests->challengeApi);
    QTRY_VERIFY_WITH_TIMEOUT(!requests->challengeApi, 8000);
}

// Sect and name are the same in both rows, so the title alone makes the difference: it adds the
// brackets and a blank before the name, while without it the two are joined directly.
void TestSectChallenges::entryText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("with a title") << QStringLiteral("剑仙") << QStringLiteral("峨眉【剑仙】 乙");
    QTest::newRow("without") << QString() << QStringLiteral("峨眉乙");
}

void TestSectChallenges::entryText()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QCOMPARE(SectChallengeRules::entryText(QStringLiteral("峨眉"), title, QStringLiteral("乙")), text);
}

// The user's own id is 42. The rows fix the rule: r wraps at the length of the list, and if it
// lands on the user's own entry the next one is taken, again with wrapping. So r = 5 of 3 entries
// gives 2, and r = 1 of [7, 42] moves from the end to 0. The result -1 says that there is nobody
// else.
void TestSectChallenges::randomOpponent_data()
{
    QTest::addColumn<QStringList>("userIds");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("index");
    const QStringList own { QStringLiteral("42"), QStringLiteral("7"), QStringLiteral("8") };
    QTest::newRow("r on the own entry at 0 of [own, B, C]") << own << 0 << 1;
    QTest::newRow("r on B") << own << 1 << 1;
    QTest::newRow("r on C") << own << 2 << 2;
    QTest::newRow("r beyond the list wraps") << own << 5 << 2;
    QTest::newRow("r on own at the end") << QStringList { QStringLiteral("7"), QStringLiteral("42") } << 1 << 0;
    QTest::newRow("only the own entry") << QStringList { QStringLiteral("42") } << 0 << -1;
    // Moving on once is not enough here: from index 1 the next entry is index 0, which has the
    // same id. The search has to end with -1 instead of picking the user or going round again.
    QTest::newRow("the own entry twice") << QStringList { QStringLiteral("42"), QStringLiteral("42") } << 1 << -1;
    // With a length of 0 there is nothing to wrap into, so no remainder by the length may be
    // taken; the answer is -1 whatever r is.
    QTest::newRow("empty list") << QStringList() << 3 << -1;
}

void TestSectChallenges::randomOpponent()
{
    QFETCH(QStringList, userIds);
    QFETCH(int, r);
    QFETCH(int, index);
    QList<ChallengeOpponent> entries;
    for (const QString &id : userIds)
        entries.append({ id, QStringLiteral("用户") + id });
    QCOMPARE(SectChallengeRules::randomOpponent(entries, r, QStringLiteral("42")), index);
}

// The numbers are lengths, from which the test builds the messages. 200 is the last length
// accepted and 201 the first refused, for either message. An empty refusal means that both may be
// sent.
void TestSectChallenges::messageLimits_data()
{
    QTest::addColumn<int>("success");
    QTest::addColumn<int>("fail");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("200 and 200") << 200 << 200 << QString();
    QTest::newRow("201 success") << 201 << 10 << QStringLiteral("挑战成功留言字数不能大于200字！");
    QTest::newRow("201 fail") << 10 << 201 << QStringLiteral("挑战失败留言字数不能大于200字！");
    // The success message is tested first.
    QTest::newRow("both too long") << 201 << 300 << QStringLiteral("挑战成功留言字数不能大于200字！");
}

void TestSectChallenges::messageLimits()
{
    QFETCH(int, success);
    QFETCH(int, fail);
    QFETCH(QString, refusal);
    // QString(n, QChar) repeats a character of the basic plane, where characters and 16-bit units
    // agree. The emoji below take two units each, so 200 of them are 400 units; a limit on
    // QString::size() would pass the table and refuse them.
    QCOMPARE(
        SectChallengeRules::messageRefusal(QString(success, QChar(0x8d62)), QString(fail, QChar(0x8f93))), refusal);
    // Characters, not 16-bit units: 200 characters outside the basic plane are 200.
    const QString emoji = QString::fromUcs4(U"\U0001F600").repeated(200);
    QCOMPARE(SectChallengeRules::messageRefusal(emoji, emoji), QString());
}

// The competition kinds have fixed titles, although the test passes the name 春晓 with every row;
// kind -1 is the one that shows it.
void TestSectChallenges::windowTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << QString() << QStringLiteral("星梭杯门派挑战");
    QTest::newRow("1") << 1 << QString() << QStringLiteral("听打赛门派挑战");
    QTest::newRow("2") << 2 << QString() << QStringLiteral("锦标赛门派挑战");
    QTest::newRow("4") << 4 << QString() << QStringLiteral("键神杯门派挑战");
    QTest::newRow("5") << 5 << QString() << QStringLiteral("大师赛门派挑战");
    QTest::newRow("-1") << -1 << QString() << QStringLiteral("挑战-春晓");
    // The hint comes from airdropHint itself, so this row checks the two rules together: an id
    // other than -1 and equal titles give a hint, and windowTitle puts it behind the name.
    QTest::newRow("-1 airdrop") << -1
                                << SectChallengeRules::airdropHint(
                                       QStringLiteral("9"), QStringLiteral("春晓"), QStringLiteral("春晓"))
                                << QStringLiteral("挑战-春晓（完成挑战，即可获取空投物资）");
}

void TestSectChallenges::windowTitles()
{
    QFETCH(int, kind);
    QFETCH(QString, hint);
    QFETCH(QString, title);
    QCOMPARE(SectChallengeRules::windowTitle(kind, QStringLiteral("春晓"), hint), title);
    // No hint without an airdrop, or for another text.
    QCOMPARE(SectChallengeRules::airdropHint(QStringLiteral("-1"), QStringLiteral("春晓"), QStringLiteral("春晓")),
        QString());
    QCOMPARE(SectChallengeRules::airdropHint(QStringLiteral("9"), QStringLiteral("别的"), QStringLiteral("春晓")),
        QString());
}

// Follows one chosen challenge from the list to the session, then a random one on the same
// requests object, which has to stay usable after the first was accepted.
void TestSectChallenges::listAndChallenge()
{
    openWindow({ TextChallengeKind, QStringLiteral("挑战文") });
    const FakeHttpService::Request list = service.requestsTo(listPath).constLast();
    QCOMPARE(list.signature, FakeHttpService::Signature::Valid);
    // The kind travels as competitionType, so a text challenge sends -1.
    QCOMPARE(ownFields(list),
        (QStringList { QStringLiteral("challengeTextName=挑战文"), QStringLiteral("competitionType=-1") }));
    QCOMPARE(view->shown,
        (QStringList { QStringLiteral("青城我"), QStringLiteral("峨眉【剑仙】 乙"), QStringLiteral("武当丙") }));
    // r = 0 falls on the user's own entry: the random opponent is the next one.
    QCOMPARE(requests->randomIndex(), 1);

    // Index 2 is the third entry, user 8. The buttons are read before the event loop runs again,
    // because the reply enables them.
    requests->startChallenge(2, 1);
    QVERIFY(!view->chosenEnabled);
    QVERIFY(view->randomEnabled);
    waitForChallengeReply();
    QCOMPARE(ownFields(service.requestsTo(challengePath).constLast()),
        (QStringList { QStringLiteral("challengeTextName=挑战文"), QStringLiteral("challengeUserId=8"),
            QStringLiteral("competitionType=-1") }));
    // By the time challengeApi is null the reply has closed the window, enabled the buttons and
    // run the accepted callback, so the checks below need no further wait.
    QCOMPARE(view->closed, 1);
    QVERIFY(view->boxes.isEmpty());
    QVERIFY(view->chosenEnabled && view->randomEnabled);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(session->text.textTitle, QStringLiteral("挑战文"));
    QCOMPARE(session->text.challengeFlag, QStringLiteral("2"));
    QCOMPARE(session->competition.challengeUserId, QStringLiteral("8"));
    // This name can come only from the chosen list entry: the challenge reply has no field for the
    // opponent.
    QCOMPARE(session->competition.challengeOpponentName, QStringLiteral("武当丙"));
    QCOMPARE(session->origin.challengeKind, int(TextChallengeKind));
    QCOMPARE(host->notices().constLast(), QStringLiteral("正在挑战武当丙……本轮只有一次机会哦|-1"));

    // 随机挑战: the random opponent, and its own notice.
    requests->startRandomChallenge();
    // The other way round than above: now the random button is the disabled one.
    QVERIFY(view->chosenEnabled);
    QVERIFY(!view->randomEnabled);
    waitForChallengeReply();
    // User 7 is the entry at index 1, the one randomIndex gave before.
    QCOMPARE(
        service.requestsTo(challengePath).constLast().field(QStringLiteral("challengeUserId")), QStringLiteral("7"));
    QCOMPARE(host->notices().constLast(), QStringLiteral("正在随机挑战……本轮只有一次机会哦！|-1"));
    QCOMPARE(myApp::ChallengeSuccessContent, QStringLiteral("承让了！"));
}

// The own entry is shown in the list but cannot be drawn, so a random challenge ends with the box.
void TestSectChallenges::onlyTheOwnEntry()
{
    service.setFixture(
        listPath, listReply({ entry(QStringLiteral("42"), QStringLiteral("青城"), QString(), QStringLiteral("我")) }));
    openWindow({ CupCompetition, QString() });
    QCOMPARE(view->shown, QStringList { QStringLiteral("青城我") });
    QCOMPARE(requests->randomIndex(), -1);
    requests->startRandomChallenge();
    QCOMPARE(view->boxes, QStringList { QStringLiteral("挑战用户不能为空！") });
    // A null challengeApi shows that no request was started; there is no reply to wait for here.
    QVERIFY(!requests->challengeApi);
}

// Two users with the same sect and name have the same entry text. The opponent has to be found by
// index, since a search by text would give user 7 for both.
void TestSectChallenges::equalEntriesChallengeTheirOwnUsers()
{
    service.setFixture(listPath,
        listReply({ entry(QStringLiteral("7"), QStringLiteral("峨眉"), QString(), QStringLiteral("乙")),
            entry(QStringLiteral("9"), QStringLiteral("峨眉"), QString(), QStringLiteral("乙")) }));
    openWindow({ CupCompetition, QString() });
    QCOMPARE(view->shown, (QStringList { QStringLiteral("峨眉乙"), QStringLiteral("峨眉乙") }));
    // Each round sends a request of its own and constLast reads the newest: index 0 must send user
    // 7, index 1 user 9.
    for (const auto &pick : { std::make_pair(0, "7"), std::make_pair(1, "9") }) {
        requests->startChallenge(pick.first, 1);
        waitForChallengeReply();
        QCOMPARE(service.requestsTo(challengePath).constLast().field(QStringLiteral("challengeUserId")),
            QLatin1String(pick.second));
    }
}

// The column closed separates two groups. A reply that arrives but offers no opponent closes the
// window after its box; an HTTP error or a dropped connection leaves it open.
void TestSectChallenges::listFailures_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("closed");
    // The service's message reaches the box as it came, tags included.
    QTest::newRow("service error") << reply(3, QStringLiteral("<b>暂停</b>"))
                                   << QStringList { QStringLiteral("<b>暂停</b>") } << 1;
    QTest::newRow("empty list") << listReply({}) << QStringList { QStringLiteral("该文本暂无人跟打，无法发起挑战哦！") }
                                << 1;
    QTest::newRow("rankResult no array") << objectReply({ { QStringLiteral("rankResult"), QStringLiteral("x") } })
                                         << QStringList { QStringLiteral("该文本暂无人跟打，无法发起挑战哦！") } << 1;
    // Neither the number nor the string counts as an entry, so nothing is left and the box is that
    // of the empty array.
    QTest::newRow("entries no objects") << listReply({ 1, QStringLiteral("a") })
                                        << QStringList { QStringLiteral("该文本暂无人跟打，无法发起挑战哦！") } << 1;
    QTest::newRow("HTTP error") << status(502) << QStringList { QStringLiteral("网络错误！") } << 0;
    QTest::newRow("dropped") << dropped() << QStringList { QStringLiteral("网络错误！") } << 0;
}

void TestSectChallenges::listFailures()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QStringList, boxes);
    QFETCH(int, closed);
    // Has to replace the reply from init before openWindow, which sends the list request.
    service.setFixture(listPath, fixture);
    openWindow({ CupCompetition, QString() });
    QCOMPARE(view->boxes, boxes);
    QCOMPARE(view->closed, closed);
    QVERIFY(view->shown.isEmpty());
    QVERIFY(view->chosenEnabled && view->randomEnabled);
}

// An error code brings the service's own message into the box; without a usable HTTP reply the
// general network text stands there.
void TestSectChallenges::challengeFailures_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QString>("box");
    QTest::newRow("service error") << reply(1, QStringLiteral("今日挑战次数已用完"))
                                   << QStringLiteral("今日挑战次数已用完");
    QTest::newRow("HTTP error") << status(500) << QStringLiteral("网络错误！");
    QTest::newRow("dropped") << dropped() << QStringLiteral("网络错误！");
}

void TestSectChallenges::challengeFailures()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QString, box);
    // A challenge text of another opponent is being typed.
    session->text.currentText = QStringLiteral("旧文");
    session->text.challengeFlag = QStringLiteral("2");
    session->competition.challengeUserId = QStringLiteral("5");
    openWindow({ CupCompetition, QString() });
    // Only the challenge path fails; the list has already come from the reply set in init.
    service.setFixture(challengePath, fixture);
    // Index 1 is user 7, not the 5 put into the session above, so an opponent stored before the
    // reply was known to be good would show.
    requests->startChallenge(1, 1);
    waitForChallengeReply();
    QCOMPARE(view->boxes, QStringList { box });
    // The window stays for another try, both buttons usable.
    QCOMPARE(view->closed, 0);
    QVERIFY(view->chosenEnabled && view->randomEnabled);
    // The callback does not run for a failed challenge, so getSectChallengeText is not reached and
    // the session stays as it was.
    QVERIFY(accepted.isEmpty());
    // The text being typed keeps its own opponent.
    QCOMPARE(session->competition.challengeUserId, QStringLiteral("5"));
    QCOMPARE(session->text.currentText, QStringLiteral("旧文"));
}

// Tries a refused message first and accepted ones after it, on the same requests object. The
// refusal comes at once and without a request.
void TestSectChallenges::refusedMessagesAreNotSaved()
{
    openWindow({ CupCompetition, QString() });
    view->success = QString(201, QChar(0x8d62));
    requests->startChallenge(1, 1);
    QCOMPARE(view->boxes, QStringList { QStringLiteral("挑战成功留言字数不能大于200字！") });
    QVERIFY(!requests->challengeApi);
    // Never in the settings, also not when they are written for another change.
    QCOMPARE(myApp::ChallengeSuccessContent, QStringLiteral("承让了！"));
    QVERIFY(myApp::WriteConfig());
    myApp::ReadConfig();
    QCOMPARE(myApp::ChallengeSuccessContent, QStringLiteral("承让了！"));

    // The box of the first part is still in the list and would hide whether the second part shows
    // one.
    view->boxes.clear();
    view->success = QString(200, QChar(0x8d62));
    view->fail = QStringLiteral("下回再战");
    requests->startChallenge(1, 1);
    QVERIFY(view->boxes.isEmpty());
    waitForChallengeReply();
    // Puts the defaults over the values in memory, so what ReadConfig brings back must come from
    // the file. That proves the accepted messages were saved and not merely set.
    myApp::ResetConfigToDefaults();
    myApp::ReadConfig();
    QCOMPARE(myApp::ChallengeSuccessContent, view->success);
    QCOMPARE(myApp::ChallengeFailContent, QStringLiteral("下回再战"));
}

// In the first row both mode and login are wrong and only the mode box appears, which fixes the
// order of the two tests. Listen-and-type and master are not held back by FreeMode: the one opens
// its window, the other goes on to the login test and gets that box.
void TestSectChallenges::modeTestComesBeforeTheLogin_data()
{
    QTest::addColumn<int>("entry"); // 0 cup, 1 voice, 2 tournament, 4 key-god, 5 master, -1 text
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("opened"); // the kind of the window opened, -2 for none
    const QString follow = QStringLiteral("box 请先切换至跟打模式！");
    const QString login = QStringLiteral("box 请先登录！（软件最大化后点击顶部菜单右侧登录按钮）");
    QTest::newRow("cup in free mode, logged out") << 0 << int(FreeMode) << false << QStringList { follow } << -2;
    QTest::newRow("cup, logged out") << 0 << int(FollowMode) << false << QStringList { login } << -2;
    QTest::newRow("cup") << 0 << int(FollowMode) << true << QStringList() << 0;
    QTest::newRow("tournament in blind mode") << 2 << int(BlindMode) << true << QStringList { follow } << -2;
    QTest::newRow("key-god") << 4 << int(FollowMode) << true << QStringList() << 4;
    QTest::newRow("listen-and-type in free mode") << 1 << int(FreeMode) << true << QStringList() << 1;
    QTest::newRow("master in free mode, logged out") << 5 << int(FreeMode) << false << QStringList { login } << -2;
    QTest::newRow("text in voice mode") << -1 << int(VoiceMode) << true << QStringList { follow } << -2;
    QTest::newRow("text") << -1 << int(FollowMode) << true << QStringList() << -1;
}

void TestSectChallenges::modeTestComesBeforeTheLogin()
{
    QFETCH(int, entry);
    QFETCH(int, mode);
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, boxes);
    QFETCH(int, opened);
    session->typingMode = TypingMode(mode);
    // init leaves the session logged in, so only the logged-out rows have to act.
    if (!loggedIn)
        logOut();
    // The number that picks the slot is also the kind its window must carry, so a slot that
    // prepared another kind would fail at the check of kind below. The value -1 goes to the
    // default branch.
    switch (entry) {
    case 0:
        challenges->sectChallengeSlot();
        break;
    case 1:
        challenges->voiceSectChallengeSlot();
        break;
    case 2:
        challenges->tournamentSectChallengeSlot();
        break;
    case 4:
        challenges->keyGodSectChallengeSlot();
        break;
    case 5:
        challenges->masterCompetitionSectChallengeSlot();
        break;
    default:
        challenges->openTextChallenge(QStringLiteral("春晓"));
    }
    // The events are compared as a whole, so a login box following the mode box would fail too.
    QCOMPARE(host->events, boxes);
    // No window is marked by -2 because -1 is already the kind of a text challenge.
    QCOMPARE(windows.size(), opened == -2 ? 0 : 1);
    if (opened != -2) {
        QCOMPARE(windows.constFirst().kind, opened);
        if (opened == -1)
            QCOMPARE(windows.constFirst().textName, QStringLiteral("春晓"));
    }
}

// The segment numbers do not follow the order of the kinds: kind 2 has 100000 and kind 1 has
// 100001, so the number cannot be had by adding the kind to 99999.
void TestSectChallenges::acceptedCompetitionChallenge_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("segment");
    QTest::newRow("cup") << 0 << 99999;
    QTest::newRow("tournament") << 2 << 100000;
    QTest::newRow("listen-and-type") << 1 << 100001;
}

void TestSectChallenges::acceptedCompetitionChallenge()
{
    QFETCH(int, kind);
    QFETCH(int, segment);
    myApp::Bgm = false;
    // With no airdrop current, the accepted text has to end up with -1 as well.
    session->competition.currentAirdropId = QStringLiteral("-1");
    session->competition.challengeTextName = QStringLiteral("上回的文");
    // Replaces the default reply by one with tips and without a skill key, so a competition text
    // has to load without that key.
    service.setFixture(challengePath,
        objectReply(
            { { QStringLiteral("name"), QStringLiteral("赛文") }, { QStringLiteral("content"), QStringLiteral("春眠") },
                { QStringLiteral("tips"), QStringLiteral("提示") } }));
    openWindow({ kind, session->competition.challengeTextName });
    requests->startChallenge(1, 1);
    waitForChallengeReply();
    // Every kind sends the text name it was opened with, unchanged by the competition kinds.
    QCOMPARE(ownFields(service.requestsTo(challengePath).constLast()),
        (QStringList { QStringLiteral("challengeTextName=上回的文"), QStringLiteral("challengeUserId=7"),
            QStringLiteral("competitionType=%1").arg(kind) }));
    QCOMPARE(session->text.segmentNumber, segment);
    QCOMPARE(session->text.challengeFlag, QStringLiteral("2"));
    QCOMPARE(session->text.airdropId, QStringLiteral("-1"));
    QCOMPARE(session->origin.challengeKind, kind);
    QVERIFY(session->text.systemText);
    QCOMPARE(host->notices().constLast(), QStringLiteral("正在挑战峨眉【剑仙】 乙……本轮只有一次机会哦|-1"));
}

// A reply without content still runs the accepted callback, but no text can be loaded from it. The
// marks of the text being typed must survive, and no opponent may be stored.
void TestSectChallenges::competitionTextThatDidNotLoadMarksNothing()
{
    service.setFixture(challengePath, objectReply({ { QStringLiteral("name"), QStringLiteral("赛文") } }));
    session->text.challengeFlag = QStringLiteral("0");
    // Differs from the cup's kind 0, so a kind written too early would show.
    session->origin.challengeKind = 4;
    openWindow({ CupCompetition, QString() });
    requests->startChallenge(1, 1);
    waitForChallengeReply();
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(session->text.challengeFlag, QStringLiteral("0"));
    QCOMPARE(session->origin.challengeKind, 4);
    QVERIFY(session->competition.challengeUserId.isEmpty());
    // Looks only for notices about a challenge, so others that the host has collected do not
    // matter.
    QVERIFY(host->notices().filter(QStringLiteral("挑战")).isEmpty());
}

// The key of the sending window counts when its title is that of the challenged text and the key
// is not empty. So 70 with the title 挑战文 gives 70, while 70 with another title, or no key at all,
// gives the 66 of the challenge reply.
void TestSectChallenges::textChallengeSkillKey_data()
{
    QTest::addColumn<QString>("webSkillKey"); // what the sending window fetched last
    QTest::addColumn<QString>("webTitle");
    QTest::addColumn<QString>("skillKey");
    QTest::newRow("the sending window's text")
        << QStringLiteral("70") << QStringLiteral("挑战文") << QStringLiteral("70");
    QTest::newRow("the sending window's text without a skill")
        << QString() << QStringLiteral("挑战文") << QStringLiteral("66");
    QTest::newRow("another text of the sending window")
        << QStringLiteral("70") << QStringLiteral("别的文") << QStringLiteral("66");
}

void TestSectChallenges::textChallengeSkillKey()
{
    QFETCH(QString, webSkillKey);
    QFETCH(QString, webTitle);
    QFETCH(QString, skillKey);
    // The previous text's skill key never counts for the challenged one.
    session->skillKey = QStringLiteral("90");
    session->sendingWindow.webTextSkillKey = webSkillKey;
    session->sendingWindow.formSourceTitle = webTitle;
    openWindow({ TextChallengeKind, QStringLiteral("挑战文") });
    requests->startChallenge(1, 1);
    waitForChallengeReply();
    QCOMPARE(session->text.textTitle, QStringLiteral("挑战文"));
    // A text challenge gets segment number 1, not one of the high numbers of the competition
    // kinds.
    QCOMPARE(session->text.segmentNumber, 1);
    QVERIFY(session->text.systemText);
    QCOMPARE(session->skillKey, skillKey);
}

// The airdrop, the prepared challenge and the reply from init all bear the title 挑战文. With that
// match the current id 31 goes over to the text.
void TestSectChallenges::challengeOfAnAirdropText()
{
    session->origin.airdropTitle = QStringLiteral("挑战文");
    session->competition.currentAirdropId = QStringLiteral("31");
    openWindow({ TextChallengeKind, QStringLiteral("挑战文") });
    requests->startChallenge(1, 1);
    waitForChallengeReply();
    QCOMPARE(session->text.airdropId, QStringLiteral("31"));
}

// No GUI is needed, as the view is a recording one; the core application still gives the event
// loop in which the waits for replies run.
QTEST_GUILESS_MAIN(TestSectChallenges)
#include "tst_sectchallenges.moc"
