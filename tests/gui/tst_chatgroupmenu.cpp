#include "features/chatgroupmenu.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

// The 换群 menu as the scans rebuild it, and which group each entry chooses.
class TestChatGroupMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entriesFollowTheFixedOnes();
    void aRebuildFreesTheEntriesOfTheScanBefore();
    void entriesChooseTheirGroups_data();
    void entriesChooseTheirGroups();

private:
    QWidget *m_owner = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_refresh = nullptr;
    QAction *m_lurk = nullptr;
    QAction *m_site = nullptr;
    std::unique_ptr<ChatGroupMenu> m_groups;
};

void TestChatGroupMenu::init()
{
    m_owner = new QWidget;
    m_menu = new QMenu(QStringLiteral("换群"), m_owner);
    m_refresh = new QAction(QStringLiteral("刷新"), m_owner);
    m_lurk = new QAction(QStringLiteral("潜水"), m_owner);
    m_site = new QAction(QStringLiteral("星梭打字网"), m_owner);
    m_groups = std::make_unique<ChatGroupMenu>(m_menu, m_refresh, m_lurk, m_site);
}

void TestChatGroupMenu::cleanup()
{
    m_groups.reset();
    delete m_owner;
}

void TestChatGroupMenu::entriesFollowTheFixedOnes()
{
    m_groups->rebuild({ QStringLiteral("打字群"), QStringLiteral("群&友"), QStringLiteral("<b>群</b>") });
    const QList<QAction *> actions = m_menu->actions();
    QCOMPARE(actions.size(), 7);
    QCOMPARE(actions.mid(0, 3), QList<QAction *>({ m_refresh, m_lurk, m_site }));
    QVERIFY(actions.at(3)->isSeparator());
    QCOMPARE(actions.at(4)->text(), QStringLiteral("打字群"));
    QCOMPARE(actions.at(5)->text(), QStringLiteral("群&&友"));
    // What the menu shows: the title as it is.
    QCOMPARE(actions.at(5)->iconText(), QStringLiteral("群&友"));
    QCOMPARE(actions.at(5)->data().toString(), QStringLiteral("群&友"));
    QCOMPARE(actions.at(6)->data().toString(), QStringLiteral("<b>群</b>"));
}

void TestChatGroupMenu::aRebuildFreesTheEntriesOfTheScanBefore()
{
    m_groups->rebuild({ QStringLiteral("群甲"), QStringLiteral("群乙") });
    const QPointer<QAction> old = m_menu->actions().at(4);
    m_groups->rebuild({ QStringLiteral("群丙") });
    QVERIFY(old.isNull());
    QCOMPARE(m_menu->actions().size(), 5);
    QCOMPARE(m_menu->actions().at(4)->data().toString(), QStringLiteral("群丙"));
    // The fixed entries are the main window's: kept, and in the menu once each.
    QCOMPARE(m_menu->actions().mid(0, 3), QList<QAction *>({ m_refresh, m_lurk, m_site }));
    m_groups->rebuild({});
    QCOMPARE(m_menu->actions().size(), 4);
}

void TestChatGroupMenu::entriesChooseTheirGroups_data()
{
    QTest::addColumn<int>("entry"); // position in the menu; -1 an action of another menu
    QTest::addColumn<bool>("chooses");
    QTest::addColumn<QString>("group");
    QTest::newRow("刷新 chooses nothing") << 0 << false << QString();
    QTest::newRow("lurk") << 1 << true << QStringLiteral("潜水");
    QTest::newRow("site group") << 2 << true << QStringLiteral("星梭打字网");
    QTest::newRow("separator") << 3 << false << QString();
    QTest::newRow("title with an ampersand") << 4 << true << QStringLiteral("群&友");
    QTest::newRow("a chat window titled 刷新") << 5 << true << QStringLiteral("刷新");
    QTest::newRow("an action of another menu") << -1 << false << QString();
}

void TestChatGroupMenu::entriesChooseTheirGroups()
{
    QFETCH(int, entry);
    QFETCH(bool, chooses);
    QFETCH(QString, group);
    m_groups->rebuild({ QStringLiteral("群&友"), QStringLiteral("刷新") });
    QAction other(QStringLiteral("群&友"));
    const QAction *action = entry < 0 ? &other : m_menu->actions().at(entry);
    const std::optional<QString> chosen = m_groups->groupOf(action);
    QCOMPARE(chosen.has_value(), chooses);
    if (chooses)
        QCOMPARE(*chosen, group);
}

QTEST_MAIN(TestChatGroupMenu)
#include "tst_chatgroupmenu.moc"
