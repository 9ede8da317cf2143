#pragma once

#include "tests/support/fakehttpservice.h"
#include "tests/support/recordingtextshost.h"
#include "tests/support/testfolder.h"

#include <QtCore/QObject>

#include <memory>

class HttpAPI;
class TypingSession;

// The base of a logic test of the service's texts: the test service as the web service, and for
// each test function a sealed working folder with the default settings, a logged-in user
// ("42"), a fresh typing session and the recording host (made in setUpTest, gone in
// tearDownTest).
class OnlineTextsTest : public QObject
{
protected:
    bool startService();
    void setUpTest();
    void tearDownTest();
    // The request in `member` was answered and its reply handled.
    void waitFor(HttpAPI *const &member);
    // A request that another reply starts: `count` requests reached `path` and were handled.
    void waitForChained(const QByteArray &path, int count, HttpAPI *const &member);

    FakeHttpService service;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TypingSession> session;
    std::unique_ptr<RecordingTextsHost> host;
};
