/*
 * Prepares the fake web service, a logged-in user, a session with a fixed clock and a recording
 * host for each test, and waits for requests to finish. The service is started once, before the
 * per-test setup.
 */
#include "tests/support/onlinetextstest.h"

#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "platform/core/credentials.h"
#include "tests/support/uploadfixture.h"

#include <QtTest/QtTest>

bool OnlineTextsTest::startService()
{
    Credentials::setSecretServiceAllowed(false);
    return service.start();
}

void OnlineTextsTest::setUpTest()
{
    folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    service.serveAsWebService(UploadFixture::secret());
    service.clearRequests();
    UploadFixture::logIn(QStringLiteral("42"));
    session = std::make_unique<TypingSession>([] { return qint64(0); }, [] { return QDate(2026, 5, 1).startOfDay(); });
    host = std::make_unique<RecordingTextsHost>(*session);
}

void OnlineTextsTest::tearDownTest()
{
    // Reverse order of creation: the host was built on the session, so it goes first.
    host.reset();
    session.reset();
    UploadFixture::logOut();
    folder.reset();
}

void OnlineTextsTest::waitFor(HttpAPI *const &member)
{
    // Without this check a request that never started would pass as finished. The pointer is taken
    // by reference so that the wait sees it become null.
    QVERIFY(member);
    QTRY_VERIFY_WITH_TIMEOUT(!member, 8000);
}

void OnlineTextsTest::waitForChained(const QByteArray &path, int count, HttpAPI *const &member)
{
    // A null member alone could be the gap before the chained request starts, so the count must be
    // reached too.
    QTRY_VERIFY_WITH_TIMEOUT(service.requestsTo(path).size() >= count && !member, 8000);
}
