#include "online/core/uploadledger.h"
#include "tests/support/testfolder.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <limits>

namespace
{

RecordIncrements inc(int dailyChars, int keystrokes, double seconds, int wordNum)
{
    RecordIncrements r;
    r.dailyChars = dailyChars;
    r.keystrokes = keystrokes;
    r.seconds = seconds;
    r.wordNum = wordNum;
    return r;
}

QString text(const RecordIncrements &r)
{
    return QStringLiteral("%1/%2/%3/%4").arg(r.dailyChars).arg(r.keystrokes).arg(r.seconds, 0, 'f', 3).arg(r.wordNum);
}

const QString account = QStringLiteral("42");

} // namespace

// The increments sent and not yet confirmed: what each request carries, what the file keeps
// between runs, and how the file's content is read when it is not what the program wrote.
class TestUploadLedger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestsCarryWhatIsNotInFlight();
    void confirmedLeavesTheFileReleasedStays();
    void keptAcrossARestart();
    void accountsAreApart();
    void unwritableFileKeepsTheRun();
    void fileContent_data();
    void fileContent();
    void secondsAreWrittenShortest_data();
    void secondsAreWrittenShortest();
    void sumsStayBounded();

private:
    QString path() const { return m_folder->filePath(QStringLiteral("state/ledger.json")); }
    std::unique_ptr<TestFolder> m_folder;
};

void TestUploadLedger::init()
{
    m_folder = std::make_unique<TestFolder>();
}

void TestUploadLedger::cleanup()
{
    m_folder.reset();
}

void TestUploadLedger::requestsCarryWhatIsNotInFlight()
{
    UploadLedger ledger(path());
    const UploadLedger::Batch first = ledger.begin(account, inc(1, 10, 1.5, 1));
    QCOMPARE(text(first.increments), QStringLiteral("1/10/1.500/1"));
    // A second request while the first is on its way carries only its own increments.
    const UploadLedger::Batch second = ledger.begin(account, inc(2, 20, 2.25, 2));
    QCOMPARE(text(second.increments), QStringLiteral("2/20/2.250/2"));
    QVERIFY(first.id != second.id);
    QCOMPARE(text(ledger.outstanding(account)), QStringLiteral("3/30/3.750/3"));
    // The first fails: the next request takes it along.
    ledger.release(first.id);
    const UploadLedger::Batch third = ledger.begin(account, inc(0, 5, 0, 0));
    QCOMPARE(text(third.increments), QStringLiteral("1/15/1.500/1"));
}

void TestUploadLedger::confirmedLeavesTheFileReleasedStays()
{
    UploadLedger ledger(path());
    const UploadLedger::Batch a = ledger.begin(account, inc(1, 10, 1, 1));
    // Written before the request goes out.
    QVERIFY(QFile::exists(path()));
    const UploadLedger::Batch b = ledger.begin(account, inc(2, 20, 2, 2));
    ledger.confirm(a.id);
    QCOMPARE(text(ledger.outstanding(account)), QStringLiteral("2/20/2.000/2"));
    ledger.release(b.id);
    QCOMPARE(text(ledger.outstanding(account)), QStringLiteral("2/20/2.000/2"));
    // Confirming twice, or a batch that is not in flight, changes nothing.
    ledger.confirm(a.id);
    ledger.confirm(b.id);
    QCOMPARE(text(ledger.outstanding(account)), QStringLiteral("2/20/2.000/2"));
    const UploadLedger::Batch c = ledger.begin(account, RecordIncrements());
    ledger.confirm(c.id);
    QCOMPARE(text(ledger.outstanding(account)), QStringLiteral("0/0/0.000/0"));
    QVERIFY(!QFile::exists(path()));
}

void TestUploadLedger::keptAcrossARestart()
{
    {
        UploadLedger ledger(path());
        ledger.begin(account, inc(3, 30, 3.5, 3));
        // The program ends with the request in flight.
    }
    UploadLedger again(path());
    QCOMPARE(text(again.outstanding(account)), QStringLiteral("3/30/3.500/3"));
    const UploadLedger::Batch batch = again.begin(account, inc(1, 1, 1, 1));
    QCOMPARE(text(batch.increments), QStringLiteral("4/31/4.500/4"));
}

void TestUploadLedger::accountsAreApart()
{
    UploadLedger ledger(path());
    ledger.release(ledger.begin(account, inc(1, 10, 1, 1)).id);
    const UploadLedger::Batch other = ledger.begin(QStringLiteral("77"), inc(2, 20, 2, 2));
    QCOMPARE(text(other.increments), QStringLiteral("2/20/2.000/2"));
    ledger.confirm(other.id);
    QCOMPARE(text(ledger.outstanding(account)), QStringLiteral("1/10/1.000/1"));
    QCOMPARE(text(UploadLedger(path()).outstanding(account)), QStringLiteral("1/10/1.000/1"));
}

void TestUploadLedger::unwritableFileKeepsTheRun()
{
    // The file's folder cannot be made: a file stands where it should be.
    QVERIFY(m_folder->writeFile(QStringLiteral("state"), "not a folder"));
    UploadLedger ledger(path());
    const UploadLedger::Batch batch = ledger.begin(account, inc(1, 10, 1, 1));
    QVERIFY(!ledger.lastWriteSucceeded());
    ledger.release(batch.id);
    // The run still knows them and sends them again.
    QCOMPARE(text(ledger.begin(account, RecordIncrements()).increments), QStringLiteral("1/10/1.000/1"));
}

void TestUploadLedger::fileContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // the account 42 as read
    QTest::newRow("written by the program")
        << UploadLedger::serialise({ { account, inc(5, 50, 12.345, 4) } }) << QStringLiteral("5/50/12.345/4");
    QTest::newRow("account with blanks and a line end")
        << UploadLedger::serialise({ { QStringLiteral("a b\n"), inc(1, 1, 1, 1) }, { account, inc(2, 3, 0.5, 4) } })
        << QStringLiteral("2/3/0.500/4");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("0/0/0.000/0");
    QTest::newRow("junk") << QByteArray("\x00\xff{{", 4) << QStringLiteral("0/0/0.000/0");
    QTest::newRow("too few fields") << QByteArray("42 1 2 3\n") << QStringLiteral("0/0/0.000/0");
    QTest::newRow("negative and fractional counts") << QByteArray("42 -1 2.5 -3 7\n") << QStringLiteral("0/0/0.000/7");
    QTest::newRow("beyond the integer range")
        << QByteArray("42 1e300 2147483648 1e300 2147483647\n") << QStringLiteral("0/0/0.000/2147483647");
    QTest::newRow("texts for numbers") << QByteArray("42 nine - nan inf\n") << QStringLiteral("0/0/0.000/0");
    // Not as the program writes it, but nothing of it is lost.
    QTest::newRow("account twice") << QByteArray("42 1 1 1 1\n42 2 2 2 2\n") << QStringLiteral("3/3/3.000/3");
    // Edited on Windows.
    QTest::newRow("CR LF lines") << QByteArray("42 1 2 3 4\r\n") << QStringLiteral("1/2/3.000/4");
}

void TestUploadLedger::fileContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(text(UploadLedger::parse(bytes).value(account)), expected);
    QVERIFY(m_folder->writeFile(QStringLiteral("state/ledger.json"), bytes));
    QCOMPARE(text(UploadLedger(path()).outstanding(account)), expected);
}

void TestUploadLedger::secondsAreWrittenShortest_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("a sum with float noise") << 0.826 + 1.0 << QByteArray("1.826");
    QTest::newRow("a third") << 1.0 / 3 << QByteArray("0.3333333333333333");
    QTest::newRow("whole") << 60.0 << QByteArray("60");
    QTest::newRow("the smallest step") << 0.001 << QByteArray("0.001");
    QTest::newRow("the largest kept") << 1e12 << QByteArray("1e+12");
}

void TestUploadLedger::secondsAreWrittenShortest()
{
    // The shortest text that reads back as the same number: no float noise in the file, and
    // nothing lost of what the run held.
    QFETCH(double, seconds);
    QFETCH(QByteArray, written);
    const QByteArray bytes = UploadLedger::serialise({ { account, inc(1, 2, seconds, 3) } });
    QCOMPARE(bytes, QByteArray("42 1 2 ") + written + QByteArray(" 3\n"));
    QCOMPARE(UploadLedger::parse(bytes).value(account).seconds, seconds);
}

void TestUploadLedger::sumsStayBounded()
{
    const int max = std::numeric_limits<int>::max();
    QCOMPARE(
        text(UploadLedger::plus(inc(max, max, 1, 1), inc(1, max, 1, 0))), QStringLiteral("%1/%1/2.000/1").arg(max));
    QCOMPARE(text(UploadLedger::minus(inc(1, 1, 1, 1), inc(2, 1, 3, 0))), QStringLiteral("0/0/0.000/1"));
    // What adding and taking away seconds leaves behind is nothing.
    QVERIFY(UploadLedger::isEmpty(UploadLedger::minus(inc(0, 0, 0.1 + 0.2, 0), inc(0, 0, 0.3, 0))));
    QVERIFY(!UploadLedger::isEmpty(inc(0, 0, 0.001, 0)));
}

QTEST_GUILESS_MAIN(TestUploadLedger)
#include "tst_uploadledger.moc"
