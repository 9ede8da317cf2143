/*
 * Checks decideUpload, correctionNote and isRankedGroupText against tables of cases. Each data
 * function fills rows, and Qt Test runs the slot of the same name without _data once per row,
 * fetching the columns by name. Decision rows start from one set of facts that is sent, and change
 * only what the case is about, so a row that fails points at the fact it changed. The expected
 * notices are shared constants compared character by character.
 */
#include "online/core/uploaddecision.h"

#include <QtTest/QtTest>

#include <functional>

// The metatype declarations let these types travel as table columns. They must stand at global
// scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(UploadFacts)
Q_DECLARE_METATYPE(UploadEntry)

namespace
{

// A service text typed to its end with a good result, by a logged-in user: it goes out.
UploadFacts uploadable()
{
    // Fields not set here, such as cypm, pattern, jsms and kjcd, keep their defaults. The rows
    // built on this rely on those defaults not blocking the upload.
    UploadFacts f;
    f.loggedIn = true;
    f.systemText = true;
    f.wholeTextSent = true;
    f.resultUploadAllowed = true;
    f.textTitle = QStringLiteral("春晓");
    f.typedCount = 10;
    f.textLength = 10;
    f.textFinished = true;
    f.speedText = QStringLiteral("120.00");
    f.resultSpeed = QStringLiteral("120.00");
    f.resultAccuracy = QStringLiteral("100.00");
    return f;
}

UploadFacts with(const std::function<void(UploadFacts &)> &change)
{
    // Every call starts from a fresh copy, so no row can affect another. The change runs before
    // the function returns, which is why callers may pass lambdas that capture by reference.
    UploadFacts f = uploadable();
    change(f);
    return f;
}

// A local text that is no whole text (a file, the clipboard): never ranked.
void local(UploadFacts &f)
{
    f.systemText = false;
    f.wholeTextSent = false;
    f.resultUploadAllowed = false;
}

// Segment 999 of a group competition, parsed from a chat: no service text.
void certified(UploadFacts &f)
{
    // Clearing the service flags first leaves the segment number as the only reason such a text
    // can go out.
    local(f);
    f.segmentNumber = 999;
}

// A segment of the chosen cloud group's chat.
void cloudGroup(UploadFacts &f)
{
    local(f);
    f.isGroupText = 1;
    f.cloudGroupNumber = QStringLiteral("123456");
}

// F3 is expected here although the rows leave kjcd unset; the row that sets it to F6 expects that
// key in the same place.
const QString endNoticeText = QStringLiteral("跟打结束，F3重打");
const QString conditions = QStringLiteral("上传成绩条件：跟打发文中系统文本并全文发文");
const QString loginNeeded = QStringLiteral("上传成绩需要登录帐号！");
const QString unfinished = QStringLiteral("跟打结束后才能上传成绩！");
const QString errorRate = QStringLiteral("成绩错误率超过10%，上传失败！请继续加油哦！");
const QString noSpeed = QStringLiteral("成绩必须大于0，上传失败！请继续加油哦！");
const QString localText = QStringLiteral("跟打本地文本不能上传成绩！");
const QString cypmOff = QStringLiteral("上传成绩需要开启参与排名功能，请在高级设置中开启！在功能选项中重新手动上传！");
// The figures 3, 97.00 and 85.20 must match the wrong count, accuracy and speed passed by the
// tests that expect this note.
const QString note = QStringLiteral("【成绩已进行错位校正，错字3 准确率97.00% 校正速度85.20】");

} // namespace

// The one rule of the ranked upload, case by case: what each finished text leads to, and the
// notice with its time when it does not go out.
class TestUploadDecision : public QObject
{
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void correctionNoteOnlyInListenAndMasterMode_data();
    void correctionNoteOnlyInListenAndMasterMode();
    void rankedGroupTexts_data();
    void rankedGroupTexts();
};

void TestUploadDecision::decision_data()
{
    QTest::addColumn<UploadFacts>("facts");
    QTest::addColumn<UploadEntry>("entry");
    // Held as int, so the enumerators are converted when the row is filled and the verdict's
    // action is cast before comparing.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("notice");
    // The rows expect 1000 with the notices conditions, localText and cypmOff, and -1 with the
    // other notices. For Send and Nothing the -1 is only a filler.
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("allowUpload");

    const auto A = UploadEntry::Automatic;
    const auto M = UploadEntry::Manual;
    const int send = UploadVerdict::Send;
    const int say = UploadVerdict::Notice;
    const int silent = UploadVerdict::Nothing;

    QTest::newRow("service text, automatic") << uploadable() << A << send << QString() << -1 << false;
    QTest::newRow("service text, manual") << uploadable() << M << send << QString() << -1 << false;

    // 参与排名 off.
    const auto noCypm = [](UploadFacts &f) { f.cypm = false; };
    QTest::newRow("cypm off: certified text is silent") << with([&](UploadFacts &f) {
        certified(f);
        noCypm(f);
    }) << A << silent << QString() << -1 << false;
    QTest::newRow("cypm off: cloud-group text is silent") << with([&](UploadFacts &f) {
        cloudGroup(f);
        noCypm(f);
    }) << A << silent << QString() << -1 << false;
    QTest::newRow("cypm off: local text ends with the end notice") << with([&](UploadFacts &f) {
        local(f);
        noCypm(f);
    }) << A << say << endNoticeText << -1 << false;
    QTest::newRow("cypm off: service text ends with the end notice")
        << with(noCypm) << A << say << endNoticeText << -1 << false;
    QTest::newRow("cypm off: manual") << with(noCypm) << M << say << cypmOff << 1000 << false;

    // The certified and cloud-group texts are allowed by what they are.
    QTest::newRow("certified text is allowed") << with(certified) << A << send << QString() << -1 << true;
    QTest::newRow("certified text, manual") << with(certified) << M << send << QString() << -1 << true;
    QTest::newRow("cloud-group text is allowed") << with(cloudGroup) << A << send << QString() << -1 << true;
    // isGroupText stays 1 here, so the row shows that the flag alone gives no permission: without
    // a group number the text ends like a local one.
    QTest::newRow("group text without a cloud group") << with([](UploadFacts &f) {
        cloudGroup(f);
        f.cloudGroupNumber.clear();
    }) << A << say << endNoticeText << -1 << false;
    // allowUpload is separate from the action: the segment number sets it, and the later refusal
    // for the missing login does not take it back.
    QTest::newRow("allowed, then refused: the permission stays") << with([](UploadFacts &f) {
        certified(f);
        f.loggedIn = false;
    }) << A << say << loginNeeded << -1 << true;

    // Local texts.
    QTest::newRow("local text, automatic") << with(local) << A << say << endNoticeText << -1 << false;
    QTest::newRow("local text, manual") << with(local) << M << say << conditions << 1000 << false;
    // wholeTextSent stays true, unlike in local(), and that alone changes the manual notice from
    // conditions to localText.
    QTest::newRow("local whole text is not the service's") << with([](UploadFacts &f) {
        f.systemText = false;
        f.resultUploadAllowed = false;
    }) << M << say << localText << 1000 << false;

    // The error rate: one wrong in ten passes, two in nineteen does not.
    QTest::newRow("1 wrong in 10 passes") << with([](UploadFacts &f) {
        f.wrongCount = 1;
        f.typedCount = f.textLength = 10;
    }) << A << send << QString() << -1 << false;
    QTest::newRow("2 wrong in 19 is refused") << with([](UploadFacts &f) {
        f.wrongCount = 2;
        f.typedCount = f.textLength = 19;
    }) << A << say << errorRate << -1 << false;
    // Multiplying this count by anything above one would overflow an int; the refusal has to hold
    // here too.
    QTest::newRow("wrong count at the integer limit")
        << with([](UploadFacts &f) { f.wrongCount = std::numeric_limits<int>::max(); }) << A << say << errorRate << -1
        << false;

    // The speed after the penalty.
    for (const char *speed : { "0.00", "-1.00", "nan", "" }) {
        QTest::addRow("speed \"%s\" is refused", speed)
            << with([speed](UploadFacts &f) { f.resultSpeed = QString::fromLatin1(speed); }) << A << say << noSpeed
            << -1 << false;
    }
    QTest::newRow("speed 0.01 goes") << with([](UploadFacts &f) { f.resultSpeed = QStringLiteral("0.01"); }) << A
                                     << send << QString() << -1 << false;

    // The clipboard and the collections are never ranked.
    for (const char *title : { "剪切板", "错字收集", "慢字收集" }) {
        const UploadFacts f = with([title](UploadFacts &f) { f.textTitle = QString::fromUtf8(title); });
        QTest::addRow("%s, manual", title) << f << M << say << conditions << 1000 << false;
        QTest::addRow("%s, automatic", title) << f << A << say << endNoticeText << -1 << false;
    }
    // Only speedText is emptied; resultSpeed still reads 120.00. An empty resultSpeed leads to
    // noSpeed instead, so the two fields are not interchangeable.
    QTest::newRow("no figures yet, manual")
        << with([](UploadFacts &f) { f.speedText.clear(); }) << M << say << conditions << 1000 << false;

    // How far the text was typed.
    QTest::newRow("stopped before the end")
        << with([](UploadFacts &f) { f.typedCount = 9; }) << A << say << unfinished << -1 << false;
    QTest::newRow("timed mode stopped by the time limit") << with([](UploadFacts &f) {
        f.jsms = true;
        f.typedCount = 9;
    }) << M << say << QStringLiteral("计时模式跟打结束，必须全文打完才能上传成绩！")
                                                          << -1 << false;
    QTest::newRow("timed mode, not ended") << with([](UploadFacts &f) {
        f.jsms = true;
        f.typedCount = 9;
        f.textFinished = false;
    }) << M << say << QStringLiteral("必须全文打完才能上传成绩！")
                                           << -1 << false;
    QTest::newRow("whole length but not ended")
        << with([](UploadFacts &f) { f.textFinished = false; }) << A << say << unfinished << -1 << false;

    // The login is asked first: before the length, the error rate and the speed.
    QTest::newRow("logged out is refused first") << with([](UploadFacts &f) {
        f.loggedIn = false;
        f.typedCount = 3;
        f.wrongCount = 3;
        f.resultSpeed = QStringLiteral("0.00");
    }) << M << say << loginNeeded << -1 << false;

    // The correction note of listen-and-type and master mode leads the end notice.
    QTest::newRow("end notice with the correction note") << with([](UploadFacts &f) {
        local(f);
        f.pattern = 3;
        f.wrongCount = 3;
        f.resultAccuracy = QStringLiteral("97.00");
        f.resultSpeed = QStringLiteral("85.20");
    }) << A << say << note + endNoticeText << -1 << false;
    QTest::newRow("timed end notice, own retype key") << with([](UploadFacts &f) {
        local(f);
        f.jsms = true;
        f.kjcd = QStringLiteral("F6");
    }) << A << say << QStringLiteral("计时模式跟打结束，F6重打")
                                                      << -1 << false;
}

void TestUploadDecision::decision()
{
    QFETCH(UploadFacts, facts);
    QFETCH(UploadEntry, entry);
    QFETCH(int, action);
    QFETCH(QString, notice);
    QFETCH(int, ms);
    QFETCH(bool, allowUpload);
    const UploadVerdict verdict = decideUpload(facts, entry);
    QCOMPARE(int(verdict.action), action);
    QCOMPARE(verdict.notice, notice);
    // A verdict without a notice has no meaningful time, so its ms is left unchecked.
    if (action == UploadVerdict::Notice)
        QCOMPARE(verdict.ms, ms);
    QCOMPARE(verdict.allowUpload, allowUpload);
}

void TestUploadDecision::correctionNoteOnlyInListenAndMasterMode_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("expected");
    // Modes 0 to 6 cover both sides of 3 and 4. The parentheses are needed because << binds
    // tighter than the conditional operator.
    for (int pattern = 0; pattern <= 6; ++pattern)
        QTest::addRow("mode %d", pattern) << pattern << (pattern == 3 || pattern == 4 ? note : QString());
}

void TestUploadDecision::correctionNoteOnlyInListenAndMasterMode()
{
    QFETCH(int, pattern);
    QFETCH(QString, expected);
    QCOMPARE(correctionNote(pattern, 3, QStringLiteral("97.00"), QStringLiteral("85.20")), expected);
}

void TestUploadDecision::rankedGroupTexts_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<bool>("ranked");
    // Each number is tried twice: the same segment counts as ranked only while systemText is
    // false.
    for (int segment : { 999, 9999, 99999, 100000, 100001, 100002, 100003, 100004, 100005 }) {
        QTest::addRow("%d", segment) << segment << false << true;
        QTest::addRow("%d from the service", segment) << segment << true << false;
    }
    // Mostly direct neighbours of the accepted numbers, such as 998 and 1000 around 999, so a
    // widened range would show up.
    for (int segment : { 1, 998, 1000, 9998, 99998, 100006 })
        QTest::addRow("%d", segment) << segment << false << false;
}

void TestUploadDecision::rankedGroupTexts()
{
    QFETCH(int, segment);
    QFETCH(bool, systemText);
    QFETCH(bool, ranked);
    // Starts from default facts, not uploadable(), so the answer depends on nothing but the two
    // fields set below.
    UploadFacts f;
    f.segmentNumber = segment;
    f.systemText = systemText;
    QCOMPARE(isRankedGroupText(f), ranked);
}

QTEST_GUILESS_MAIN(TestUploadDecision)
#include "tst_uploaddecision.moc"
