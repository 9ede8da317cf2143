/*
 * Scripts the replies of a test HTTP service, lets CloudTexts fetch from it, and compares what
 * reached the session, the clipboard and the host's event list. A typical test sets the reply for
 * a path, starts a load, waits on the api member of that request and only then looks at the
 * results, because the reply arrives asynchronously. init() builds a new CloudTexts on the session
 * and host of the base class and hooks getTextInfo() into the host, so that loading a certified
 * segment starts a second request on its own.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/cloudtexts.h"
#include "online/core/httpapi.h"
#include "tests/support/onlinetextstest.h"
#include "tests/support/uploadfixture.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

using namespace UploadFixture;

namespace
{

// Each path is used twice: as the key under which a reply is set, and as the key for reading back
// the requests that came in. It has to match the path CloudTexts asks for, or the reply set here
// goes unused.
const QByteArray siteGroupPath = "/index.php/Api/Text/loadTextFromWebGroup";
const QByteArray groupPath = "/index.php/Api/Text/loadQQGroupText";
const QByteArray infoPath = "/index.php/Api/Text/getTextInfo";
const QByteArray randomPath = "/index.php/Api/Text/getRandomText";

} // namespace

// The texts of the site group, the cloud groups and the random text against the test service,
// and the check that makes a certified group text a system text.
class TestCloudTexts : public OnlineTextsTest
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase() once, but init() and cleanup() around each data row, so the rows
    // of one table do not share a CloudTexts.
    void initTestCase();
    void init();
    void cleanup();

    void siteGroup_data();
    void siteGroup();
    void siteGroupFailures_data();
    void siteGroupFailures();
    void groupText_data();
    void groupText();
    void groupTextFailures();
    void noGroupChosen();
    void certifiedCheck_data();
    void certifiedCheck();
    void lateCheckSaysNothingOfTheNextText();
    void rawTextGroup_data();
    void rawTextGroup();
    void menu_data();
    void menu();
    void randomText_data();
    void randomText();

private:
    // Owned here rather than by the base class, so cleanup() decides when it goes. The host's
    // textCheck hook reaches it through this pointer.
    std::unique_ptr<CloudTexts> texts;
};

void TestCloudTexts::initTestCase()
{
    // A failure in initTestCase() makes QtTest skip the test functions, so a service that does not
    // start shows up once and not as a failure of each row.
    QVERIFY(startService());
}

void TestCloudTexts::init()
{
    setUpTest();
    // groupTextFailures() expects exactly this title and text to come back after a competition
    // load that failed.
    session->savedTitle = QStringLiteral("快捷键介绍");
    session->savedText = QStringLiteral("介绍文字");
    // menu() chooses 云群 by name and expects 1001 as the group number; the names 无名 and 查看云跟打排行 in
    // its rows find no number.
    host->state.cloudGroupNumbers.insert(QStringLiteral("云群"), QStringLiteral("1001"));
    texts = std::make_unique<CloudTexts>(*session, *host);
    // The lambda captures this and reads texts when it is called, so it follows the object of the
    // current row. A certified segment loaded through the host while texts is null would
    // dereference null.
    host->textCheck = [this] { texts->getTextInfo(); };
}

void TestCloudTexts::cleanup()
{
    // texts was built on *session and *host, so it is destroyed before the base class tears the
    // test down.
    texts.reset();
    tearDownTest();
}

// The clipboard column is the reply put into the form of a group message: a line break, title,
// content, then a header line made from dh. The other columns are what the session holds after
// that message has been loaded.
void TestCloudTexts::siteGroup_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::newRow("T, abc, 5") << QJsonObject { { QStringLiteral("title"), QStringLiteral("T") },
        { QStringLiteral("content"), QStringLiteral("abc") }, { QStringLiteral("dh"), 5 } }
                               << QStringLiteral("\nT\nabc\n-----第5段\n") << 5 << QStringLiteral("T")
                               << QStringLiteral("abc");
    QTest::newRow("two lines stay whole") << QJsonObject { { QStringLiteral("title"), QStringLiteral("诗") },
        { QStringLiteral("content"), QStringLiteral("床前明月光\n疑是地上霜") }, { QStringLiteral("dh"), 2 } }
                                          << QStringLiteral("\n诗\n床前明月光\n疑是地上霜\n-----第2段\n") << 2
                                          << QStringLiteral("诗") << QStringLiteral("床前明月光\n疑是地上霜");
    // The content carries a header line for segment 9 while dh is 3. The segment must come from
    // the line added last, and the inner one must survive as part of the text.
    QTest::newRow("a header of its own stays in the text")
        << QJsonObject { { QStringLiteral("title"), QStringLiteral("T") },
               { QStringLiteral("content"), QStringLiteral("前\n-----第9段\n后") }, { QStringLiteral("dh"), 3 } }
        << QStringLiteral("\nT\n前\n-----第9段\n后\n-----第3段\n") << 3 << QStringLiteral("T")
        << QStringLiteral("前\n-----第9段\n后");
    // The clipboard keeps the line break inside the title, yet the session's title is 上下 and the
    // content is still abc, so the title's second line must not slip into the text. dh comes as
    // the string "7" here and counts as the number 7.
    QTest::newRow("a title of several lines is one line")
        << QJsonObject { { QStringLiteral("title"), QStringLiteral("上\r\n下") },
               { QStringLiteral("content"), QStringLiteral("abc") }, { QStringLiteral("dh"), QStringLiteral("7") } }
        << QStringLiteral("\n上\r\n下\nabc\n-----第7段\n") << 7 << QStringLiteral("上下") << QStringLiteral("abc");
    // Markup and path characters in a title reach the clipboard and the session unchanged.
    // Escaping belongs to messages that are shown, as the "error 1" row of
    // siteGroupFailures_data() has it.
    QTest::newRow("a hostile title loads literally")
        << QJsonObject { { QStringLiteral("title"), QStringLiteral("../<b>&'") },
               { QStringLiteral("content"), QStringLiteral("abc") }, { QStringLiteral("dh"), 1 } }
        << QStringLiteral("\n../<b>&'\nabc\n-----第1段\n") << 1 << QStringLiteral("../<b>&'") << QStringLiteral("abc");
}

void TestCloudTexts::siteGroup()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, clipboard);
    QFETCH(int, segment);
    QFETCH(QString, title);
    QFETCH(QString, content);
    myApp::Quchu = false; // the blanks of the content as they are
    // The reply has to be in place before the load starts, because the request goes out at once.
    service.setFixture(siteGroupPath, objectReply(reply));
    texts->loadTextFromWebGroup();
    waitFor(texts->webGroupApi);
    // This request carries no fields of its own; which group is meant lies in the path alone.
    QCOMPARE(ownFields(service.requestsTo(siteGroupPath).constLast()), QStringList());
    QCOMPARE(host->clipboard, clipboard);
    QCOMPARE(session->text.segmentNumber, segment);
    QCOMPARE(session->text.textTitle, title);
    QCOMPARE(session->text.currentText, content);
    // An ordinary segment number such as 5 marks a group text. certifiedCheck() shows the opposite
    // for 999 and 100002, which leave this at 0.
    QCOMPARE(session->text.isGroupText, 1);
    QCOMPARE(host->notices(), QStringList { QStringLiteral("载文成功！|500") });
}

// The clipboard column tells how far a reply got: an empty string means it was turned down before
// a message was built from it.
void TestCloudTexts::siteGroupFailures_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("notices");
    const QString noText = QStringLiteral("暂无文本(如有跟打文本而无法载入，请在菜单→载文中更改获取方式)！|1500");
    QTest::newRow("request failed") << status(500) << QString() << QStringList { QStringLiteral("网络错误！|1500") };
    QTest::newRow("error -1") << reply(-1, QString()) << QString() << QStringList { QStringLiteral("网络错误！|1500") };
    // The service's own message is shown with its markup escaped, so <b> appears as characters and
    // is not rendered.
    QTest::newRow("error 1") << reply(1, QStringLiteral("<b>休息</b>")) << QString()
                             << QStringList { QStringLiteral("&lt;b&gt;休息&lt;/b&gt;|-1") };
    // This error code is silent: no notice and no change, although the reply has a message.
    QTest::newRow("error 3") << reply(3, QStringLiteral("x")) << QString() << QStringList();
    // A dh that cannot be read as a number stops the load before the clipboard is touched, unlike
    // the string "7" in siteGroup_data(), which can.
    QTest::newRow("dh no number") << objectReply({ { QStringLiteral("title"), QStringLiteral("T") },
        { QStringLiteral("content"), QStringLiteral("abc") }, { QStringLiteral("dh"), QStringLiteral("五") } })
                                  << QString() << QStringList { noText };
    // 2.5 is refused rather than rounded to 2 or 3.
    QTest::newRow("dh not whole") << objectReply({ { QStringLiteral("title"), QStringLiteral("T") },
        { QStringLiteral("content"), QStringLiteral("abc") }, { QStringLiteral("dh"), 2.5 } })
                                  << QString() << QStringList { noText };
    // With a usable dh the message is still built and put on the clipboard, with an empty line
    // where the content belongs. Loading that message then finds no text, hence the notice.
    QTest::newRow("no content") << objectReply(
        { { QStringLiteral("title"), QStringLiteral("T") }, { QStringLiteral("dh"), 4 } })
                                << QStringLiteral("\nT\n\n-----第4段\n") << QStringList { noText };
}

void TestCloudTexts::siteGroupFailures()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, notices);
    service.setFixture(siteGroupPath, fixture);
    // A known text in the session beforehand, so that the last comparison can show a failed load
    // leaves the text being typed alone.
    session->text.currentText = QStringLiteral("原文");
    texts->loadTextFromWebGroup();
    waitFor(texts->webGroupApi);
    QCOMPARE(host->clipboard, clipboard);
    QCOMPARE(host->notices(), notices);
    QCOMPARE(session->text.currentText, QStringLiteral("原文"));
}

// The message column is a whole group message, title, content and header line, so here the segment
// number is read from the text and not from a field of its own.
void TestCloudTexts::groupText_data()
{
    QTest::addColumn<int>("textType");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("groupText");
    QTest::addColumn<QStringList>("notices");
    const QString loading = QStringLiteral("正在载文中，请稍后……|-1");
    QTest::newRow("text") << 1 << QStringLiteral("标题\n内容\n-----第12段") << 12 << 1
                          << QStringList { loading, QStringLiteral("载文成功！|500"), QStringLiteral("载文成功！|-1") };
    // Segment 999 is a competition text, so it does not count as a group text and the groupText
    // column is 0.
    QTest::newRow("competition text") << 2 << QStringLiteral("赛文\n内容\n-----第999段-余0字") << 999 << 0
                                      << QStringList { loading, QStringLiteral("载文成功！|500"),
                                             QStringLiteral("载文成功！|-1") };
    // Without a header line nothing is loaded: the segment stays 1, the group flag stays 0, and
    // the success notices give way to the one about a missing text.
    QTest::newRow("without a header")
        << 1 << QStringLiteral("只有内容") << 1 << 0
        << QStringList { loading,
               QStringLiteral("暂无文本(如有跟打文本而无法载入，请在菜单→载文中更改获取方式)！|1500") };
}

void TestCloudTexts::groupText()
{
    QFETCH(int, textType);
    QFETCH(QString, message);
    QFETCH(int, segment);
    QFETCH(int, groupText);
    QFETCH(QStringList, notices);
    session->origin.currentGroupNumber = QStringLiteral("1001");
    service.setFixture(groupPath, reply(0, message));
    // Loading segment 999 starts the certified check as well, so that path needs a reply too.
    // Error 1 keeps the check from changing the text.
    service.setFixture(infoPath, reply(1, QStringLiteral("x")));
    texts->loadQQGroupText(textType);
    waitFor(texts->groupTextApi);
    QCOMPARE(ownFields(service.requestsTo(groupPath).constLast()),
        (QStringList { QStringLiteral("groupNumber=1001"), QStringLiteral("textType=%1").arg(textType) }));
    QCOMPARE(host->notices(), notices);
    QCOMPARE(session->text.segmentNumber, segment);
    QCOMPARE(session->text.isGroupText, groupText);
}

void TestCloudTexts::groupTextFailures()
{
    session->origin.currentGroupNumber = QStringLiteral("1001");
    session->text.currentText = QStringLiteral("比赛中的文");
    // A state that differs from the introduction in text and segment, so that the comparisons
    // below can only hold if the introduction was really loaded.
    session->text.segmentNumber = 100000;
    service.setFixture(groupPath, reply(2, QStringLiteral("<i>无赛文</i>")));
    texts->loadQQGroupText(2);
    waitFor(texts->groupTextApi);
    // The introduction again, which also ends the competition being typed.
    QCOMPARE(session->text.textTitle, QStringLiteral("快捷键介绍"));
    QCOMPARE(session->text.currentText, QStringLiteral("介绍文字"));
    QCOMPARE(session->text.segmentNumber, 1);
    QCOMPARE(host->notices().constLast(), QStringLiteral("&lt;i&gt;无赛文&lt;/i&gt;|1500"));

    // The notices of the first load would otherwise stand before the two that are compared in full
    // below.
    host->events.clear();
    // A dropped connection is reported as a network error, with no message from the service to
    // show.
    service.setFixture(groupPath, dropped());
    texts->loadQQGroupText(1);
    waitFor(texts->groupTextApi);
    QCOMPARE(host->notices(),
        (QStringList { QStringLiteral("正在载文中，请稍后……|-1"), QStringLiteral("网络错误！|1500") }));
}

void TestCloudTexts::noGroupChosen()
{
    // No group number has been set in this test. The load must stop before its loading notice, so
    // the message box is the only event, and the api member stays null because no request was
    // made.
    texts->loadQQGroupText(1);
    QCOMPARE(host->events, QStringList { QStringLiteral("box 请先选择云跟打群！") });
    QVERIFY(!texts->groupTextApi);
}

void TestCloudTexts::certifiedCheck_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<FakeHttpService::Fixture>("check");
    QTest::addColumn<bool>("systemText");
    // A check reply that holds only the content, the one field these rows vary.
    const auto content = [](const QString &text) { return objectReply({ { QStringLiteral("content"), text } }); };
    QTest::newRow("100002, the same text") << 100002 << content(QStringLiteral("白日依山尽")) << true;
    QTest::newRow("999, the same text") << 999 << content(QStringLiteral("白日依山尽")) << true;
    QTest::newRow("one character differs") << 100002 << content(QStringLiteral("白日依山近")) << false;
    // The reply carries the right words, but as the message of an error, so it must not certify
    // the text.
    QTest::newRow("service error") << 100002 << reply(1, QStringLiteral("白日依山尽")) << false;
    QTest::newRow("request failed") << 100002 << status(500) << false;
}

void TestCloudTexts::certifiedCheck()
{
    QFETCH(int, segment);
    QFETCH(FakeHttpService::Fixture, check);
    QFETCH(bool, systemText);
    service.setFixture(infoPath, check);
    // Only the segment is loaded here. The request that follows comes from the textCheck hook set
    // in init(), which the host calls for these segment numbers.
    host->parseSegmentText(QStringLiteral("登鹳雀楼\n白日依山尽\n-----第%1段").arg(segment));
    QVERIFY(host->events.contains(QStringLiteral("tooltip 比赛认证段")));
    QCOMPARE(session->text.isGroupText, 0);
    waitFor(texts->textInfoApi);
    QCOMPARE(ownFields(service.requestsTo(infoPath).constLast()), QStringList { QStringLiteral("textTitle=登鹳雀楼") });
    QCOMPARE(session->text.systemText, systemText);
    // The check adds no notice in any of the rows, whether it confirms the text, contradicts it or
    // fails; the only notice is that of the load.
    QCOMPARE(host->notices(), QStringList { QStringLiteral("载文成功！|500") });
}

void TestCloudTexts::lateCheckSaysNothingOfTheNextText()
{
    FakeHttpService::Fixture slow = objectReply({ { QStringLiteral("content"), QStringLiteral("白日依山尽") } });
    // The delay leaves time to load the second text while the check for the first is still on its
    // way.
    slow.delayMs = 300;
    service.setFixture(infoPath, slow);
    host->parseSegmentText(QStringLiteral("登鹳雀楼\n白日依山尽\n-----第9999段"));
    // Another text of the same content under another title, before the reply.
    host->loadText(1, QStringLiteral("别的"), QStringLiteral("白日依山尽"));
    waitFor(texts->textInfoApi);
    // The contents are equal on purpose: a check that compared content alone would mark the second
    // text, so the title has to count as well.
    QVERIFY(!session->text.systemText);
}

void TestCloudTexts::rawTextGroup_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("raw");
    QTest::newRow("the raw-text group") << QStringLiteral("20002") << true;
    QTest::newRow("another group") << QStringLiteral("1001") << false;
}

// Both rows load segment 999 with text type 2. Only the chosen group differs, so
// isCompetitionText() must depend on whether it equals rawTextCompetitionGroup.
void TestCloudTexts::rawTextGroup()
{
    QFETCH(QString, chosen);
    QFETCH(bool, raw);
    session->origin.rawTextCompetitionGroup = QStringLiteral("20002");
    session->origin.currentGroupNumber = chosen;
    service.setFixture(groupPath, reply(0, QStringLiteral("生稿\n内容\n-----第999段")));
    service.setFixture(infoPath, reply(1, QString()));
    texts->loadQQGroupText(2);
    waitFor(texts->groupTextApi);
    QCOMPARE(session->text.segmentNumber, 999);
    QCOMPARE(session->isCompetitionText(), raw);
}

void TestCloudTexts::menu_data()
{
    // The kind travels as an int, which QtTest can store without a registered type; menu() turns
    // it back into MenuEntry::Kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gdhq");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("group");
    // What choosing a group does in any case, before the Gdhq setting decides whether a text is
    // loaded.
    const QStringList chosen { QStringLiteral("release chat"), QStringLiteral("labels") };
    QTest::newRow("a group, 不处理") << int(MenuEntry::ServiceName) << QStringLiteral("云群")
                                     << QStringLiteral("不处理") << chosen << QStringLiteral("1001");
    QTest::newRow("a group, 载入文本") << int(MenuEntry::ServiceName) << QStringLiteral("云群")
                                       << QStringLiteral("载入文本")
                                       << chosen + QStringList { QStringLiteral("notice 正在载文中，请稍后……|-1") }
                                       << QStringLiteral("1001");
    // The name is taken over, but it has no number, so the load ends in the same box as in
    // noGroupChosen().
    QTest::newRow("an unknown group") << int(MenuEntry::ServiceName) << QStringLiteral("无名")
                                      << QStringLiteral("载入赛文")
                                      << chosen + QStringList { QStringLiteral("box 请先选择云跟打群！") } << QString();
    // The kind decides, not the text: a group with the caption of the ranking entry is still
    // chosen as a group and opens no page.
    QTest::newRow("a group named like the ranking entry")
        << int(MenuEntry::ServiceName) << QStringLiteral("查看云跟打排行") << QStringLiteral("不处理") << chosen
        << QString();
    QTest::newRow("ranking") << int(MenuEntry::CloudRanking) << QStringLiteral("查看云跟打排行")
                             << QStringLiteral("载入赛文")
                             << QStringList { QStringLiteral("page openGroupCompetitionRank") } << QString();
    QTest::newRow("club") << int(MenuEntry::TypingClub) << QStringLiteral("打字俱乐部") << QStringLiteral("载入赛文")
                          << QStringList { QStringLiteral("page systemGroupMenuActionClick") } << QString();
    QTest::newRow("rules") << int(MenuEntry::CloudRules) << QStringLiteral("云跟打规则") << QStringLiteral("载入赛文")
                           << QStringList { QStringLiteral(
                                  "notice 默认设置下切换云跟打列表后会自动载入赛文，或按下SHIFT+F4载入赛文，"
                                  "参赛后点击查看云跟打排行即可查看排行！|-1") }
                           << QString();
}

void TestCloudTexts::menu()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, gdhq);
    QFETCH(QStringList, events);
    QFETCH(QString, group);
    // A setting shared by the whole program, so each row sets its own value rather than inherit
    // that of the row before.
    myApp::Gdhq = gdhq;
    service.setFixture(groupPath, reply(1, QStringLiteral("x")));
    texts->systemGroupMenuActionClick({ MenuEntry::Kind(kind), text });
    // Compared before waiting: the load has put its loading notice into the list by now, and the
    // reply would add another.
    QCOMPARE(host->events, events);
    QCOMPARE(session->origin.currentGroupNumber, group);
    if (kind == MenuEntry::ServiceName)
        QCOMPARE(session->origin.cloudGroupName, text);
    // Lets a request that was started finish inside its own row; the rows that load nothing leave
    // the pointer null.
    if (texts->groupTextApi)
        waitFor(texts->groupTextApi);
}

void TestCloudTexts::randomText_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("a text") << objectReply({ { QStringLiteral("name"), QStringLiteral("随机") },
        { QStringLiteral("content"), QStringLiteral("随机文字") } })
                            << true;
    QTest::newRow("service error") << reply(1, QStringLiteral("x")) << false;
    QTest::newRow("request failed") << dropped() << false;
    // A reply that succeeds but lacks the content field ends in the same network error notice as a
    // failed request.
    QTest::newRow("no content") << objectReply({ { QStringLiteral("name"), QStringLiteral("随机") } }) << false;
}

void TestCloudTexts::randomText()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(bool, loaded);
    service.setFixture(randomPath, fixture);
    session->text.currentText = QStringLiteral("原文");
    texts->getRandomTextSlot();
    waitFor(texts->randomTextApi);
    QCOMPARE(session->text.currentText, loaded ? QStringLiteral("随机文字") : QStringLiteral("原文"));
    // A random text is a system text as soon as it is loaded, with no certified check in between.
    QCOMPARE(session->text.systemText, loaded);
    QCOMPARE(host->notices(),
        loaded ? QStringList { QStringLiteral("载文成功！|500") } : QStringList { QStringLiteral("网络错误！|1500") });
    if (loaded)
        QCOMPARE(session->text.segmentNumber, 1);
}

// Runs the tests under a QCoreApplication, whose event loop the network replies need, without any
// GUI.
QTEST_GUILESS_MAIN(TestCloudTexts)
#include "tst_cloudtexts.moc"
