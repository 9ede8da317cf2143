#include "app/core/myapp.h"
#include "app/core/settingstable.h"
#include "tests/support/testfolder.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

Q_DECLARE_METATYPE(ZeroRule)

// The settings table itself: what each row says about its key and its control in the settings
// dialog, so that the dialog, the file and the defaults can all walk it.
class TestSettingsTable : public QObject
{
    Q_OBJECT

private slots:
    void storeStartsWithEveryDefault();
    void keysAndControlsAreUnique();
    void keysPerPage_data();
    void keysPerPage();
    void controlKindFitsType();
    void defaultsLieWithinLimits();
    void comboItemsInOrder_data();
    void comboItemsInOrder();
    void zeroRules_data();
    void zeroRules();
    void zeroShownAsDefaultStillReadsAsZero();
    void rowOfAMember();
};

// Runs first, before any test has touched the store: the defaults that restoring puts back are
// the values the members start with.
void TestSettingsTable::storeStartsWithEveryDefault()
{
    QCOMPARE(SettingsTable::rows().size(), 171);
    for (const SettingRow &row : SettingsTable::rows())
        QVERIFY2(row.value() == row.defaultValue(), qPrintable(row.key));
}

void TestSettingsTable::keysAndControlsAreUnique()
{
    QSet<QString> keys;
    QSet<QString> controls;
    for (const SettingRow &row : SettingsTable::rows()) {
        QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
        keys.insert(row.key);
        if (!row.inDialog())
            continue;
        QVERIFY2(!controls.contains(row.control.object), qPrintable(row.control.object));
        controls.insert(row.control.object);
        // A control bears its key's name, in small letters except for camel-case keys.
        QCOMPARE(row.control.object.toLower(), row.key.toLower());
        QVERIFY2(!row.label.isEmpty(), qPrintable(row.key));
    }
    QCOMPARE(controls.size(), 86);
}

void TestSettingsTable::keysPerPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("jiben") << "jiben" << 18 << "ShuRuFa"
                           << "Yulanh";
    QTest::newRow("chengji") << "chengji" << 17 << "Sudu"
                             << "Peakvalue";
    QTest::newRow("kuaijie") << "kuaijie" << 20 << "Kjsz"
                             << "Kjsj";
    QTest::newRow("genda") << "genda" << 13 << "Gdyw"
                           << "Gdhq";
    QTest::newRow("sound") << "sound" << 6 << "Spd"
                           << "Bgm";
    QTest::newRow("gaoji") << "gaoji" << 12 << "ShiShi"
                           << "Jsms";
}

void TestSettingsTable::keysPerPage()
{
    QFETCH(QString, page);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QStringList keys;
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        if (row->control.page == page)
            keys << row->key;
    }
    QCOMPARE(keys.size(), count);
    QCOMPARE(keys.first(), first);
    QCOMPARE(keys.last(), last);
}

void TestSettingsTable::controlKindFitsType()
{
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        const char *key = qPrintable(row->key);
        const SettingLimits &limits = row->limits;
        const bool hasItems = !limits.items.isEmpty() || !limits.folder.isEmpty();
        switch (row->control.kind) {
        case ControlKind::Switch:
        case ControlKind::CheckBox:
            QVERIFY2(row->type == QMetaType::Bool, key);
            QVERIFY2(!limits.ranged && !hasItems, key);
            break;
        case ControlKind::LineEdit:
            QVERIFY2(row->type == QMetaType::QString, key);
            QVERIFY2(!limits.ranged && !hasItems, key);
            break;
        case ControlKind::SpinBox:
            QVERIFY2(row->type == QMetaType::Int, key);
            QVERIFY2(limits.ranged && limits.lowest <= limits.highest, key);
            break;
        case ControlKind::ComboByIndex:
            QVERIFY2(row->type == QMetaType::Int, key);
            QVERIFY2(!limits.items.isEmpty(), key);
            break;
        case ControlKind::ComboByText:
            QVERIFY2(row->type == QMetaType::QString, key);
            QVERIFY2(hasItems, key);
            break;
        case ControlKind::None:
            QFAIL(key);
        }
        if (row->control.stored != StoredForm::AsShown)
            QVERIFY2(row->control.kind == ControlKind::LineEdit, key);
        if (row->control.stored == StoredForm::KeySequence)
            QVERIFY2(row->control.page == QStringLiteral("kuaijie"), key);
    }
}

void TestSettingsTable::defaultsLieWithinLimits()
{
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        const char *key = qPrintable(row->key);
        const QVariant value = row->defaultValue();
        const SettingLimits &limits = row->limits;
        if (limits.ranged)
            QVERIFY2(value.toInt() >= limits.lowest && value.toInt() <= limits.highest, key);
        if (row->control.kind == ControlKind::ComboByIndex)
            QVERIFY2(value.toInt() >= 0 && value.toInt() < limits.items.size(), key);
        if (row->control.kind == ControlKind::ComboByText && !limits.items.isEmpty())
            QVERIFY2(limits.items.contains(value.toString()), key);
    }
}

void TestSettingsTable::comboItemsInOrder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("items");
    const QStringList afterChat
        = { QStringLiteral("激活跟打器"), QStringLiteral("最小化窗口"), QStringLiteral("不处理") };
    QTest::newRow("KongGe") << "KongGe"
                            << QStringList { QStringLiteral("空格右手键位"), QStringLiteral("空格左手键位"),
                                   QStringLiteral("不统计空格") };
    QTest::newRow("Gdzw") << "Gdzw" << afterChat;
    QTest::newRow("Gdjs") << "Gdjs" << afterChat;
    QTest::newRow("Gdhq") << "Gdhq"
                          << QStringList { QStringLiteral("不处理"), QStringLiteral("载入文本"),
                                 QStringLiteral("载入赛文") };
    QTest::newRow("Per") << "Per"
                         << QStringList { QStringLiteral("小丫"), QStringLiteral("小梭"), QStringLiteral("小小"),
                                QStringLiteral("小美") };
}

void TestSettingsTable::comboItemsInOrder()
{
    QFETCH(QString, key);
    QFETCH(QStringList, items);
    const SettingRow *row = SettingsTable::find(key);
    QVERIFY(row);
    QCOMPARE(row->limits.items, items);
}

void TestSettingsTable::zeroRules_data()
{
    QTest::addColumn<ZeroRule>("rule");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("reads as default") << ZeroRule::ReadsDefault
                                      << QStringList { QStringLiteral("Dheight"), QStringLiteral("Gheight"),
                                             QStringLiteral("Theight"), QStringLiteral("Fwzs"),
                                             QStringLiteral("SkinRotationTime") };
    QTest::newRow("shown as default") << ZeroRule::ShowsDefault
                                      << QStringList { QStringLiteral("Spd"), QStringLiteral("Pit"),
                                             QStringLiteral("Vol") };
}

void TestSettingsTable::zeroRules()
{
    QFETCH(ZeroRule, rule);
    QFETCH(QStringList, keys);
    QStringList found;
    for (const SettingRow &row : SettingsTable::rows()) {
        if (row.zero != rule)
            continue;
        found << row.key;
        QCOMPARE(row.type, int(QMetaType::Int));
        QVERIFY(row.defaultValue().toInt() != 0);
    }
    QCOMPARE(found, keys);
}

// Reading leaves a speech rate of 0 alone: only the settings dialog shows it as its default.
void TestSettingsTable::zeroShownAsDefaultStillReadsAsZero()
{
    TestFolder folder;
    folder.writeFile(QStringLiteral("CONFIG/settings.ini"), "[AppConfig]\nSpd=0\nPit=0\nVol=3\nDheight=0\n");
    myApp::ReadConfig();
    QCOMPARE(myApp::Spd, 0);
    QCOMPARE(myApp::Pit, 0);
    QCOMPARE(myApp::Vol, 3);
    QCOMPARE(myApp::Dheight, 6);
    myApp::ResetConfigToDefaults();
}

void TestSettingsTable::rowOfAMember()
{
    QCOMPARE(SettingsTable::rowOf(myApp::Fanye)->key, QStringLiteral("Fanye"));
    QCOMPARE(SettingsTable::rowOf(myApp::BianMa)->control.object, QStringLiteral("bianma"));
    QVERIFY(!SettingsTable::rowOf(myApp::Token));
    QVERIFY(!SettingsTable::find(QStringLiteral("LastUpdateVersion")));
}

QTEST_GUILESS_MAIN(TestSettingsTable)
#include "tst_settingstable.moc"
