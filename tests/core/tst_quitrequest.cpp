/*
 * Raises real signals in the test process and checks that QuitRequest turns them into requested()
 * emissions carrying the signal number. Every test obtains the object through install(), which
 * hands out one shared instance owned by the application, and attaches its spy before raising.
 */
#include "platform/core/quitrequest.h"

#include <QtTest/QtTest>

#include <csignal>

// The quit request: the three signals reach the event loop as requested(), the process lives on.
class TestQuitRequest : public QObject
{
    Q_OBJECT

private slots:
    void signalsBecomeRequests_data();
    void signalsBecomeRequests();
    void installIsIdempotent();
    void burstOfSignals();
};

void TestQuitRequest::signalsBecomeRequests_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestQuitRequest::signalsBecomeRequests()
{
    QFETCH(int, signalNumber);
    QuitRequest *quit = QuitRequest::install();
    QVERIFY(quit);
    QSignalSpy spy(quit, &QuitRequest::requested);
    // In the raising thread, raise() returns after the handler has run, so a count of 0 here means
    // that the handler itself emitted nothing.
    QCOMPARE(::raise(signalNumber), 0);
    // Not emitted inside the handler: only once the event loop reads the pipe.
    QCOMPARE(spy.count(), 0);
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
}

void TestQuitRequest::installIsIdempotent()
{
    QuitRequest *first = QuitRequest::install();
    QCOMPARE(QuitRequest::install(), first);
    QCOMPARE(QuitRequest::instance(), first);
    QCOMPARE(first->parent(), QCoreApplication::instance());
}

void TestQuitRequest::burstOfSignals()
{
    QuitRequest *quit = QuitRequest::install();
    QSignalSpy spy(quit, &QuitRequest::requested);
    for (int i = 0; i < 5; ++i)
        ::raise(SIGTERM);
    // All five are raised before the event loop runs; merging waiting signals into one request
    // would leave the count below 5.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 5, 5000);
}

QTEST_GUILESS_MAIN(TestQuitRequest)
#include "tst_quitrequest.moc"
