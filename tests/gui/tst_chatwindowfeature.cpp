#include "app/core/deployconfig.h"
#include "app/core/myapp.h"
#include "features/chatwindowfeature.h"
#include "mainwindow/frmmain.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/recordingwindowservices.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

// The chat groups in the real main window: the 换群 menu and its choices, posting the result and
// the shared segment, loading a chat's text, the get-way and official-group entries, and what
// stands in for the web service's groups. The chat windows are made up (recorded window
// services); the pauses between the steps are written down instead of waited for.
class TestChatWindowFeature : public MainWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theGroupMenuOffersTheScannedChats();
    void choosingFromTheMenu_data();
    void choosingFromTheMenu();
    void changeGroupTakesTheNextTitle();
    void aGroupWhoseWindowHasGoneDrivesNoWindow();
    void postingTheResult_data();
    void postingTheResult();
    void sharingTheSegment_data();
    void sharingTheSegment();
    void loadingFromTheChat_data();
    void loadingFromTheChat();
    void loadingFromTheServiceGroups_data();
    void loadingFromTheServiceGroups();
    void theSiteGroupTakesTheResult();
    void takingTheClipboard_data();
    void takingTheClipboard();
    void getWayIsStoredAndChecked();
    void deploymentGroups();

private:
    ChatWindowFeature *feature() const { return m_fixture->feature<ChatWindowFeature>(); }
    // Made-up windows: the program's own (1) and the chats 打字群 (7), 练习群 (8) and Typing (9).
    void useMadeUpWindows();
    // The 换群 menu as the menus make it.
    void useStandInMenu();
    QAction *groupEntry(const QString &text) const;
    void choose(const QString &group);
    bool posted() const { return m_services->steps.contains(QStringLiteral("key down 83")); }
    bool copied() const { return m_services->steps.contains(QStringLiteral("key down 67")); }
    QString title() const { return window().ui->lab_Title->text(); }
    QString sourceLabel() const { return context().statusLabels.source->text(); }

    RecordingWindowServices *m_services = nullptr; // the feature's
    QMenu *m_menu = nullptr;
    QString m_copiedText; // what the chat puts on the clipboard at Ctrl+C
};

namespace
{
const QString chatTitle = QStringLiteral("打字群");
const QString transcript = QStringLiteral("群友 12:00\n标题\n内容\n-----第3段-余1200字");
const QString resultLine = QStringLiteral("第1段 速度88.88 击键5.55 码长2.22 校检:1a2b3c 星梭跟打器v1.82");

QString notice(const QString &text)
{
    return QStringLiteral("[<font color='red';>%1</font>]").arg(text);
}
} // namespace

void TestChatWindowFeature::init()
{
    makeWindow();
    myApp::Token.clear(); // the account record is no setting: not reset with them
    myApp::Gdhq = QStringLiteral("不处理");
    myApp::Gdjs = QString();
    myApp::Gdzw = QString();
    useMadeUpWindows();
    useStandInMenu();
    QApplication::clipboard()->setText(QStringLiteral("载文前"));
}

void TestChatWindowFeature::cleanup()
{
    m_services = nullptr;
    m_menu = nullptr;
    dropWindow();
}

void TestChatWindowFeature::useMadeUpWindows()
{
    auto services = std::make_unique<RecordingWindowServices>();
    m_services = services.get();
    auto window = [](WindowHandle handle, const QString &title) {
        RecordingWindowServices::Window w;
        w.handle = handle;
        w.title = title;
        w.frame = QRect(100, 50, 400, 300);
        w.client = QRect(0, 0, 381, 271);
        return w;
    };
    m_services->windows = { window(1, ChatWindows::ownWindowTitle()), window(7, chatTitle),
        window(8, QStringLiteral("练习群")), window(9, QStringLiteral("Typing")) };
    m_services->active = 1;
    m_services->afterStep = [this](const QString &step) {
        if (step == QStringLiteral("key down 67") && !m_copiedText.isNull())
            QApplication::clipboard()->setText(m_copiedText);
    };
    RecordingWindowServices *recorder = m_services;
    feature()->useWindowServices(
        std::move(services), [recorder](int ms) { recorder->record(QStringLiteral("wait %1").arg(ms)); });
}

void TestChatWindowFeature::useStandInMenu()
{
    m_menu = new QMenu(QStringLiteral("换群"), &window());
    QAction *refresh = m_menu->addAction(QStringLiteral("刷新"));
    connect(refresh, &QAction::triggered, this, [this] { context().commands().run(Command::RefreshChatWindows); });
    context().commandActions.insert(Command::RefreshChatWindows, refresh);
    m_menu->addAction(QStringLiteral("潜水"));
    m_menu->addAction(QStringLiteral("星梭打字网"));
    context().groupMenu = m_menu;
    feature()->useGroupMenu();
}

QAction *TestChatWindowFeature::groupEntry(const QString &text) const
{
    for (QAction *action : m_menu->actions()) {
        if (action->iconText() == text)
            return action;
    }
    return nullptr;
}

void TestChatWindowFeature::choose(const QString &group)
{
    QVERIFY(context().commands().run(Command::RefreshChatWindows));
    QAction *entry = groupEntry(group);
    QVERIFY2(entry, qPrintable(group));
    m_services->steps.clear();
    entry->trigger();
}

void TestChatWindowFeature::theGroupMenuOffersTheScannedChats()
{
    m_services->windows.append(m_services->windows.at(1)); // 打字群 twice: one entry
    m_services->windows.last().handle = 10;
    m_services->windows.append(RecordingWindowServices::Window());
    m_services->windows.last().handle = 11;
    m_services->windows.last().title = QStringLiteral("群&友");
    QVERIFY(context().commands().run(Command::RefreshChatWindows));
    QStringList entries;
    for (QAction *action : m_menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("---") : action->iconText());
    QCOMPARE(entries,
        QStringList({ QStringLiteral("刷新"), QStringLiteral("潜水"), QStringLiteral("星梭打字网"),
            QStringLiteral("---"), chatTitle, QStringLiteral("练习群"), QStringLiteral("群&友") }));
    QCOMPARE(feature()->state.ownWindowHandle, WindowHandle(1));

    // 刷新 has rescanned; it chooses nothing.
    groupEntry(QStringLiteral("刷新"))->trigger();
    QCOMPARE(feature()->state.chatWindowTitle, QString());
    // A title entry chooses its title as it is, and the last window of that title.
    groupEntry(QStringLiteral("群&友"))->trigger();
    QCOMPARE(feature()->state.chatWindowTitle, QStringLiteral("群&友"));
    groupEntry(chatTitle)->trigger();
    QCOMPARE(feature()->state.chatWindowHandle, WindowHandle(10));
    QCOMPARE(sourceLabel(), QStringLiteral("QQ群: <span>打字群</span>"));
}

void TestChatWindowFeature::choosingFromTheMenu_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("lurk"); // Gdqs
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("gdhq");
    QTest::addColumn<WindowHandle>("handle");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("standingNotice");
    QTest::addColumn<bool>("loads");
    const QString none;
    QTest::newRow("a chat") << chatTitle << false << none << QStringLiteral("不处理") << WindowHandle(7)
                            << QStringLiteral("QQ群: <span>打字群</span>") << none << none << false;
    QTest::newRow("a chat, typing without posting")
        << chatTitle << true << none << QStringLiteral("不处理") << WindowHandle(7)
        << QStringLiteral("QQ群: <font color='blue';>打字群</font>") << QStringLiteral("潜水中") << none << false;
    QTest::newRow("a chat, its text loaded at once")
        << chatTitle << false << none << QStringLiteral("载入文本") << WindowHandle(7)
        << QStringLiteral("QQ群: <span>打字群</span>") << none << QStringLiteral("载文中……") << true;
    QTest::newRow("a chat, its competition text loaded at once")
        << chatTitle << false << none << QStringLiteral("载入赛文") << WindowHandle(7)
        << QStringLiteral("QQ群: <span>打字群</span>") << none << QStringLiteral("载文中……") << true;
    QTest::newRow("lurking loads nothing")
        << QStringLiteral("潜水") << false << none << QStringLiteral("载入文本") << WindowHandle(0)
        << QStringLiteral("星梭潜水中……") << none << none << false;
    QTest::newRow("the site group, not logged in")
        << QStringLiteral("星梭打字网") << false << none << QStringLiteral("不处理") << WindowHandle(0)
        << QStringLiteral("QQ群: <font color='red';>星梭打字网</font>") << none << QStringLiteral("请先登录") << false;
    QTest::newRow("the site group, logged in")
        << QStringLiteral("星梭打字网") << false << QStringLiteral("token") << QStringLiteral("不处理")
        << WindowHandle(0) << QStringLiteral("QQ群: <font color='red';>星梭打字网</font>") << none
        << QStringLiteral("如果您已授权登录过星梭畅聊网，跟打结果会发送到该群哦！") << false;
}

void TestChatWindowFeature::choosingFromTheMenu()
{
    QFETCH(QString, group);
    QFETCH(bool, lurk);
    QFETCH(QString, token);
    QFETCH(QString, gdhq);
    QFETCH(WindowHandle, handle);
    QFETCH(QString, source);
    QFETCH(QString, toolTip);
    QFETCH(QString, standingNotice);
    QFETCH(bool, loads);
    myApp::Gdqs = lurk;
    myApp::Token = token;
    myApp::Gdhq = gdhq;
    // A cloud group chosen before is let go by any choice here.
    session().origin.cloudGroupName = QStringLiteral("云群");
    session().origin.currentGroupNumber = QStringLiteral("12345");
    context().statusLabels.source->setToolTip(QStringLiteral("旧的"));
    m_copiedText = transcript;
    choose(group);
    QCOMPARE(feature()->state.chatWindowTitle, group);
    QCOMPARE(feature()->state.chatWindowHandle, handle);
    QCOMPARE(session().origin.cloudGroupName, QString());
    QCOMPARE(session().origin.currentGroupNumber, QString());
    QCOMPARE(sourceLabel(), source);
    if (handle != 0)
        QCOMPARE(context().statusLabels.source->toolTip(), toolTip);
    QCOMPARE(copied(), loads);
    if (loads)
        QCOMPARE(session().text.segmentNumber, 3);
    else if (!standingNotice.isEmpty())
        QVERIFY2(title().endsWith(notice(standingNotice)), qPrintable(title()));
}

void TestChatWindowFeature::changeGroupTakesTheNextTitle()
{
    m_services->windows[3].title = QStringLiteral("第三群");
    feature()->state.groupIndex = 2;
    QVERIFY(context().commands().run(Command::ChangeGroup));
    QCOMPARE(feature()->state.chatWindowTitles,
        QStringList({ chatTitle, QStringLiteral("练习群"), QStringLiteral("第三群") }));
    QCOMPARE(feature()->state.chatWindowTitle, chatTitle);
    QCOMPARE(feature()->state.chatWindowHandle, WindowHandle(7));
    QCOMPARE(sourceLabel(), QStringLiteral("QQ群: <span>打字群</span>"));
    QVERIFY(context().commands().run(Command::ChangeGroup));
    QCOMPARE(feature()->state.chatWindowTitle, QStringLiteral("练习群"));
    // No chat at all: the choice stays as it was.
    m_services->windows.resize(1);
    QVERIFY(context().commands().run(Command::ChangeGroup));
    QCOMPARE(feature()->state.chatWindowTitle, QStringLiteral("练习群"));
    QCOMPARE(feature()->state.groupIndex, 1);
}

void TestChatWindowFeature::aGroupWhoseWindowHasGoneDrivesNoWindow()
{
    choose(chatTitle);
    m_services->remove(7);
    // A window of the group chosen next takes the old handle's place only when found again.
    window().getHwnd();
    QCOMPARE(feature()->state.chatWindowHandle, WindowHandle(0));
    QApplication::clipboard()->setText(resultLine);
    m_services->steps.clear();
    QVERIFY(context().commands().run(Command::SendResult));
    QCOMPARE(m_services->steps, QStringList());
}

void TestChatWindowFeature::postingTheResult_data()
{
    QTest::addColumn<bool>("bySendResult"); // 发送成绩; otherwise the post after a text
    QTest::addColumn<int>("wrongCount");
    QTest::addColumn<bool>("gdcz");
    QTest::addColumn<bool>("solo");
    QTest::addColumn<bool>("sendingRuns");
    QTest::addColumn<bool>("posted");
    QTest::newRow("after a text") << false << 0 << true << false << false << true;
    QTest::newRow("after a text with a wrong character") << false << 1 << true << false << false << false;
    QTest::newRow("after a text with a wrong character, allowed") << false << 1 << false << false << false << true;
    QTest::newRow("after a text in solo practice, no sending") << false << 0 << true << true << false << true;
    QTest::newRow("after a text in solo practice, sending") << false << 0 << true << true << true << false;
    QTest::newRow("after a segment of a sending") << false << 0 << true << false << true << true;
    QTest::newRow("发送成绩 with a wrong character") << true << 1 << true << false << false << true;
    QTest::newRow("发送成绩 in solo practice, sending") << true << 0 << true << true << true << true;
}

void TestChatWindowFeature::postingTheResult()
{
    QFETCH(bool, bySendResult);
    QFETCH(int, wrongCount);
    QFETCH(bool, gdcz);
    QFETCH(bool, solo);
    QFETCH(bool, sendingRuns);
    QFETCH(bool, posted);
    myApp::Gdcz = gdcz;
    myApp::Dl = solo;
    myApp::Gdjs = QStringLiteral("激活跟打器");
    choose(chatTitle);
    session().progress.wrongCount = wrongCount;
    session().sending.sendingStopped = !sendingRuns;
    session().resultBody = resultLine;
    QApplication::clipboard()->setText(resultLine);
    if (bySendResult) {
        QApplication::clipboard()->setText(QStringLiteral("别的"));
        QVERIFY(context().commands().run(Command::SendResult));
        QCOMPARE(QApplication::clipboard()->text(), resultLine);
    } else {
        context().sendResultToGroupChecked();
    }
    QCOMPARE(this->posted(), posted);
    if (posted) {
        // Pasted, sent and the program in front again, with the chat found again.
        QCOMPARE(m_services->steps.mid(0, 3),
            QStringList({ QStringLiteral("show 7"), QStringLiteral("activate 7"), QStringLiteral("wait 50") }));
        QVERIFY(m_services->steps.contains(QStringLiteral("wait 350")));
        QCOMPARE(m_services->steps.mid(m_services->steps.size() - 3),
            QStringList({ QStringLiteral("show 1"), QStringLiteral("activate 1"), QStringLiteral("wait 50") }));
        QCOMPARE(feature()->state.chatWindowHandle, WindowHandle(7));
    }
}

void TestChatWindowFeature::sharingTheSegment_data()
{
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("cloudGroup");
    QTest::addColumn<bool>("solo");
    QTest::addColumn<bool>("unlessSolo"); // the sending's share; otherwise 分享发文
    QTest::addColumn<bool>("shared");
    QTest::newRow("分享发文") << false << 3 << QString() << false << false << true;
    QTest::newRow("分享发文 in solo practice") << false << 3 << QString() << true << false << true;
    QTest::newRow("the sending's share") << false << 3 << QString() << false << true << true;
    QTest::newRow("the sending's share in solo practice") << false << 3 << QString() << true << true << false;
    QTest::newRow("a tournament text of the service") << true << 100000 << QString() << false << false << false;
    QTest::newRow("the master competition") << true << 100005 << QString() << false << false << false;
    QTest::newRow("a local text numbered as a tournament") << false << 100000 << QString() << false << false << true;
    QTest::newRow("segment 999 of the raw-text group")
        << false << 999 << QStringLiteral("88888") << false << false << false;
    QTest::newRow("segment 999 of another group") << false << 999 << QStringLiteral("77777") << false << false << true;
}

void TestChatWindowFeature::sharingTheSegment()
{
    QFETCH(bool, systemText);
    QFETCH(int, segment);
    QFETCH(QString, cloudGroup);
    QFETCH(bool, solo);
    QFETCH(bool, unlessSolo);
    QFETCH(bool, shared);
    myApp::Dl = solo;
    choose(chatTitle);
    session().origin.rawTextCompetitionGroup = QStringLiteral("88888");
    session().origin.currentGroupNumber = cloudGroup;
    window().loadText(segment, QStringLiteral("标题"), QStringLiteral("内容"));
    session().text.systemText = systemText;
    // 2000 characters to send, 800 of them sent; one outside the basic plane, still to come,
    // counts once.
    SendingState &sending = session().sending;
    sending.sendText = QString(1999, QChar(u'字')) + QString::fromUcs4(U"𠀀");
    sending.sentText = QString(800, QChar(u'字'));
    sending.segmentLabel = QStringLiteral("第3段");
    m_services->steps.clear();
    QApplication::clipboard()->setText(QStringLiteral("之前"));
    if (unlessSolo)
        context().shareSegmentUnlessSolo();
    else
        QVERIFY(context().commands().run(Command::ShareSegment));
    QCOMPARE(posted(), shared);
    if (shared) {
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("标题\n内容\n-----第3段-余1200字"));
    } else {
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("之前"));
        QCOMPARE(title().endsWith(notice(QStringLiteral("生稿赛禁止分享发文"))), !(solo && unlessSolo));
    }
}

void TestChatWindowFeature::loadingFromTheChat_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("conversation");
    QTest::addColumn<QString>("afterwards"); // Gdzw
    QTest::addColumn<QString>("lastStep");
    QTest::newRow("by Tab") << 0 << transcript << QStringLiteral("激活跟打器") << QStringLiteral("wait 50");
    QTest::newRow("by the mouse") << 1 << transcript << QStringLiteral("最小化窗口") << QStringLiteral("minimize 7");
    QTest::newRow("nothing to load") << 0 << QStringLiteral("今天没有文") << QString() << QStringLiteral("wait 50");
}

void TestChatWindowFeature::loadingFromTheChat()
{
    QFETCH(int, way);
    QFETCH(QString, conversation);
    QFETCH(QString, afterwards);
    QFETCH(QString, lastStep);
    myApp::GetWay = way;
    myApp::Gdzw = afterwards;
    choose(chatTitle);
    setText(QStringLiteral("之前的文"));
    m_copiedText = conversation;
    QVERIFY(context().commands().run(Command::LoadFromChat));
    const QStringList &steps = m_services->steps;
    QVERIFY(copied());
    QCOMPARE(steps.contains(QStringLiteral("key down 9")), way == 0);
    // The middle of the window: its left edge and top plus half the client's size.
    QCOMPARE(steps.contains(QStringLiteral("cursor 290,185")), way == 1);
    QCOMPARE(steps.last(), lastStep);
    if (conversation == transcript) {
        QCOMPARE(session().text.segmentNumber, 3);
        QCOMPARE(session().text.textTitle, QStringLiteral("标题"));
        QCOMPARE(session().text.currentText, QStringLiteral("内容"));
        QCOMPARE(session().sending.segmentLabel, QStringLiteral("第3段"));
        QCOMPARE(session().text.isGroupText, 1);
    } else {
        // No segment: the chat minimised, the user told how to go on, the text kept.
        QVERIFY(steps.contains(QStringLiteral("minimize 7")));
        QCOMPARE(session().text.currentText, QStringLiteral("之前的文"));
        // The notice stood for its time; the plain title is back.
        QCOMPARE(title(), QStringLiteral("星梭跟打器"));
    }
}

void TestChatWindowFeature::loadingFromTheServiceGroups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("provided"); // a feature of the web service takes the request
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("standingNotice");
    // The cloud texts say for themselves that they are loading.
    QTest::newRow("a cloud group") << QStringLiteral("云群") << true << QString() << QStringLiteral("cloud 1")
                                   << QStringLiteral("正在载文中，请稍后……");
    QTest::newRow("the site group") << QStringLiteral("星梭打字网") << true << QString() << QStringLiteral("site")
                                    << QStringLiteral("载文中……");
    QTest::newRow("a cloud group, no service, not logged in")
        << QStringLiteral("云群") << false << QString() << QString() << QStringLiteral("请先登录");
    QTest::newRow("the site group, no service, logged in")
        << QStringLiteral("星梭打字网") << false << QStringLiteral("token") << QString() << QStringLiteral("载文中……");
}

void TestChatWindowFeature::loadingFromTheServiceGroups()
{
    QFETCH(QString, group);
    QFETCH(bool, provided);
    QFETCH(QString, token);
    QFETCH(QString, request);
    QFETCH(QString, standingNotice);
    myApp::Token = token;
    QStringList requests;
    if (!provided) {
        // Without the web service's side of the groups: only the login test.
        disconnect(&context(), &MainWindowContext::cloudGroupTextRequested, nullptr, nullptr);
        disconnect(&context(), &MainWindowContext::webGroupTextRequested, nullptr, nullptr);
    } else {
        connect(&context(), &MainWindowContext::cloudGroupTextRequested, this,
            [&requests](int kind) { requests << QStringLiteral("cloud %1").arg(kind); });
        connect(&context(), &MainWindowContext::webGroupTextRequested, this,
            [&requests] { requests << QStringLiteral("site"); });
    }
    if (group == QStringLiteral("星梭打字网")) {
        choose(group);
    } else {
        choose(chatTitle);
        // Chosen in the 云跟打 menu after the chat.
        session().origin.currentGroupNumber = QStringLiteral("12345");
        session().origin.cloudGroupName = group;
    }
    m_services->steps.clear();
    QVERIFY(context().commands().run(Command::LoadFromChat));
    QCOMPARE(requests, request.isEmpty() ? QStringList() : QStringList { request });
    QCOMPARE(m_services->steps, QStringList());
    QVERIFY2(title().endsWith(notice(standingNotice)), qPrintable(title()));
    disconnect(&context(), nullptr, this, nullptr);
}

void TestChatWindowFeature::theSiteGroupTakesTheResult()
{
    choose(QStringLiteral("星梭打字网"));
    session().resultBody = resultLine;
    // The site group takes the result through the web service's uploads (which test the login
    // themselves), never through a chat window.
    QSignalSpy requests(&context(), &MainWindowContext::webGroupSendRequested);
    QVERIFY(context().commands().run(Command::SendResult));
    QCOMPARE(requests.count(), 1);
    context().sendResultToGroupChecked();
    QCOMPARE(requests.count(), 2);
    QCOMPARE(m_services->steps, QStringList());
}

void TestChatWindowFeature::takingTheClipboard_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("a segment") << transcript << true;
    QTest::newRow("no header") << QStringLiteral("标题\n内容") << false;
    QTest::newRow("a header without content") << QStringLiteral("标题\n\n-----第3段-余0字") << false;
    QTest::newRow("empty") << QString() << false;
    QString megabyte;
    for (int i = 0; i < 1 << 17; ++i)
        megabyte += QStringLiteral("聊天记录没有段号\n");
    QTest::newRow("a megabyte without a header") << megabyte << false;
}

void TestChatWindowFeature::takingTheClipboard()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, loaded);
    choose(chatTitle);
    setText(QStringLiteral("之前的文"));
    QApplication::clipboard()->setText(clipboard);
    QVERIFY(context().commands().run(Command::LoadFromChatClipboard));
    QCOMPARE(session().text.currentText, loaded ? QStringLiteral("内容") : QStringLiteral("之前的文"));
    const QStringList expected = loaded
        ? QStringList { QStringLiteral("wait 50") }
        : QStringList { QStringLiteral("wait 200"), QStringLiteral("minimize 7"), QStringLiteral("wait 50") };
    QCOMPARE(m_services->steps, expected);
}

void TestChatWindowFeature::getWayIsStoredAndChecked()
{
    // The two entries as the menus make them, checked by the stored way.
    QAction tab(QStringLiteral("\tTAB方式获取"));
    QAction mouse(QStringLiteral("\t鼠标方式获取"));
    for (QAction *action : { &tab, &mouse })
        action->setCheckable(true);
    context().commandActions.insert(Command::GetWayTab, &tab);
    context().commandActions.insert(Command::GetWayMouse, &mouse);
    QVERIFY(context().commands().run(Command::GetWayMouse));
    QCOMPARE(myApp::GetWay, 1);
    QVERIFY(!tab.isChecked() && mouse.isChecked());
    QCOMPARE(QSettings(QStringLiteral("CONFIG/settings.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("AppConfig/GetWay"))
                 .toInt(),
        1);
    QVERIFY(context().commands().run(Command::GetWayTab));
    QCOMPARE(myApp::GetWay, 0);
    QVERIFY(tab.isChecked() && !mouse.isChecked());
    context().commandActions.remove(Command::GetWayTab);
    context().commandActions.remove(Command::GetWayMouse);
}

void TestChatWindowFeature::deploymentGroups()
{
    // Without a deployment file both are empty: the raw-text rule then names no group.
    QCOMPARE(session().origin.rawTextCompetitionGroup, QString());
    QSettings deploy(QStringLiteral("CONFIG/deploy.ini"), QSettings::IniFormat);
    deploy.setValue(QStringLiteral("Deployment/OfficialGroupNumber"), QStringLiteral("123456789"));
    deploy.setValue(QStringLiteral("Deployment/RawTextGroupNumber"), QStringLiteral("88888"));
    deploy.sync();
    m_fixture->recreate(true);
    useMadeUpWindows();
    QCOMPARE(session().origin.rawTextCompetitionGroup, QStringLiteral("88888"));
    const QStringList boxes
        = answerMessageBoxes([this] { QVERIFY(context().commands().run(Command::JoinOfficialGroup)); });
    QCOMPARE(boxes, QStringList { QStringLiteral("QQ群号已复制到剪切板！") });
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("123456789"));
}

XS_WINDOW_TEST_MAIN(TestChatWindowFeature)

#include "tst_chatwindowfeature.moc"
