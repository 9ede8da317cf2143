#include "app/core/myapp.h"
#include "app/shortcuttext.h"
#include "features/menus.h"
#include "features/shortcuts.h"
#include "mainwindow/frmmain.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

// The real window's menu bar, right-click menu and articles, the window shortcuts and the small
// slots of the help menu.
class TestMenus : public MainWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void barIsTheTree();
    void entriesRunTheirCommands();
    void getWayChecks_data();
    void getWayChecks();
    void savedModeCheckedAlone();
    void signInFollowsTheToken_data();
    void signInFollowsTheToken();
    void contextMenuSharesTheBarsEntries();
    void articles_data();
    void articles();
    void manyArticlesWithBlanksAndAmpersands();
    void sponsorAndDeviceCode();
    void shortcutsFromTheirSettings();
    void unreadableShortcutTexts_data();
    void unreadableShortcutTexts();
    void changedShortcutTakesEffectAtOnce();
    void oddSettingsStillGiveTheWholeBar();

private:
    // Runs the handlers of the given commands into `ran` instead of their features.
    void recordCommands(const QVector<Command> &commands, QVector<Command> *ran);
    QAction *actionOf(Command command) const { return context().commandActions.value(command); }
    QList<QMenu *> filledMenus() const
    {
        return { context().articleMenu, context().skinMenu, context().groupMenu, context().cloudMenu,
            context().mapMenu };
    }
    // The entries of a popup that `open` shows, read while it is open (null for a separator);
    // it is then closed.
    QList<QAction *> actionsOfPopup(const std::function<void()> &open);
};

namespace
{

// The menus that their features fill (skins, groups, cloud texts, maps, articles) are
// compared as menus, not entry by entry.
void compareWithTree(QWidget *widget, const QVector<MenuNode> &nodes, const QString &path, const QList<QMenu *> &filled)
{
    const QList<QAction *> actions = widget->actions();
    QCOMPARE(actions.size(), nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        const MenuNode &node = nodes.at(i);
        QAction *action = actions.at(i);
        const QString where = path + QLatin1Char('/') + node.text;
        QVERIFY2(node.kind == MenuNode::Separator || action->text() == node.text, qPrintable(where));
        QCOMPARE(action->isSeparator(), node.kind == MenuNode::Separator);
        QCOMPARE(action->menu() != nullptr, node.kind == MenuNode::Menu);
        QCOMPARE(action->isVisible(), node.visible);
        if (node.kind == MenuNode::Menu) {
            if (!filled.contains(action->menu()))
                compareWithTree(action->menu(), node.children, where, filled);
            continue;
        }
        QCOMPARE(action->isCheckable(), node.group != EntryGroup::None);
        if (node.group == EntryGroup::GetWay)
            QCOMPARE(action->isChecked(), node.checked);
    }
}

} // namespace

void TestMenus::init()
{
    makeWindow();
}

void TestMenus::cleanup()
{
    dropWindow();
}

void TestMenus::recordCommands(const QVector<Command> &commands, QVector<Command> *ran)
{
    for (const Command command : commands)
        context().commands().setHandler(command, [ran, command]() { ran->append(command); });
}

QList<QAction *> TestMenus::actionsOfPopup(const std::function<void()> &open)
{
    QList<QAction *> actions;
    QTimer::singleShot(50, [&actions]() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            // A separator belongs to the popup and goes with it: null stands for it.
            for (QAction *action : popup->actions())
                actions << (action->isSeparator() ? nullptr : action);
            popup->close();
        }
    });
    open();
    return actions;
}

void TestMenus::barIsTheTree()
{
    QMenuBar *bar = context().menuBar;
    QVERIFY(!bar->isNativeMenuBar());
    compareWithTree(bar, menuBarTree(MenuBarState::fromStore()), QString(), filledMenus());
    // The menus that other features fill are the bar's, at their places.
    auto *menus = m_fixture->feature<MenuFeature>();
    QCOMPARE(context().modeMenu, menus->barMenu(QStringLiteral("模式")));
    QCOMPARE(context().groupMenu, menus->barMenu(QStringLiteral("换群")));
    QCOMPARE(context().cloudMenu, menus->barMenu(QStringLiteral("云跟打")));
    QCOMPARE(context().mapMenu, menus->barMenu(QStringLiteral("地图")));
    QCOMPARE(context().skinMenu->menuAction(), menus->barMenu(QStringLiteral("功能"))->actions().at(0));
    QCOMPARE(context().articleMenu->menuAction(), menus->barMenu(QStringLiteral("发文"))->actions().at(9));
    QCOMPARE(context().modeActions.size(), 7);
    QCOMPARE(context().modeActions, context().modeMenu->actions());
}

void TestMenus::entriesRunTheirCommands()
{
    QVector<Command> all;
    for (const CommandInfo &info : CommandTable::all())
        all << info.command;
    QVector<Command> ran;
    recordCommands(all, &ran);
    int entries = 0;
    for (auto it = context().commandActions.cbegin(); it != context().commandActions.cend(); ++it) {
        ran.clear();
        it.value()->trigger();
        const QVector<Command> expected = it.key() == Command::Retype
            ? QVector<Command> { Command::Retype, Command::PressReset }
            : QVector<Command> { it.key() };
        QVERIFY2(ran == expected, qPrintable(CommandTable::info(it.key()).text));
        ++entries;
    }
    // Every entry of the bar and the three of the tray.
    QCOMPARE(entries, CommandTable::all().size() - 4);
}

void TestMenus::getWayChecks_data()
{
    QTest::addColumn<int>("getWay");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<bool>("mouse");
    QTest::newRow("0") << 0 << true << false;
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("7") << 7 << false << false;
}

void TestMenus::getWayChecks()
{
    QFETCH(int, getWay);
    QFETCH(bool, tab);
    QFETCH(bool, mouse);
    myApp::GetWay = getWay;
    m_fixture->recreate();
    QCOMPARE(actionOf(Command::GetWayTab)->isChecked(), tab);
    QCOMPARE(actionOf(Command::GetWayMouse)->isChecked(), mouse);
    // One way at a time.
    actionOf(Command::GetWayMouse)->trigger();
    actionOf(Command::GetWayTab)->trigger();
    QVERIFY(actionOf(Command::GetWayTab)->isChecked());
    QVERIFY(!actionOf(Command::GetWayMouse)->isChecked());
}

void TestMenus::savedModeCheckedAlone()
{
    myApp::Pattern = BlindMode;
    m_fixture->recreate();
    QVector<bool> checks;
    for (QAction *action : context().modeActions)
        checks << action->isChecked();
    QCOMPARE(checks, (QVector<bool> { false, false, true, false, false, false, false }));
    actionOf(Command::HellTyping)->trigger();
    QVERIFY(context().modeActions.at(HellMode)->isChecked());
    QVERIFY(!context().modeActions.at(BlindMode)->isChecked());
}

void TestMenus::signInFollowsTheToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QStringList>("lastTexts");
    QTest::addColumn<bool>("signShown");
    QTest::newRow("no token") << QString() << QStringList { QStringLiteral("登录"), QStringLiteral("注册") } << false;
    QTest::newRow("token") << QStringLiteral("t")
                           << QStringList { QStringLiteral("欢迎您，小梭"), QStringLiteral("退出") } << true;
}

void TestMenus::signInFollowsTheToken()
{
    QFETCH(QString, token);
    QFETCH(QStringList, lastTexts);
    QFETCH(bool, signShown);
    myApp::Token = token;
    myApp::CurrentUserName = QStringLiteral("小梭");
    m_fixture->recreate();
    myApp::Token.clear();
    myApp::CurrentUserName.clear();
    QList<QAction *> shown;
    for (QAction *action : context().menuBar->actions()) {
        if (action->isVisible())
            shown << action;
    }
    const QString last = shown.last()->text();
    if (signShown) {
        QCOMPARE(last, QStringLiteral("签到"));
        shown.removeLast();
    }
    QCOMPARE((QStringList { shown.at(shown.size() - 2)->text(), shown.last()->text() }), lastTexts);
}

void TestMenus::contextMenuSharesTheBarsEntries()
{
    const QList<QAction *> actions = actionsOfPopup([this]() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 200), window().mapToGlobal(QPoint(100, 200)));
        QApplication::sendEvent(&window(), &event);
    });
    const QList<QAction *> expected { actionOf(Command::ShowSetting), actionOf(Command::ShowFawen), nullptr,
        context().modeMenu->menuAction(), nullptr, actionOf(Command::Open), actionOf(Command::LoadClipboard),
        actionOf(Command::RemoveSpaces), nullptr, actionOf(Command::First500), actionOf(Command::Middle500),
        actionOf(Command::Last500), actionOf(Command::First1500) };
    QCOMPARE(actions.size(), expected.size());
    QCOMPARE(actions, expected);
    // Each right-click makes the menu anew; the shared entries stay with the bar.
    QVERIFY(!m_fixture->feature<MenuFeature>()->contextMenu);
    QVERIFY(actionOf(Command::ShowSetting)->parent() == &window());
    // A right-click on a pane reaches the window's menu as well.
    const QList<QAction *> fromPane = actionsOfPopup([this]() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), referencePane()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(referencePane()->viewport(), &event);
    });
    QCOMPARE(fromPane.size(), expected.size());
}

void TestMenus::articles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("b.txt and a.txt") << QStringList { QStringLiteral("b.txt"), QStringLiteral("a.txt") }
                                     << QStringList { QStringLiteral("a"), QStringLiteral("b") }
                                     << QStringList { QStringLiteral("a"), QStringLiteral("b") };
    QTest::newRow("A.TXT") << QStringList { QStringLiteral("A.TXT") } << QStringList { QStringLiteral("A") }
                           << QStringList { QStringLiteral("A") };
    QTest::newRow("x.txt.txt") << QStringList { QStringLiteral("x.txt.txt") } << QStringList { QStringLiteral("x.txt") }
                               << QStringList { QStringLiteral("x.txt") };
    // "&" marks no shortcut letter in the entry, and the title keeps it.
    QTest::newRow("ampersand") << QStringList { QStringLiteral("春 & 秋.txt") }
                               << QStringList { QStringLiteral("春 && 秋") }
                               << QStringList { QStringLiteral("春 & 秋") };
    QTest::newRow("no article folder") << QStringList() << QStringList() << QStringList();
}

void TestMenus::articles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, titles);
    for (const QString &file : files)
        QVERIFY(
            m_fixture->folder().writeFile(QStringLiteral("文章/") + file, QStringLiteral("内容%1").arg(file).toUtf8()));
    m_fixture->recreate(true);
    const QList<QAction *> actions = context().articleMenu->actions();
    QStringList texts;
    for (QAction *action : actions)
        texts << action->text();
    QCOMPARE(texts, entries);
    QCOMPARE(m_fixture->feature<MenuFeature>()->articleNames, titles);
    for (int i = 0; i < actions.size(); ++i) {
        // The entry opens the file it stands for, through the menu as a click does.
        emit context().articleMenu->triggered(actions.at(i));
        QCOMPARE(session().text.textTitle, titles.at(i));
        QCOMPARE(session().text.currentText, QStringLiteral("内容") + actions.at(i)->data().toString());
        QCOMPARE(session().sending.segmentLabel, QStringLiteral("第1段"));
    }
}

void TestMenus::manyArticlesWithBlanksAndAmpersands()
{
    for (int i = 0; i < 1000; ++i)
        QVERIFY(
            m_fixture->folder().writeFile(QStringLiteral("文章/篇 %1 & 章.txt").arg(i, 4, 10, QLatin1Char('0')), "x"));
    m_fixture->recreate(true);
    const QList<QAction *> actions = context().articleMenu->actions();
    QCOMPARE(actions.size(), 1000);
    QCOMPARE(actions.first()->text(), QStringLiteral("篇 0000 && 章"));
    QCOMPARE(actions.last()->data().toString(), QStringLiteral("篇 0999 & 章.txt"));
    emit context().articleMenu->triggered(actions.at(500));
    QCOMPARE(session().text.textTitle, QStringLiteral("篇 0500 & 章"));
}

void TestMenus::sponsorAndDeviceCode()
{
    QString shownTitle;
    QTimer::singleShot(50, [&shownTitle]() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *title = dialog->findChild<QLabel *>(QStringLiteral("lab_Title")))
            shownTitle = title->text();
        dialog->close();
    });
    QVERIFY(context().commands().run(Command::Sponsor));
    QCOMPARE(shownTitle, QStringLiteral("赞助软件（感谢支持！）"));
    // Gone once closed.
    QVERIFY(!QApplication::activeModalWidget());

    myApp::Uuid = QStringLiteral("{1234-abcd}");
    const QStringList boxes = answerMessageBoxes([this]() { context().commands().run(Command::DeviceCode); });
    QCOMPARE(boxes, QStringList { QStringLiteral("设备码已复制到剪切板！") });
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("{1234-abcd}"));
}

void TestMenus::shortcutsFromTheirSettings()
{
    int applied = 0;
    for (const CommandInfo &info : CommandTable::all()) {
        QAction *action = actionOf(info.command);
        if (info.hotKey) {
            QVERIFY(!action);
            continue;
        }
        if (!action)
            continue;
        QKeySequence expected;
        if (info.shortcut)
            expected = shortcutSequence(*info.shortcut);
        else if (!info.fixedShortcut.isEmpty())
            expected = QKeySequence(info.fixedShortcut);
        QVERIFY2(action->shortcut() == expected, qPrintable(info.text));
        applied += expected.isEmpty() ? 0 : 1;
    }
    // The defaults give every entry of the shortcut table a key, two of them fixed.
    QCOMPARE(applied, 21);
    QCOMPARE(actionOf(Command::ShowSetting)->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(actionOf(Command::SaveProgress)->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_S));
    QCOMPARE(actionOf(Command::Open)->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_O));
}

void TestMenus::unreadableShortcutTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("empty") << QString() << QKeySequence();
    QTest::newRow("CTRL+") << QStringLiteral("CTRL+") << QKeySequence();
    QTest::newRow("抱歉") << QStringLiteral("抱歉") << QKeySequence();
    QTest::newRow("small letters") << QStringLiteral("ctrl+k") << QKeySequence(Qt::CTRL + Qt::Key_K);
    QTest::newRow("Return") << QStringLiteral("Return") << QKeySequence(Qt::Key_Return);
}

void TestMenus::unreadableShortcutTexts()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    myApp::Kjcz = text;
    myApp::Kjsz = text;
    window().shortcutSlot();
    QCOMPARE(actionOf(Command::PhraseShuffle)->shortcut(), shortcut);
    QCOMPARE(actionOf(Command::ShowSetting)->shortcut(), shortcut);
    // The others keep theirs, the fixed ones too.
    QCOMPARE(actionOf(Command::Shuffle)->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_L));
    QCOMPARE(actionOf(Command::Open)->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_O));
}

void TestMenus::changedShortcutTakesEffectAtOnce()
{
    QVector<Command> ran;
    recordCommands({ Command::Shuffle }, &ran);
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(ran.size(), 1);
    myApp::Kjlx = QStringLiteral("CTRL+K");
    window().shortcutSlot();
    QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(ran.size(), 1);
    QTest::keyClick(&window(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(ran.size(), 2);
}

void TestMenus::oddSettingsStillGiveTheWholeBar()
{
    myApp::Style = QStringLiteral("没有这个皮肤");
    myApp::GetWay = 7;
    myApp::StylePriorityFlag = true;
    myApp::SupportHighDpiScalingMode = 3;
    for (const CommandInfo &info : CommandTable::all()) {
        if (info.shortcut)
            QVERIFY(myApp::setSettingValue(QString(info.shortcutKey), QStringLiteral("抱歉")));
    }
    myApp::Kjlx = QStringLiteral("CTRL+");
    m_fixture->recreate(true);
    compareWithTree(context().menuBar, menuBarTree(MenuBarState::fromStore()), QString(), filledMenus());
    for (const CommandInfo &info : CommandTable::all()) {
        if (QAction *action = actionOf(info.command))
            QVERIFY2(action->shortcut().isEmpty() == info.fixedShortcut.isEmpty(), qPrintable(info.text));
    }
    QCOMPARE(actionOf(Command::StylePriority)->text(), QStringLiteral("开启系统优先"));
    QCOMPARE(actionOf(Command::HighDpiScaling)->text(), QStringLiteral("开启高分屏优化"));
}

XS_WINDOW_TEST_MAIN(TestMenus)

#include "tst_menus.moc"
