#include "app/core/myapp.h"
#include "app/core/deployconfig.h"
#include "mainwindow/core/resultline.h"
#include "mainwindow/core/typingmodes.h"
#include "app/core/aestextcipher.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

// The result line: its fields, cuts and check codes with fixed test secrets, the verifier,
// and the deployment file the secrets come from.
class TestResultLine : public QObject
{
    Q_OBJECT

private slots:
    void hmacSha1_data();
    void hmacSha1();
    void defaultLine();
    void fullLineWithWrongCharacters_data();
    void fullLineWithWrongCharacters();
    void fieldSwitches_data();
    void fieldSwitches();
    void shortCopyCuts();
    void cutsKeepSurrogatePairs();
    void verify_data();
    void verify();
    void secretsFromDeployFile();
    void writtenMaterialReadsBack();
    void missingDeployFileStillVerifies();
};

namespace
{

const QString title = QStringLiteral("星梭跟打器v1.82");

ResultSecrets testSecrets()
{
    return { QStringLiteral("test-secret"), QByteArray("1234567890"), QByteArray("0987654321") };
}

// 100 characters in one minute with 3 wrong, on segment 3.
ResultFields knownFields()
{
    ResultFields f;
    f.resultSpeedDisplay = QStringLiteral("85.00/100.00");
    f.resultSpeed = QStringLiteral("85.00");
    f.resultKeystroke = QStringLiteral("5.00");
    f.resultCodeLength = QStringLiteral("3.00");
    f.resultCharCount = QStringLiteral("100");
    f.resultTime = QStringLiteral("01:00.000");
    f.resultCorrections = QStringLiteral("2");
    f.resultBackspaces = QStringLiteral("1");
    f.resultEnters = QStringLiteral("0");
    f.resultKeys = QStringLiteral("300");
    f.resultSelectRepeats = QStringLiteral("4");
    f.resultKeyAccuracy = QStringLiteral("98.00%");
    f.resultHandBalance = QStringLiteral("120.00%");
    f.resultRetypes = QStringLiteral("0");
    f.resultWordRate = QStringLiteral("50.00%");
    f.resultWrongCount = QStringLiteral("3");
    f.resultAccuracy = QStringLiteral("97.00");
    return f;
}

struct Built {
    QString full;
    QString shortLine;
    ResultTail tail;
};

Built build(const ResultLineOptions &o, const ResultFields &f, int segment, const QString &label, const Peaks &peaks,
    int wrongCount, const QString &expected, const QString &typed, const QString &versionSuffix = QString())
{
    Built b;
    b.full = ResultLine::body(o, f, label, peaks, false);
    ResultLine::addWrongCharacters(b.full, b.shortLine, o, f, wrongCount, expected, typed);
    b.tail = ResultLine::appendTail(
        b.full, b.shortLine, o, f, segment, testSecrets(), QStringLiteral("http://d.example"), title, versionSuffix);
    return b;
}

Built knownLine(const ResultLineOptions &o)
{
    return build(o, knownFields(), 3, QStringLiteral("第3段"), { 123.4567, 6.25, 2.8 }, 3, QStringLiteral("天地玄"),
        QStringLiteral("大他元"));
}

const QString knownBody = QStringLiteral("第3段 速度85.00/100.00 击键5.00 码长3.00 字数100 时间01:00.000 回改2 退格1 "
                                         "回车0 键数300 选重4 键准98.00% 键法120.00% 重打0 打词50.00% "
                                         "峰值123.457/6.25/2.8 错字3");

} // namespace

void TestResultLine::hmacSha1_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("expected");
    // RFC 2202 test cases 1 and 6 (the second has a key longer than the block).
    QTest::newRow("rfc2202 1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                               << QStringLiteral("b617318655057264e28bc0b6fb378c8ef146be00");
    QTest::newRow("rfc2202 6") << QByteArray(80, '\xaa')
                               << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
                               << QStringLiteral("aa4ae5e15272d00e95705637ce8a3b55ed402112");
}

void TestResultLine::hmacSha1()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QString, expected);
    QCOMPARE(myApp::HmacSha1(key, message), expected);
}

void TestResultLine::defaultLine()
{
    myApp::ResetConfigToDefaults();
    const ResultLineOptions o = ResultLineOptions::fromSettings(FollowMode);
    ResultFields f;
    f.resultSpeedDisplay = f.resultSpeed = QStringLiteral("120.00");
    f.resultKeystroke = QStringLiteral("5.00");
    f.resultCodeLength = QStringLiteral("2.50");
    f.resultCharCount = QStringLiteral("60");
    f.resultTime = QStringLiteral("00:30.000");
    f.resultCorrections = f.resultBackspaces = f.resultEnters = f.resultSelectRepeats = f.resultRetypes
        = QStringLiteral("0");
    f.resultKeys = QStringLiteral("150");
    f.resultKeyAccuracy = QStringLiteral("100.00%");
    f.resultHandBalance = f.resultWordRate = QStringLiteral("0.00%");
    f.resultWrongCount = QStringLiteral("0");
    const Built b = build(o, f, 1, QStringLiteral("第1段"), { 130, 6, 2.5 }, 0, QString(), QString());
    QCOMPARE(b.full,
        QStringLiteral("第1段 速度120.00 击键5.00 码长2.50 字数60 时间00:30.000 回改0 退格0 回车0 "
                       "键数150 选重0 键准100.00% 键法0.00% 重打0 打词0.00% 峰值130/6/2.5 "
                       "校检:bed0a4 哈希69661eed 星梭跟打器v1.82"));
    QCOMPARE(b.shortLine, b.full);
    QCOMPARE(b.tail.detailKey, QStringLiteral("bed0a4318bae09c9"));
}

void TestResultLine::fullLineWithWrongCharacters_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("detailKey");
    QTest::newRow("follow mode") << 0
                                 << knownBody
            + QStringLiteral(" 错情[天地玄√ 大他元×][错一罚五] 输入法:五笔 个签:加油 校检:baab8c 哈希01ec52e5 "
                             "跟打详情http://d.example/baab8c096c5728fd 星梭跟打器v1.82-beta")
                                 << QStringLiteral("baab8c096c5728fd");
    QTest::newRow("listen mode") << 3
                                 << knownBody
            + QStringLiteral(" 准确率97.00% 输入法:五笔 个签:加油 校检:62bf55 哈希01ec52e5 "
                             "跟打详情http://d.example/62bf5526295728fd 星梭跟打器v1.82-beta 听打模式")
                                 << QStringLiteral("62bf5526295728fd");
}

void TestResultLine::fullLineWithWrongCharacters()
{
    QFETCH(int, mode);
    QFETCH(QString, full);
    QFETCH(QString, detailKey);
    ResultLineOptions o;
    o.mode = mode;
    o.showInputMethod = true;
    o.inputMethod = QStringLiteral("五笔");
    o.showSignature = true;
    o.signature = QStringLiteral("加油");
    o.typingDetail = true;
    const Built b = build(o, knownFields(), 3, QStringLiteral("第3段"), { 123.4567, 6.25, 2.8 }, 3,
        QStringLiteral("天地玄"), QStringLiteral("大他元"), QStringLiteral("-beta"));
    QCOMPARE(b.full, full);
    // The follow-mode line is past 230 characters, so its short copy is cut.
    QCOMPARE(full.size(), mode == 0 ? 235 : 230);
    QCOMPARE(b.shortLine, mode == 0 ? full.left(230) : full);
    QCOMPARE(b.tail.detailKey, detailKey);
    QCOMPARE(b.tail.hash, QStringLiteral("01ec52e5"));
    QCOMPARE(ResultLine::verify(b.full, testSecrets().checkSecret), ResultLine::Verdict::Genuine);
}

void TestResultLine::fieldSwitches_data()
{
    QTest::addColumn<QString>("switchedOff");
    QTest::addColumn<bool>("hookUnavailable");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QStringList>("present");
    const QStringList none;
    QTest::newRow("no hook") << QString() << true << QStringList { QStringLiteral(" 选重"), QStringLiteral(" 键法") }
                             << QStringList { QStringLiteral(" 键准") };
    QTest::newRow("keystroke off: no peak")
        << QStringLiteral("keystroke") << false << QStringList { QStringLiteral(" 击键"), QStringLiteral(" 峰值") }
        << QStringList { QStringLiteral(" 速度"), QStringLiteral(" 码长") };
    QTest::newRow("wrong characters off")
        << QStringLiteral("wrongChars") << false << QStringList { QStringLiteral(" 错字"), QStringLiteral(" 错情") }
        << QStringList { QStringLiteral("第3段 速度") };
}

void TestResultLine::fieldSwitches()
{
    QFETCH(QString, switchedOff);
    QFETCH(bool, hookUnavailable);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, present);
    ResultLineOptions o;
    if (switchedOff == QStringLiteral("keystroke"))
        o.keystroke = false;
    if (switchedOff == QStringLiteral("wrongChars"))
        o.wrongChars = false;
    QString full = ResultLine::body(o, knownFields(), QStringLiteral("第3段"), {}, hookUnavailable);
    QString shortLine;
    ResultLine::addWrongCharacters(full, shortLine, o, knownFields(), 3, QStringLiteral("天"), QStringLiteral("大"));
    for (const QString &label : absent)
        QVERIFY2(!full.contains(label), qPrintable(label));
    for (const QString &label : present)
        QVERIFY2(full.contains(label), qPrintable(label));
    QVERIFY(shortLine.startsWith(QStringLiteral("第3段")));
}

void TestResultLine::shortCopyCuts()
{
    ResultLineOptions o;
    o.showInputMethod = o.showKeyboard = o.showSignature = true;
    o.inputMethod = QStringLiteral("一二三四五六七八九十"); // 10: whole
    o.keyboard = QStringLiteral("ABCDEFGHIJK"); // 11: cut
    o.signature = QStringLiteral("一二三四五六七八九十一二三四五六"); // 16: cut
    const QString expected = QStringLiteral("天地玄黄宇宙洪荒日月盈"); // 11 wrong characters
    const QString typed = QStringLiteral("大他元皇字由共荒曰目盆");
    const Built b = build(o, knownFields(), 3, QStringLiteral("第3段"), { 123.4567, 6.25, 2.8 }, 11, expected, typed);
    QVERIFY(b.full.contains(QStringLiteral(" 错情[") + expected + QStringLiteral("√ ") + typed));
    QVERIFY(b.full.contains(QStringLiteral(" 键盘:ABCDEFGHIJK ")));
    QVERIFY(b.shortLine.contains(QStringLiteral(" 错情[天地玄黄宇宙洪荒日月...√ 大他元皇字由共荒曰目...×][错一罚五]")));
    QVERIFY(b.shortLine.contains(QStringLiteral(" 输入法:一二三四五六七八九十 ")));
    QVERIFY(b.shortLine.contains(QStringLiteral(" 键盘:ABCDEFGHIJ... ")));
    QVERIFY(b.shortLine.contains(QStringLiteral(" 个签:一二三四五六七八九十一二三四五... ")));
    QVERIFY(b.shortLine.startsWith(knownBody));

    // Past 230 characters the short copy is cut and the mode suffix comes after the cut.
    o.mode = 2;
    const QString suffix(300, QLatin1Char('v'));
    const Built longLine = build(o, knownFields(), 3, QStringLiteral("第3段"), {}, 0, QString(), QString(), suffix);
    QCOMPARE(longLine.shortLine.size(), 230 + 5);
    QVERIFY(longLine.shortLine.endsWith(QStringLiteral("vvv 盲打模式")));
    QVERIFY(longLine.full.endsWith(suffix + QStringLiteral(" 盲打模式")));
}

void TestResultLine::cutsKeepSurrogatePairs()
{
    const QString wide = QStringLiteral("\U00020000\U00020001\U00020002\U00020003\U00020004\U00020005\U00020006"
                                        "\U00020007\U00020008\U00020009\U0002000A");
    QCOMPARE(ResultLine::charCount(wide), 11);
    QCOMPARE(ResultLine::leftChars(wide, 10), wide.left(20));
    ResultLineOptions o;
    o.showInputMethod = true;
    o.inputMethod = wide;
    o.showSignature = true;
    o.signature = wide;
    // A version suffix of wide characters takes the short copy past its 230-character cut.
    const Built b = build(o, knownFields(), 3, QStringLiteral("第3段"), {}, 11, wide, wide, wide.repeated(20));
    QVERIFY(b.shortLine.size() > 230);
    QCOMPARE(ResultLine::charCount(b.shortLine), 230);
    QVERIFY(b.shortLine.contains(QStringLiteral(" 输入法:") + wide.left(20) + QStringLiteral("... ")));
    for (int i = 0; i < b.shortLine.size(); ++i) {
        if (b.shortLine.at(i).isHighSurrogate())
            QVERIFY2(i + 1 < b.shortLine.size() && b.shortLine.at(i + 1).isLowSurrogate(), "split pair");
        if (b.shortLine.at(i).isLowSurrogate())
            QVERIFY2(i > 0 && b.shortLine.at(i - 1).isHighSurrogate(), "split pair");
    }
}

void TestResultLine::verify_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("verdict");
    const int genuine = int(ResultLine::Verdict::Genuine);
    const int forged = int(ResultLine::Verdict::Forged);

    ResultLineOptions o;
    o.mode = 2;
    o.showInputMethod = o.showKeyboard = true;
    o.inputMethod = QStringLiteral("五笔");
    o.keyboard = QStringLiteral("机械");
    const QString line = knownLine(o).full;
    QTest::newRow("genuine") << line << genuine;
    QTest::newRow("surrounding blanks") << QStringLiteral("  ") + line + QStringLiteral("\n") << genuine;
    QTest::newRow("speed changed") << QString(line).replace(QStringLiteral("速度85.00"), QStringLiteral("速度95.00"))
                                   << forged;
    QTest::newRow("title changed") << QString(line).replace(QStringLiteral("v1.82"), QStringLiteral("v9.99"))
                                   << genuine;
    QTest::newRow("mode suffix dropped") << QString(line).remove(QStringLiteral(" 盲打模式")) << genuine;
    QTest::newRow("input method changed")
        << QString(line).replace(QStringLiteral("五笔"), QStringLiteral("拼音")) << genuine;
    QTest::newRow("check code changed") << QString(line).replace(QStringLiteral("校检:") + knownLine(o).tail.checkCode,
        QStringLiteral("校检:000000")) << forged;
    QTest::newRow("check code cut short") << line.left(line.indexOf(QStringLiteral("校检:")) + 6) + title << forged;
    QTest::newRow("title but no check field") << knownBody + QLatin1Char(' ') + title << forged;
    QTest::newRow("only the title") << title << forged;

    // Labels inside the user's own texts do not move the cut.
    ResultLineOptions labels;
    labels.showSignature = true;
    labels.signature = QStringLiteral("我的个签:输入法:快 校检:abcdef");
    QTest::newRow("signature holds labels") << knownLine(labels).full << genuine;
    labels.showInputMethod = true;
    labels.inputMethod = QStringLiteral("码 键盘:x");
    QTest::newRow("input method holds a label") << knownLine(labels).full << genuine;

    QTest::newRow("not ours") << QStringLiteral("第1段 速度100.00 校检:123456") << int(ResultLine::Verdict::NotOurs);
}

void TestResultLine::verify()
{
    QFETCH(QString, line);
    QFETCH(int, verdict);
    const ResultLine::Verdict v = ResultLine::verify(line, testSecrets().checkSecret);
    QCOMPARE(int(v), verdict);
    QCOMPARE(ResultLine::verdictText(v),
        verdict == int(ResultLine::Verdict::Genuine)
            ? QStringLiteral("成绩为真！")
            : (verdict == int(ResultLine::Verdict::Forged) ? QStringLiteral("成绩为假！")
                                                           : QStringLiteral("只能识别星梭跟打器成绩！")));
}

void TestResultLine::secretsFromDeployFile()
{
    TestFolder folder;
    const QString inner = AesTextCipher(QStringLiteral("inner key")).encryptToHexText(QStringLiteral("s3cret")).value();
    const QString text1 = AesTextCipher(QStringLiteral("p1")).encryptToHexText(inner).value();
    const QString text2 = AesTextCipher(QStringLiteral("p2")).encryptToHexText(QStringLiteral("inner key")).value();
    const QByteArray ini = "[Deployment]\nResultCheckText1=" + text1.toLatin1() + "\nResultCheckPhrase1=p1\n"
        + "ResultCheckText2=" + text2.toLatin1() + "\nResultCheckPhrase2=p2\n"
        + "ResultHashKey=1234567890\nDetailHashKey=0987654321\n";
    QVERIFY(folder.writeFile(QStringLiteral("CONFIG/deploy.ini"), ini));
    const ResultSecrets s = DeployConfig::resultSecrets();
    QCOMPARE(s.checkSecret, QStringLiteral("s3cret"));
    QCOMPARE(s.resultHashKey, QByteArray("1234567890"));
    QCOMPARE(s.detailHashKey, QByteArray("0987654321"));
}

void TestResultLine::writtenMaterialReadsBack()
{
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("CONFIG/deploy.ini"), "[Other]\nKeep=1\n"));
    DeployConfig::Material m;
    m.checkSecret = QStringLiteral("校检-secret");
    m.innerKey = QStringLiteral("inner");
    m.phrase1 = QStringLiteral("phrase one");
    m.phrase2 = QStringLiteral("phrase two");
    m.resultHashKey = QStringLiteral("1234567890");
    m.detailHashKey = QStringLiteral("0987654321");
    QVERIFY(DeployConfig::write(DeployConfig::defaultPath(), m));
    const ResultSecrets s = DeployConfig::resultSecrets();
    QCOMPARE(s.checkSecret, m.checkSecret);
    QCOMPARE(s.resultHashKey, QByteArray("1234567890"));
    QCOMPARE(s.detailHashKey, QByteArray("0987654321"));
    const QByteArray file = folder.readFile(QStringLiteral("CONFIG/deploy.ini"));
    QVERIFY(file.contains("Keep=1"));
    QVERIFY(!file.contains("secret"));
}

void TestResultLine::missingDeployFileStillVerifies()
{
    TestFolder folder;
    const ResultSecrets s = DeployConfig::resultSecrets();
    QVERIFY(s.checkSecret.isEmpty() && s.resultHashKey.isEmpty() && s.detailHashKey.isEmpty());
    ResultLineOptions o;
    QString full = ResultLine::body(o, knownFields(), QStringLiteral("第1段"), {}, false);
    QString shortLine = full;
    const ResultTail tail = ResultLine::appendTail(full, shortLine, o, knownFields(), 1, s, QString(), title, {});
    QCOMPARE(tail.hash.size(), 8);
    QCOMPARE(tail.detailKey.size(), 16);
    QCOMPARE(ResultLine::verify(full, s.checkSecret), ResultLine::Verdict::Genuine);
}

QTEST_GUILESS_MAIN(TestResultLine)
#include "tst_resultline.moc"
