/*
 * Tests the ChatWindows functions, the deployment groups and ChatSettings::current(), mostly
 * through data tables and with a simulated window list. A scan goes over that list, collects the
 * titles on offer in a ChatWindowState, sets the handle of the chosen title and notes the
 * program's own window; choosing and resolving a group then work on the same state. Other tests
 * cover functions that map values to a result, such as labels, messages and the rules for sharing
 * and posting. The window tests build their state locally, whereas the last test writes the global
 * myApp settings and has to restore them.
 */
#include "app/core/deployconfig.h"
#include "app/core/myapp.h"
#include "features/core/chatwindows.h"
#include "mainwindow/core/textprep.h"
#include "tests/support/recordingwindowservices.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

// Needed for addColumn and QFETCH with these types; the declarations have to stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)

// Finding chat windows by their titles, choosing a group, and the texts and rules around
// sharing and posting.
class TestChatWindows : public QObject
{
    Q_OBJECT

private slots:
    void scanOffersTitlesByTheFilters_data();
    void scanOffersTitlesByTheFilters();
    void scanSkipsHiddenAndDisabledWindows_data();
    void scanSkipsHiddenAndDisabledWindows();
    void scanListsEachTitleOnceAndTakesTheLaterHandle();
    void scanNotesTheOwnWindowBeforeTheFilters();
    void scanAddsToTheListAndRescanStartsAnew();
    void nextGroupIndex_data();
    void nextGroupIndex();
    void changeGroupChoosesTheTitleAfterTheLast();
    void changeGroupWithoutTitlesChoosesNothing();
    void resolveChoice_data();
    void resolveChoice();
    void resolveChoiceLetsGoOfAGoneWindow();
    void loadsAfterChoice_data();
    void loadsAfterChoice();
    void menuLabelDoublesAmpersands_data();
    void menuLabelDoublesAmpersands();
    void groupMessageIsReadBackAsItsSegment();
    void shareRefused_data();
    void shareRefused();
    void autoPostAllowed_data();
    void autoPostAllowed();
    void getWayOf_data();
    void getWayOf();
    void deployGroups_data();
    void deployGroups();
    void settingsComeFromTheirKeys();

private:
    // Builds settings that differ from the defaults in the title filters alone: Latin letters,
    // digits, and length with its limit.
    static ChatSettings filters(bool latin, bool digits, bool length, int limit = 20);
};

namespace
{
QString repeated(const QString &piece, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// A character outside the basic plane: two UTF-16 units, as Windows counts a title.
const QString astral = QString::fromUcs4(U"\U00020000");

RecordingWindowServices::Window window(WindowHandle handle, const QString &title)
{
    RecordingWindowServices::Window w;
    w.handle = handle;
    w.title = title;
    return w;
}
} // namespace

ChatSettings TestChatWindows::filters(bool latin, bool digits, bool length, int limit)
{
    ChatSettings s;
    s.Gdyw = latin;
    s.Gdsz = digits;
    s.Gdcd = length;
    s.Gdcdlim = limit;
    return s;
}

// Each row offers one window title and three filter switches, with the limit left at 20. The
// switches not under test are off or cannot strike, so one rule decides each row.
void TestChatWindows::scanOffersTitlesByTheFilters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("latin");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<bool>("length");
    QTest::addColumn<bool>("offered");

    const QString twenty = repeated(QStringLiteral("群"), 20);
    QTest::newRow("20 characters, limit 20") << twenty << true << true << true << true;
    QTest::newRow("21 characters, limit 20") << twenty + QStringLiteral("友") << true << true << true << false;
    QTest::newRow("21 characters, length filter off") << twenty + QStringLiteral("友") << true << true << false << true;
    // Length is counted in UTF-16 units and the limit is inclusive: ten astral characters are 20
    // units and pass, eleven are 22 and fail, though both are far below 20 characters.
    QTest::newRow("10 astral characters are 20 units") << repeated(astral, 10) << true << true << true << true;
    QTest::newRow("11 astral characters are 22 units") << repeated(astral, 11) << true << true << true << false;
    QTest::newRow("one Latin letter, filter on") << QStringLiteral("打字q群") << true << false << false << false;
    QTest::newRow("one Latin letter, filter off") << QStringLiteral("打字q群") << false << false << false << true;
    QTest::newRow("capital Latin letter, filter on") << QStringLiteral("打字Q群") << true << false << false << false;
    // The filter looks for the plain letters only; the full-width forms are code points of their
    // own and pass.
    QTest::newRow("full-width letters are no Latin letters")
        << QStringLiteral("ＱＱ打字群") << true << false << false << true;
    QTest::newRow("a digit, filter on") << QStringLiteral("打字3群") << false << true << false << false;
    QTest::newRow("a digit, filter off") << QStringLiteral("打字3群") << false << false << false << true;
    QTest::newRow("markup and ampersand") << QStringLiteral("<b>群&友</b>") << false << false << false << true;
    // The program's own title is excluded even with all filters off, by exact comparison: trimmed
    // of its blank it counts as any other window.
    QTest::newRow("own title with its blank") << ChatWindows::ownWindowTitle() << false << false << false << false;
    QTest::newRow("own title without its blank")
        << ChatWindows::ownWindowTitle().trimmed() << false << false << false << true;
    // These titles are also left out by exact match, so "桌面" with a blank after it is offered.
    for (const char *fixed : { "桌面", "发文状态", "电脑管家", "小火箭通用加速", "服务器正在运行中" })
        QTest::newRow(fixed) << QString::fromUtf8(fixed) << false << false << false << false;
    QTest::newRow("a fixed title with a blank more") << QStringLiteral("桌面 ") << false << false << false << true;
    // An empty title is not offered, and although it equals the chosen title here, no handle is
    // taken for it.
    QTest::newRow("empty title") << QString() << false << false << false << false;
}

void TestChatWindows::scanOffersTitlesByTheFilters()
{
    QFETCH(QString, title);
    QFETCH(bool, latin);
    QFETCH(bool, digits);
    QFETCH(bool, length);
    QFETCH(bool, offered);

    RecordingWindowServices services;
    services.windows = { window(5, title) };
    ChatWindowState state;
    // The title is also the chosen one, so the handle shows the same decision: 5 if offered, 0 if
    // it was kept out.
    state.chatWindowTitle = title;
    ChatWindows::scan(state, services, filters(latin, digits, length));
    QCOMPARE(state.chatWindowTitles, offered ? QStringList { title } : QStringList());
    QCOMPARE(state.chatWindowHandle, offered ? WindowHandle(5) : WindowHandle(0));
}

void TestChatWindows::scanSkipsHiddenAndDisabledWindows_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("offered");
    QTest::newRow("visible and enabled") << true << true << true;
    QTest::newRow("hidden") << false << true << false;
    QTest::newRow("disabled") << true << false << false;
}

void TestChatWindows::scanSkipsHiddenAndDisabledWindows()
{
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(bool, offered);
    RecordingWindowServices services;
    // The second window checks that the own window, too, is noted only while visible and enabled.
    // It does not enter the titles, so one title is expected and not two.
    services.windows = { window(5, QStringLiteral("打字群")), window(6, ChatWindows::ownWindowTitle()) };
    for (RecordingWindowServices::Window &w : services.windows) {
        w.visible = visible;
        w.enabled = enabled;
    }
    ChatWindowState state;
    ChatWindows::scan(state, services, filters(true, true, true));
    QCOMPARE(state.chatWindowTitles.size(), offered ? 1 : 0);
    QCOMPARE(state.ownWindowHandle, offered ? WindowHandle(6) : WindowHandle(0));
}

void TestChatWindows::scanListsEachTitleOnceAndTakesTheLaterHandle()
{
    RecordingWindowServices services;
    // Handles 3 and 9 share a title, and the last window has the lowest handle, so order in the
    // list and order by number can be told apart.
    services.windows = { window(3, QStringLiteral("群甲")), window(4, QStringLiteral("群乙")),
        window(9, QStringLiteral("群甲")), window(2, QStringLiteral("群丙")) };
    ChatWindowState state;
    state.chatWindowTitle = QStringLiteral("群甲");
    ChatWindows::scan(state, services, filters(true, true, true));
    QCOMPARE(state.chatWindowTitles,
        QStringList({ QStringLiteral("群甲"), QStringLiteral("群乙"), QStringLiteral("群丙") }));
    // A later match replaces an earlier one: 3 is taken first, then 9.
    QCOMPARE(state.chatWindowHandle, WindowHandle(9));
}

void TestChatWindows::scanNotesTheOwnWindowBeforeTheFilters()
{
    // The program's title has Latin letters and digits, which the default filters remove.
    RecordingWindowServices services;
    services.windows = { window(8, ChatWindows::ownWindowTitle()) };
    ChatWindowState state;
    ChatWindows::scan(state, services, filters(true, true, true));
    // ChatDriver brings the program back by this handle, so it has to be set although the title
    // itself is not offered.
    QCOMPARE(state.ownWindowHandle, WindowHandle(8));
    QVERIFY(state.chatWindowTitles.isEmpty());
}

void TestChatWindows::scanAddsToTheListAndRescanStartsAnew()
{
    RecordingWindowServices services;
    services.windows = { window(3, QStringLiteral("群甲")) };
    ChatWindowState state;
    // Left from an earlier scan, with no window behind it any more: scan() keeps it in front and
    // appends, rescan() drops it.
    state.chatWindowTitles = QStringList { QStringLiteral("旧群") };
    ChatWindows::scan(state, services, filters(true, true, true));
    QCOMPARE(state.chatWindowTitles, QStringList({ QStringLiteral("旧群"), QStringLiteral("群甲") }));
    ChatWindows::rescan(state, services, filters(true, true, true));
    QCOMPARE(state.chatWindowTitles, QStringList { QStringLiteral("群甲") });
}

// The next index is one further and goes back to 0 at the end of the list, also when the index
// lies past it: 5 with 3 titles gives 0. The empty list has no row here; it is tested through
// chooseNextGroup().
void TestChatWindows::nextGroupIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("next");
    QTest::newRow("first to second") << 0 << 3 << 1;
    QTest::newRow("second to third") << 1 << 3 << 2;
    QTest::newRow("last to first") << 2 << 3 << 0;
    QTest::newRow("past a list that shrank") << 5 << 3 << 0;
    QTest::newRow("one title") << 0 << 1 << 0;
}

void TestChatWindows::nextGroupIndex()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, next);
    QCOMPARE(ChatWindows::nextGroupIndex(index, count), next);
}

void TestChatWindows::changeGroupChoosesTheTitleAfterTheLast()
{
    ChatWindowState state;
    state.chatWindowTitles = QStringList { QStringLiteral("群甲"), QStringLiteral("群乙"), QStringLiteral("群丙") };
    // The last of three, so the first call wraps to 0 and the second goes on to 1.
    state.groupIndex = 2;
    QVERIFY(ChatWindows::chooseNextGroup(state));
    QCOMPARE(state.groupIndex, 0);
    QCOMPARE(state.chatWindowTitle, QStringLiteral("群甲"));
    QVERIFY(ChatWindows::chooseNextGroup(state));
    QCOMPARE(state.chatWindowTitle, QStringLiteral("群乙"));
}

void TestChatWindows::changeGroupWithoutTitlesChoosesNothing()
{
    ChatWindowState state;
    // With no titles the call returns false and must leave title and index as they were, so the
    // earlier choice stays in force.
    state.chatWindowTitle = QStringLiteral("群甲");
    state.groupIndex = 1;
    QVERIFY(!ChatWindows::chooseNextGroup(state));
    QCOMPARE(state.chatWindowTitle, QStringLiteral("群甲"));
    QCOMPARE(state.groupIndex, 1);
}

// Rows give the choice, the lurk-typing switch and the token, and expect the handle, the display
// markup, a notice and a tooltip. The tooltip is an optional, in which unset and set-but-empty are
// different results: the lurk and site group rows leave it unset, the chat window rows set it.
void TestChatWindows::resolveChoice_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("lurkTyping");
    QTest::addColumn<QString>("token");
    QTest::addColumn<WindowHandle>("handle");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<std::optional<QString>>("toolTip");

    const QString red = QStringLiteral("<font color='red';>星梭打字网</font>");
    QTest::newRow("lurk") << QStringLiteral("潜水") << false << QString() << WindowHandle(0)
                          << QStringLiteral("星梭潜水中……") << QString() << std::optional<QString>();
    QTest::newRow("site group, logged out") << QStringLiteral("星梭打字网") << false << QString() << WindowHandle(0)
                                            << red << QStringLiteral("请先登录") << std::optional<QString>();
    QTest::newRow("site group, logged in")
        << QStringLiteral("星梭打字网") << false << QStringLiteral("t0ken") << WindowHandle(0) << red
        << QStringLiteral("如果您已授权登录过星梭畅聊网，跟打结果会发送到该群哦！") << std::optional<QString>();
    // Lurk typing changes the markup from a plain span to blue and fills the tooltip; the handle
    // is found in both cases.
    QTest::newRow("chat window") << QStringLiteral("打字群") << false << QString() << WindowHandle(5)
                                 << QStringLiteral("<span>打字群</span>") << QString()
                                 << std::optional<QString>(QString());
    QTest::newRow("chat window, lurk typing") << QStringLiteral("打字群") << true << QString() << WindowHandle(5)
                                              << QStringLiteral("<font color='blue';>打字群</font>") << QString()
                                              << std::optional<QString>(QStringLiteral("潜水中"));
    // Titles belong to other windows and go into rich text, so angle brackets and ampersands have
    // to be escaped; otherwise the title's own tags would be read as markup.
    QTest::newRow("title with markup") << QStringLiteral("<b>群&友</b>") << false << QString() << WindowHandle(6)
                                       << QStringLiteral("<span>&lt;b&gt;群&amp;友&lt;/b&gt;</span>") << QString()
                                       << std::optional<QString>(QString());
    QTest::newRow("title with markup, lurk typing")
        << QStringLiteral("<b>群&友</b>") << true << QString() << WindowHandle(6)
        << QStringLiteral("<font color='blue';>&lt;b&gt;群&amp;友&lt;/b&gt;</font>") << QString()
        << std::optional<QString>(QStringLiteral("潜水中"));
}

void TestChatWindows::resolveChoice()
{
    QFETCH(QString, chosen);
    QFETCH(bool, lurkTyping);
    QFETCH(QString, token);
    QFETCH(WindowHandle, handle);
    QFETCH(QString, display);
    QFETCH(QString, notice);
    QFETCH(std::optional<QString>, toolTip);

    RecordingWindowServices services;
    services.windows = { window(5, QStringLiteral("打字群")), window(6, QStringLiteral("<b>群&友</b>")) };
    // The Latin filter is off because the title with markup holds the letter b, which would keep
    // its window from being found.
    ChatSettings settings = filters(false, true, true);
    settings.Gdqs = lurkTyping;
    settings.Token = token;
    ChatWindowState state;
    state.chatWindowTitle = chosen;
    // Starts at the handle of the first window, so the rows that expect 0 prove that it is cleared
    // and not merely left unset. The markup rows have to move it to 6.
    state.chatWindowHandle = 5;
    const ChatWindows::GroupResolution r = ChatWindows::resolveChoice(state, services, settings);
    QCOMPARE(state.chatWindowHandle, handle);
    QCOMPARE(state.groupDisplayText, display);
    QCOMPARE(r.standingNotice, notice);
    QCOMPARE(r.sourceToolTip, toolTip);
    QVERIFY(services.steps.isEmpty());
}

void TestChatWindows::resolveChoiceLetsGoOfAGoneWindow()
{
    // The chosen group's window closed; the handle found for it last time must not stay, or the
    // next post would go to whatever that handle is now.
    RecordingWindowServices services;
    services.windows = { window(5, QStringLiteral("群乙")) };
    ChatWindowState state;
    state.chatWindowTitle = QStringLiteral("群甲");
    state.chatWindowHandle = 4;
    // The scan inside offers the one live window, whose title is not the chosen one, so the handle
    // ends at 0 and not at the old 4.
    ChatWindows::resolveChoice(state, services, ChatSettings());
    QCOMPARE(state.chatWindowHandle, WindowHandle(0));
    QCOMPARE(state.chatWindowTitles, QStringList { QStringLiteral("群乙") });
}

// Two values of Gdhq ask for loading: load text and load competition text. The choice counts for
// chats and the site group alike, and lurking overrides it.
void TestChatWindows::loadsAfterChoice_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("loads");
    QTest::newRow("chat, load text") << QStringLiteral("打字群") << QStringLiteral("载入文本") << true;
    QTest::newRow("chat, load competition text") << QStringLiteral("打字群") << QStringLiteral("载入赛文") << true;
    QTest::newRow("chat, nothing") << QStringLiteral("打字群") << QStringLiteral("无") << false;
    QTest::newRow("site group, load text") << QStringLiteral("星梭打字网") << QStringLiteral("载入文本") << true;
    QTest::newRow("lurk never loads") << QStringLiteral("潜水") << QStringLiteral("载入文本") << false;
}

void TestChatWindows::loadsAfterChoice()
{
    QFETCH(QString, group);
    QFETCH(QString, after);
    QFETCH(bool, loads);
    ChatSettings settings;
    settings.Gdhq = after;
    QCOMPARE(ChatWindows::loadsAfterChoice(group, settings), loads);
}

// In Qt menu texts a single '&' marks the next character as the shortcut and is not shown, while
// '&&' shows one. Each ampersand is doubled by itself, so two become four.
void TestChatWindows::menuLabelDoublesAmpersands_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::newRow("plain") << QStringLiteral("打字群") << QStringLiteral("打字群");
    QTest::newRow("one ampersand") << QStringLiteral("群&友") << QStringLiteral("群&&友");
    QTest::newRow("two ampersands") << QStringLiteral("&&") << QStringLiteral("&&&&");
    QTest::newRow("at the end") << QStringLiteral("群&") << QStringLiteral("群&&");
}

void TestChatWindows::menuLabelDoublesAmpersands()
{
    QFETCH(QString, title);
    QFETCH(QString, label);
    QCOMPARE(ChatWindows::menuLabel(title), label);
}

// Guards the format shared by groupMessage() and parseSegmentHeader(): title, content and the
// dashed last line with the segment name and the characters left. If either side changed alone, a
// posted segment could not be read back.
void TestChatWindows::groupMessageIsReadBackAsItsSegment()
{
    const QString message
        = ChatWindows::groupMessage(QStringLiteral("标题"), QStringLiteral("内容"), QStringLiteral("第3段"), 1200);
    QCOMPARE(message, QStringLiteral("标题\n内容\n-----第3段-余1200字"));
    const SegmentHeader header = parseSegmentHeader(message);
    QVERIFY(header.ok);
    QCOMPARE(header.number, 3);
    QCOMPARE(header.title, QStringLiteral("标题"));
    QCOMPARE(header.content, QStringLiteral("内容"));
}

// Two rules refuse a share. A service text is refused for segments 100000 and 100005 but not
// 100001, while a local text with 100000 passes. Segment 999 is refused only if the current group
// is the configured raw-text group.
void TestChatWindows::shareRefused_data()
{
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("rawGroup");
    QTest::addColumn<bool>("refused");
    const QString raw = QStringLiteral("12345");
    QTest::newRow("service text, 100000") << true << 100000 << QString() << raw << true;
    QTest::newRow("service text, 100005") << true << 100005 << QString() << raw << true;
    QTest::newRow("service text, 100001") << true << 100001 << QString() << raw << false;
    QTest::newRow("local text, 100000") << false << 100000 << QString() << raw << false;
    QTest::newRow("999 in the raw-text group") << false << 999 << raw << raw << true;
    QTest::newRow("999 in another group") << false << 999 << QStringLiteral("54321") << raw << false;
    QTest::newRow("998 in the raw-text group") << false << 998 << raw << raw << false;
    // Both groups are empty and therefore equal; this must not count as being in the raw-text
    // group.
    QTest::newRow("999 without any group configured") << false << 999 << QString() << QString() << false;
    QTest::newRow("a segment of a sending") << false << 3 << raw << raw << false;
}

void TestChatWindows::shareRefused()
{
    QFETCH(bool, systemText);
    QFETCH(int, segment);
    QFETCH(QString, group);
    QFETCH(QString, rawGroup);
    QFETCH(bool, refused);
    QCOMPARE(ChatWindows::shareRefused(systemText, segment, group, rawGroup), refused);
}

// A result is held back in two cases: solo practice during a sending, where both flags are needed,
// and a wrong character while Gdcz is on. One wrong character with Gdcz off is still posted.
void TestChatWindows::autoPostAllowed_data()
{
    QTest::addColumn<bool>("sending");
    QTest::addColumn<bool>("solo");
    QTest::addColumn<bool>("noWrong");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain result") << false << false << true << 0 << true;
    QTest::newRow("solo practice while sending") << true << true << false << 0 << false;
    QTest::newRow("solo practice, no sending") << false << true << false << 0 << true;
    QTest::newRow("sending, not solo") << true << false << false << 0 << true;
    QTest::newRow("one wrong character, Gdcz on") << false << false << true << 1 << false;
    QTest::newRow("one wrong character, Gdcz off") << false << false << false << 1 << true;
}

void TestChatWindows::autoPostAllowed()
{
    QFETCH(bool, sending);
    QFETCH(bool, solo);
    QFETCH(bool, noWrong);
    QFETCH(int, wrong);
    QFETCH(bool, allowed);
    ChatSettings settings;
    settings.Dl = solo;
    settings.Gdcz = noWrong;
    QCOMPARE(ChatWindows::autoPostAllowed(sending, wrong, settings), allowed);
}

// The numbers are the ways ChatDriver uses when loading: 0 for Tab and 1 for the mouse. The
// leading tab character is part of the entry's text; without it, or for other entries, the result
// is unset rather than 0.
void TestChatWindows::getWayOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("way");
    QTest::newRow("Tab") << QStringLiteral("\tTAB方式获取") << std::optional<int>(0);
    QTest::newRow("mouse") << QStringLiteral("\t鼠标方式获取") << std::optional<int>(1);
    QTest::newRow("without the tab") << QStringLiteral("TAB方式获取") << std::optional<int>();
    QTest::newRow("another entry") << QStringLiteral("载文") << std::optional<int>();
}

void TestChatWindows::getWayOf()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, way);
    QCOMPARE(ChatWindows::getWayOf(text), way);
}

// The numbers are read from the Deployment section alone; a missing key, another section or a
// missing file gives an empty group, not an error.
void TestChatWindows::deployGroups_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("official");
    QTest::addColumn<QString>("raw");
    QTest::newRow("both") << QByteArray("[Deployment]\nOfficialGroupNumber=10001\nRawTextGroupNumber=20002\n")
                          << QStringLiteral("10001") << QStringLiteral("20002");
    QTest::newRow("one missing") << QByteArray("[Deployment]\nOfficialGroupNumber=10001\n") << QStringLiteral("10001")
                                 << QString();
    QTest::newRow("other group") << QByteArray("[Other]\nOfficialGroupNumber=10001\n") << QString() << QString();
    QTest::newRow("no file") << QByteArray() << QString() << QString();
}

void TestChatWindows::deployGroups()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, official);
    QFETCH(QString, raw);
    TestFolder folder;
    if (!file.isEmpty())
        QVERIFY(folder.writeFile(DeployConfig::defaultPath(), file));
    const DeployGroups groups = DeployConfig::groups();
    QCOMPARE(groups.officialGroupNumber, official);
    QCOMPARE(groups.rawTextCompetitionGroup, raw);
}

void TestChatWindows::settingsComeFromTheirKeys()
{
    // Each key with a value of its own, none of them its default.
    myApp::Gdyw = false;
    myApp::Gdsz = false;
    myApp::Gdcd = false;
    myApp::Gdcdlim = 33;
    myApp::Gdqs = true;
    myApp::Gdyslim = 444;
    myApp::Gdjs = QStringLiteral("js");
    myApp::Gdzw = QStringLiteral("zw");
    myApp::Gdhq = QStringLiteral("hq");
    myApp::GetWay = 5;
    myApp::Gdcz = false;
    myApp::Dl = true;
    myApp::Token = QStringLiteral("token");
    // Taken before the globals are reset, so the comparisons below also prove that current()
    // copies the values.
    const ChatSettings s = ChatSettings::current();
    // Done before the comparisons, because a failing QCOMPARE returns at once and would leave the
    // changed globals to whatever runs next. The token is cleared by hand in addition.
    myApp::ResetConfigToDefaults();
    myApp::Token.clear();
    QCOMPARE(s.Gdyw, false);
    QCOMPARE(s.Gdsz, false);
    QCOMPARE(s.Gdcd, false);
    QCOMPARE(s.Gdcdlim, 33);
    QCOMPARE(s.Gdqs, true);
    QCOMPARE(s.Gdyslim, 444);
    QCOMPARE(s.Gdjs, QStringLiteral("js"));
    QCOMPARE(s.Gdzw, QStringLiteral("zw"));
    QCOMPARE(s.Gdhq, QStringLiteral("hq"));
    QCOMPARE(s.GetWay, 5);
    QCOMPARE(s.Gdcz, false);
    QCOMPARE(s.Dl, true);
    QCOMPARE(s.Token, QStringLiteral("token"));
}

// Runs with a QCoreApplication and no GUI. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChatWindows)
#include "tst_chatwindows.moc"
