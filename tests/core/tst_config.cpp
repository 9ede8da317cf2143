/*
 * Exercises the program's settings as they live in the static members of myApp and in
 * CONFIG/settings.ini. The tests change members directly or by key name through setSettingValue,
 * run ReadConfig or WriteConfig, and then check the members, a fresh QSettings or the raw bytes of
 * the file. The members are shared by the whole process, so they are put back to their defaults
 * before each test. Tests that touch the file first create a TestFolder, and the relative path
 * CONFIG/settings.ini then leads to the files written through it. The central distinction is
 * between no file, which keeps the defaults, and a file lacking a key, which mostly gives an empty
 * value.
 */
#include "app/core/myapp.h"
#include "tests/support/testfolder.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <utility>

// Settings store: defaults, reading rules and writing.
class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row. Without it, values
    // left by one test, such as the "2.1" put in LastUpdateVerion, would still be there for the
    // next.
    void init() { myApp::ResetConfigToDefaults(); }

    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that slot once
    // per row, so the two names must change together.
    void everyKeyHasItsDefault_data();
    void everyKeyHasItsDefault();
    void noFileKeepsDefaultsAndWritesNothing();
    void missingKeysReadAsEmptyExceptFour();
    void storedValues_data();
    void storedValues();
    void roundTripOfEveryKey();
    void writeKeepsUnknownKeysAndWritesAll();
    void chineseTextIsEscaped();
    void garbageFileDoesNotCrash_data();
    void garbageFileDoesNotCrash();
    void misspelledKeyIsTheStoredOne();
};

void TestConfig::everyKeyHasItsDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Expected values are held as text whatever the type of the setting, so one column serves
    // booleans, numbers and strings alike. A new default has to be entered in the form that
    // QVariant::toString() gives, except for doubles, which are compared as numbers.
    const std::pair<const char *, QString> rows[] = {
        { "ShuRuFa", QStringLiteral("") },
        { "ShuRuFa2", QStringLiteral("false") },
        { "Jpname", QStringLiteral("") },
        { "Openjp", QStringLiteral("false") },
        { "QianMing", QStringLiteral("") },
        { "QianMing2", QStringLiteral("false") },
        { "Czbj", QStringLiteral("false") },
        { "SymbolSelectRepeat", QStringLiteral("true") },
        { "BianMa", QStringLiteral("86.txt") },
        { "BianMa2", QStringLiteral("false") },
        { "Zdcm", QStringLiteral("false") },
        { "KongGe", QStringLiteral("0") },
        { "CuoZiSj", QStringLiteral("false") },
        { "Limitmz", QStringLiteral("60") },
        { "ManZiSj", QStringLiteral("false") },
        { "Fanye", QStringLiteral("500") },
        { "Yulanq", QStringLiteral("10") },
        { "Yulanh", QStringLiteral("10") },
        { "Sudu", QStringLiteral("true") },
        { "Jijian", QStringLiteral("true") },
        { "Machang", QStringLiteral("true") },
        { "Zishu", QStringLiteral("true") },
        { "Shijian", QStringLiteral("true") },
        { "Huigai", QStringLiteral("true") },
        { "Tuige", QStringLiteral("true") },
        { "Huiche", QStringLiteral("true") },
        { "Jianshu", QStringLiteral("true") },
        { "Xuanchong", QStringLiteral("true") },
        { "Jianzhun", QStringLiteral("true") },
        { "Jianfa", QStringLiteral("true") },
        { "Chongda", QStringLiteral("true") },
        { "Daci", QStringLiteral("true") },
        { "Cuozi", QStringLiteral("true") },
        { "TypingDetail", QStringLiteral("false") },
        { "Peakvalue", QStringLiteral("true") },
        { "Kjsz", QStringLiteral("F1") },
        { "Kjfw", QStringLiteral("F2") },
        { "Kjcd", QStringLiteral("F3") },
        { "Kjlx", QStringLiteral("CTRL+L") },
        { "Kjzt", QStringLiteral("Return") },
        { "Kjzj", QStringLiteral("F8") },
        { "Kjfx", QStringLiteral("CTRL+P") },
        { "Kjtz", QStringLiteral("CTRL+T") },
        { "Kjzd", QStringLiteral("F4") },
        { "Kjsd", QStringLiteral("CTRL+F4") },
        { "Kjhq", QStringLiteral("F5") },
        { "Kjcj", QStringLiteral("F9") },
        { "Kjlb", QStringLiteral("ALT+Q") },
        { "Kjjy", QStringLiteral("ALT+D") },
        { "Kjcf", QStringLiteral("CTRL+F") },
        { "Kjsh", QStringLiteral("F7") },
        { "Kjzw", QStringLiteral("ALT+E") },
        { "Kjcz", QStringLiteral("ALT+L") },
        { "Kjsw", QStringLiteral("SHIFT+F4") },
        { "Kjsj", QStringLiteral("CTRL+R") },
        { "Gdyw", QStringLiteral("true") },
        { "Gdsz", QStringLiteral("true") },
        { "Gdqs", QStringLiteral("false") },
        { "Gdcz", QStringLiteral("true") },
        { "Gdcdlim", QStringLiteral("20") },
        { "Gdcd", QStringLiteral("true") },
        { "Gdsdlim", QStringLiteral("200") },
        { "Gdsd", QStringLiteral("false") },
        { "Gdyslim", QStringLiteral("350") },
        { "Cypm", QStringLiteral("true") },
        { "Uploadcj", QStringLiteral("true") },
        { "Gdzw", QStringLiteral("激活跟打器") },
        { "Gdjs", QStringLiteral("激活跟打器") },
        { "Gdhq", QStringLiteral("载入赛文") },
        { "Spd", QStringLiteral("5") },
        { "Pit", QStringLiteral("5") },
        { "Vol", QStringLiteral("5") },
        { "PlayDelay", QStringLiteral("1") },
        { "Per", QStringLiteral("小梭") },
        { "Bgm", QStringLiteral("true") },
        { "ShiShi", QStringLiteral("true") },
        { "Quchu", QStringLiteral("true") },
        { "Tihuan", QStringLiteral("true") },
        { "Showcj", QStringLiteral("true") },
        { "BianSe", QStringLiteral("true") },
        { "TanChuang", QStringLiteral("false") },
        { "GbtanChuang", QStringLiteral("true") },
        { "Limit", QStringLiteral("false") },
        { "Limitsudu", QStringLiteral("200") },
        { "Fwjslx", QStringLiteral("false") },
        { "Jsmstime", QStringLiteral("300") },
        { "Jsms", QStringLiteral("false") },
        { "Opensrf", QStringLiteral("false") },
        { "Zchongfu", QStringLiteral("true") },
        { "Tishi", QStringLiteral("false") },
        { "Onlye", QStringLiteral("false") },
        { "Dingzi", QStringLiteral("true") },
        { "Fyxc", QStringLiteral("true") },
        { "Zdmc", QStringLiteral("4") },
        { "Dpmc", QStringLiteral("4") },
        { "Qpmc", QStringLiteral("4") },
        { "Hcaction", QStringLiteral("上屏英文") },
        { "Kgaction", QStringLiteral("清屏") },
        { "Position", QStringLiteral("跟随光标") },
        { "Hxnum", QStringLiteral("10") },
        { "Mabiao", QStringLiteral("五笔") },
        { "Style", QStringLiteral("silverywhite") },
        { "Font1", QStringLiteral("") },
        { "GetWay", QStringLiteral("0") },
        { "Pattern", QStringLiteral("0") },
        { "X", QStringLiteral("0") },
        { "Y", QStringLiteral("0") },
        { "Width", QStringLiteral("685") },
        { "Height", QStringLiteral("475") },
        { "Ztcd", QStringLiteral("#000000") },
        { "Ztcg", QStringLiteral("#000000") },
        { "Dbj", QStringLiteral("#f4f7fc") },
        { "Gbj", QStringLiteral("#f4f7fc") },
        { "Tbj", QStringLiteral("#f4f7fc") },
        { "Rc", QStringLiteral("#ccc") },
        { "Wc", QStringLiteral("#FF3030") },
        { "Zdname", QStringLiteral("") },
        { "Dheight", QStringLiteral("6") },
        { "Gheight", QStringLiteral("2") },
        { "Theight", QStringLiteral("2") },
        { "Bjone", QStringLiteral("#0000ff") },
        { "Bjtwo", QStringLiteral("#FFC125") },
        { "Bmcolor", QStringLiteral("#FF3030") },
        { "Zdhd", QStringLiteral("false") },
        { "Fwzs", QStringLiteral("100") },
        { "Zdhd2", QStringLiteral("击键") },
        { "Zdhd3", QStringLiteral("10.0") },
        { "Zdhd4", QStringLiteral("200.0") },
        { "Fwmc", QStringLiteral("2.0") },
        { "Fwhg", QStringLiteral("0") },
        { "Fwtg", QStringLiteral("0") },
        { "Fwxc", QStringLiteral("0") },
        { "Fwjz", QStringLiteral("100.0") },
        { "Fwnum", QStringLiteral("1") },
        { "SecondConditionStandard", QStringLiteral("速度") },
        { "SecondConditionKeystroke", QStringLiteral("10.0") },
        { "SecondConditionSpeed", QStringLiteral("0.0") },
        { "SecondConditionCodeLength", QStringLiteral("2.0") },
        { "SecondConditionHuiGai", QStringLiteral("0") },
        { "SecondConditionBackspace", QStringLiteral("0") },
        { "SecondConditionSelectRepeat", QStringLiteral("0") },
        { "SecondConditionJianZhun", QStringLiteral("100.0") },
        { "SecondConditionNum", QStringLiteral("1") },
        { "Zdhd5", QStringLiteral("乱序") },
        { "FullScreenFlag", QStringLiteral("false") },
        { "Bb", QStringLiteral("86") },
        { "Dl", QStringLiteral("false") },
        { "Fw", QStringLiteral("跟打结束自动发文") },
        { "Fwtime", QStringLiteral("30") },
        { "ChallengeSuccessContent", QStringLiteral("承让了！") },
        { "ChallengeFailContent", QStringLiteral("是在下输了！") },
        { "Pra", QStringLiteral("全部字根") },
        { "Zgver", QStringLiteral("86") },
        { "Wro", QStringLiteral("") },
        { "Wro2", QStringLiteral("") },
        { "Sitem", QStringLiteral("") },
        { "Sitem2", QStringLiteral("") },
        { "Spra", QStringLiteral("") },
        { "Snum", QStringLiteral("0") },
        { "Bm", QStringLiteral("true") },
        { "OpenBackground", QStringLiteral("false") },
        { "FullScreenBackground", QStringLiteral("false") },
        { "StylePriorityFlag", QStringLiteral("false") },
        { "AutoChangeAnce", QStringLiteral("true") },
        { "RandomChangeSkinFlag", QStringLiteral("false") },
        { "SkinRotationFlag", QStringLiteral("false") },
        { "RandomSkinStyle", QStringLiteral("white") },
        { "ImageRotationFlag", QStringLiteral("false") },
        { "SkinRotationTime", QStringLiteral("300") },
        { "LastUpdateVerion", QStringLiteral("") },
        { "SupportHighDpiScalingMode", QStringLiteral("0") },
    };
    // Catches a row lost or added by accident. The figure belongs with the 172 in
    // writeKeepsUnknownKeysAndWritesAll, which is these 171 settings plus one foreign key, so a
    // new setting changes both. The cast is there because QCOMPARE wants the same type on both
    // sides and sizeof yields size_t.
    QCOMPARE(int(sizeof(rows) / sizeof(rows[0])), 171);
    // The key doubles as the row's tag, so a failure names the setting concerned.
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
}

void TestConfig::everyKeyHasItsDefault()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const QVariant value = myApp::settingValue(key);
    // An invalid variant turns into an empty string, so without this check an unknown key whose
    // expected text is "", such as Wro, would pass the comparison below.
    QVERIFY2(value.isValid(), qPrintable(key));
    // A double of 10.0 becomes the text "10", which would not match the "10.0" in the table, so
    // both sides are compared as numbers.
    if (value.type() == QVariant::Double)
        QCOMPARE(value.toDouble(), expected.toDouble());
    else
        QCOMPARE(value.toString(), expected);
}

// With no settings file, ReadConfig must leave the members alone rather than read each key as
// missing: Width stays 685 here but becomes 0 in the next test, where a file exists.
void TestConfig::noFileKeepsDefaultsAndWritesNothing()
{
    TestFolder folder;
    myApp::ReadConfig();
    QCOMPARE(myApp::Fanye, 500);
    QCOMPARE(myApp::Style, QStringLiteral("silverywhite"));
    QCOMPARE(myApp::Width, 685);
    QVERIFY(!QFile::exists(QStringLiteral("CONFIG/settings.ini")));
    // Checked separately because an empty CONFIG folder left behind would still satisfy the line
    // above.
    QVERIFY(!QFile::exists(QStringLiteral("CONFIG")));
}

// Once the file exists, an absent key does not fall back to its default: Sudu goes from true to
// false, Width from 685 to 0 and Style from "silverywhite" to empty. A settings file holding only
// some keys therefore blanks the others.
void TestConfig::missingKeysReadAsEmptyExceptFour()
{
    TestFolder folder;
    // 300 differs from the default of 500, so the first check below proves that the file was
    // really read.
    folder.writeFile(QStringLiteral("CONFIG/settings.ini"), "[AppConfig]\nFanye=300\n");
    myApp::ReadConfig();
    QCOMPARE(myApp::Fanye, 300);
    QCOMPARE(myApp::Sudu, false);
    QCOMPARE(myApp::SymbolSelectRepeat, false);
    QCOMPARE(myApp::Style, QString());
    QCOMPARE(myApp::Kjsz, QString());
    QCOMPARE(myApp::Width, 0);
    QCOMPARE(myApp::Limitmz, 0);
    QCOMPARE(myApp::Zdhd3, 0.0);
    // From here on come the four exceptions, which return to their usual values when the key is
    // absent.
    QCOMPARE(myApp::Dheight, 6);
    QCOMPARE(myApp::Gheight, 2);
    QCOMPARE(myApp::Theight, 2);
    QCOMPARE(myApp::Fwzs, 100);
}

void TestConfig::storedValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");
    // For Fwzs a stored 0 gives the same result as an absent key, namely 100. Only zero is
    // replaced: the next row shows that -5 is kept as it stands.
    QTest::newRow("Fwzs 0") << QByteArray("Fwzs=0") << "Fwzs" << QVariant(100);
    QTest::newRow("Fwzs -5") << QByteArray("Fwzs=-5") << "Fwzs" << QVariant(-5);
    QTest::newRow("Dheight 0") << QByteArray("Dheight=0") << "Dheight" << QVariant(6);
    // Width is not one of the four exceptions, so its stored 0 survives, unlike that of Dheight
    // above.
    QTest::newRow("Width 0") << QByteArray("Width=0") << "Width" << QVariant(0);
    // Text becomes a boolean by QVariant's rule: empty, "0" and "false" in any letter case are
    // false, and other text is true. Hence "yes" counts as true and "FALSE" as false.
    QTest::newRow("Cypm yes") << QByteArray("Cypm=yes") << "Cypm" << QVariant(true);
    QTest::newRow("Cypm FALSE") << QByteArray("Cypm=FALSE") << "Cypm" << QVariant(false);
    QTest::newRow("Cypm 0") << QByteArray("Cypm=0") << "Cypm" << QVariant(false);
    // Text that is no number converts to 0, and the default of 500 does not step in.
    QTest::newRow("Fanye abc") << QByteArray("Fanye=abc") << "Fanye" << QVariant(0);
    QTest::newRow("Zdhd4 decimal") << QByteArray("Zdhd4=123.5") << "Zdhd4" << QVariant(123.5);
    // The quotes matter: QSettings splits an unquoted value at its commas into a string list,
    // while a quoted one comes back as a single string.
    QTest::newRow("Font1 with commas") << QByteArray("Font1=\"Sans,12,-1,5,50\"") << "Font1"
                                       << QVariant(QStringLiteral("Sans,12,-1,5,50"));
}

void TestConfig::storedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    TestFolder folder;
    // The row's line is the only entry in the file, so the value checked can come only from that
    // line or from the rule for replacing zero.
    folder.writeFile(QStringLiteral("CONFIG/settings.ini"), "[AppConfig]\n" + line + "\n");
    myApp::ReadConfig();
    QCOMPARE(myApp::settingValue(key), expected);
}

// Gives each setting a value other than its default, writes, resets and reads back. A key that is
// written but not read, or read under another name, shows up as a mismatch.
void TestConfig::roundTripOfEveryKey()
{
    TestFolder folder;
    QMap<QString, QVariant> written;
    int n = 0;
    for (const QString &key : myApp::settingKeys()) {
        const QVariant value = myApp::settingValue(key);
        QVariant changed;
        switch (value.type()) {
        case QVariant::Bool:
            changed = !value.toBool();
            break;
        case QVariant::Int:
            // n counts settings of all types, so no two integers share a value and a mix-up
            // between two keys is noticed. Values from 1000 upwards also stay clear of the
            // defaults and of the zero that some keys replace.
            changed = 1000 + n;
            break;
        case QVariant::Double:
            // A quarter is exact in binary, so a value such as 5.25 passes through its decimal
            // text without rounding.
            changed = 0.25 + n;
            break;
        default:
            // The text combines a character outside Latin-1 with a comma, an equals sign and a
            // semicolon, which have a meaning of their own in an INI file and must be quoted or
            // escaped to survive.
            changed = QStringLiteral("值 %1, a=b;c").arg(n);
            break;
        }
        ++n;
        QVERIFY(myApp::setSettingValue(key, changed));
        written.insert(key, changed);
    }
    QVERIFY(myApp::WriteConfig());
    // Clears the changed values from memory; otherwise the comparison would succeed even if
    // ReadConfig did nothing.
    myApp::ResetConfigToDefaults();
    myApp::ReadConfig();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        QCOMPARE(myApp::settingValue(it.key()), it.value());
}

// WriteConfig must merge into an existing file: foreign keys and sections stay, and the known
// settings are added even where the file had none of them.
void TestConfig::writeKeepsUnknownKeysAndWritesAll()
{
    TestFolder folder;
    folder.writeFile(QStringLiteral("CONFIG/settings.ini"), "[AppConfig]\nSomethingElse=42\n[Other]\nx=1\n");
    QVERIFY(myApp::WriteConfig());
    // Opened only after the write, and used in place of ReadConfig so that the stored keys
    // themselves can be inspected.
    QSettings store(QStringLiteral("CONFIG/settings.ini"), QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("AppConfig/SomethingElse")).toInt(), 42);
    QCOMPARE(store.value(QStringLiteral("Other/x")).toInt(), 1);
    store.beginGroup(QStringLiteral("AppConfig"));
    for (const QString &key : myApp::settingKeys())
        QVERIFY2(store.contains(key), qPrintable(key));
    // The 171 settings plus SomethingElse make 172. The x under Other lies outside the current
    // group and is not counted, so a surplus here means that WriteConfig stored an unexpected key.
    QCOMPARE(store.childKeys().size(), 172);
    // A double is stored in its shortest form, so the default 10.0 appears in the file as "10".
    QCOMPARE(store.value(QStringLiteral("Zdhd3")).toString(), QStringLiteral("10"));
}

void TestConfig::chineseTextIsEscaped()
{
    TestFolder folder;
    QVERIFY(myApp::WriteConfig());
    const QByteArray bytes = folder.readFile(QStringLiteral("CONFIG/settings.ini"));
    // The cast is needed because plain char may be signed: the byte 0xE6, which starts 激 in UTF-8,
    // would then be -26 and slip under the limit.
    for (char c : bytes)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    // The default of Gdzw is the very text expected below, so it is emptied first to make sure
    // that the text comes from the file.
    myApp::Gdzw.clear();
    myApp::ReadConfig();
    QCOMPARE(myApp::Gdzw, QStringLiteral("激活跟打器"));
}

void TestConfig::garbageFileDoesNotCrash_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray binary;
    // 131 is odd and so shares no factor with 256, which makes the sequence (7, 138, 13 and so on)
    // pass through all 256 byte values before repeating. The 4096 bytes hold 16 such rounds, with
    // NULs, line breaks and brackets among them.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131 + 7) % 256));
    QTest::newRow("binary") << binary;
    // Ends straight after the value, with no closing line break; the next row breaks off inside
    // the section name.
    QTest::newRow("truncated") << QByteArray("[AppConfig]\nFanye=3");
    QTest::newRow("open section") << QByteArray("[AppCon");
    QTest::newRow("wrong types") << QByteArray("[AppConfig]\nFanye=@Variant(\0\0)\nSudu=@ByteArray(x)\nWidth=1e400\n");
}

void TestConfig::garbageFileDoesNotCrash()
{
    QFETCH(QByteArray, bytes);
    TestFolder folder;
    folder.writeFile(QStringLiteral("CONFIG/settings.ini"), bytes);
    myApp::ReadConfig();
    // Dheight suits any damaged input because 6 is the result both when the defaults are kept and
    // when the key is read as missing. Width would be 685 in one case and 0 in the other.
    QCOMPARE(myApp::Dheight, 6);
    // The result is left unchecked: writing over a damaged file only has to return here, whether
    // or not it succeeds.
    myApp::WriteConfig();
}

// The key in the file is spelled LastUpdateVerion, like the member. Correcting the spelling in the
// program would make it miss the values already stored in users' files.
void TestConfig::misspelledKeyIsTheStoredOne()
{
    TestFolder folder;
    folder.writeFile(QStringLiteral("CONFIG/settings.ini"), "[AppConfig]\nLastUpdateVersion=2.0\n");
    myApp::ReadConfig();
    // The correctly spelled key in the file is ignored, so the member is empty and not "2.0".
    QCOMPARE(myApp::LastUpdateVerion, QString());
    myApp::LastUpdateVerion = QStringLiteral("2.1");
    myApp::WriteConfig();
    // Searches the raw bytes to pin the exact spelling. The older LastUpdateVersion line cannot
    // match by accident, since its extra "s" breaks the searched text.
    QVERIFY(folder.readFile(QStringLiteral("CONFIG/settings.ini")).contains("LastUpdateVerion=2.1"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
