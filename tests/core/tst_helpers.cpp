#include "app/core/helpers.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <sys/resource.h>

namespace
{

qint64 processCpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

} // namespace

// The small shared helpers: MD5 digests, letters to key codes and the wait that keeps events running.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void md5Hex_data();
    void md5Hex();
    void letterToKeyCode_data();
    void letterToKeyCode();
    void waitZeroReturnsAtOnce();
    void waitHandlesTimersAndLastsItsTime();
    void waitHandlesWhatWasPendingEvenWhenLate();
    void waitDoesNotSpin();
    void nestedWaitsEndInnerFirst();
};

void TestHelpers::md5Hex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << QString() << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("中") << QStringLiteral("中") << QStringLiteral("aed1dfbc31703955e64806b799b67645");
}

void TestHelpers::md5Hex()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(::md5Hex(text), digest);
}

void TestHelpers::letterToKeyCode_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("code");
    QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("65");
    QTest::newRow("b") << QStringLiteral("b") << QStringLiteral("66");
    QTest::newRow("m") << QStringLiteral("m") << QStringLiteral("77");
    QTest::newRow("z") << QStringLiteral("z") << QStringLiteral("90");
    QTest::newRow("A") << QStringLiteral("A") << QString();
    QTest::newRow("ab") << QStringLiteral("ab") << QString();
    QTest::newRow("1") << QStringLiteral("1") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("full-width a") << QStringLiteral("ａ") << QString();
}

void TestHelpers::letterToKeyCode()
{
    QFETCH(QString, letter);
    QFETCH(QString, code);
    QCOMPARE(::letterToKeyCode(letter), code);
}

void TestHelpers::waitZeroReturnsAtOnce()
{
    // Nothing waited for: no event handled, not even the clock read.
    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    int reads = 0;
    const WaitClock counting = [&reads]() {
        ++reads;
        return qint64(0);
    };
    waitProcessingEventsBy(0, counting);
    waitProcessingEventsBy(-5, counting);
    waitProcessingEvents(0);
    QCOMPARE(reads, 0);
    QVERIFY(!ran); // no events processed
    QTRY_VERIFY(ran);
}

void TestHelpers::waitHandlesTimersAndLastsItsTime()
{
    // Time as the wait's clock tells it: 20 ms each time the ticker fires, whatever the pace of
    // the machine. The wait ends on the tick that brings it to its 300 ms, not before, not after.
    qint64 now = 1000;
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++ticks;
        now += 20;
    });
    ticker.start(5);
    int fired = 0;
    QTimer::singleShot(0, this, [&] { ++fired; });
    waitProcessingEventsBy(300, [&now]() { return now; });
    QCOMPARE(fired, 1);
    QCOMPARE(ticks, 15);
    QCOMPARE(now, qint64(1300));
}

void TestHelpers::waitHandlesWhatWasPendingEvenWhenLate()
{
    // The thread got the processor only after the time was up: what waited is handled all the same.
    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    qint64 now = 0;
    waitProcessingEventsBy(150, [&now]() { return now += 1000; });
    QVERIFY(ran);
}

void TestHelpers::waitDoesNotSpin()
{
    const qint64 cpuBefore = processCpuMicroseconds();
    QElapsedTimer clock;
    clock.start();
    waitProcessingEvents(500);
    const qint64 cpu = processCpuMicroseconds() - cpuBefore;
    QVERIFY(clock.elapsed() >= 500);
    // A spinning wait would use about 500 ms of processor time.
    QVERIFY2(cpu < 50000, qPrintable(QStringLiteral("%1 us of CPU").arg(cpu)));
}

void TestHelpers::nestedWaitsEndInnerFirst()
{
    QStringList order;
    QTimer::singleShot(20, this, [&] {
        order << QStringLiteral("inner start");
        waitProcessingEvents(100);
        order << QStringLiteral("inner end");
    });
    QElapsedTimer clock;
    clock.start();
    waitProcessingEvents(60);
    order << QStringLiteral("outer end");
    QCOMPARE(order,
        (QStringList { QStringLiteral("inner start"), QStringLiteral("inner end"), QStringLiteral("outer end") }));
    QVERIFY(clock.elapsed() >= 100);
}

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
