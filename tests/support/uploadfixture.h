#pragma once

#include "online/core/uploads.h"
#include "tests/support/fakehttpservice.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

class TypingSession;

// The main window as the uploads see it: every notice, box and request is written down.
class RecordingUploadsHost : public UploadsHost
{
public:
    struct Notice {
        QString markup;
        int ms = 0;
    };
    QList<Notice> notices;
    QStringList errorBoxes;
    QStringList gameLevelRequests;
    int sendingModeResets = 0;

    void showTitleNotice(const QString &markup, int ms) override { notices << Notice { markup, ms }; }
    void showErrorBox(const QString &text) override { errorBoxes << text; }
    void requestGameLevelText(const QString &gameMapId) override { gameLevelRequests << gameMapId; }
    void resetSendingWindowMode() override { ++sendingModeResets; }
    // The markup of the last notice, or empty.
    QString lastNotice() const { return notices.isEmpty() ? QString() : notices.last().markup; }
};

// The pages the uploads would open in the browser.
class RecordingUrlOpener : public UrlOpener
{
public:
    QList<QUrl> opened;
    void openUrl(const QUrl &url) override { opened << url; }
};

namespace UploadFixture
{

// The signing secret the tests share with the test service.
QString secret();
// Paths of the test service for the upload endpoints.
QByteArray path(const char *endpoint); // "/index.php/Api/" + endpoint
constexpr const char *resultPath = "Rank/uploadResult";
constexpr const char *recordPath = "Record/uploadRecord";
constexpr const char *incrementPath = "User/incrUserRecord";
constexpr const char *heatMapPath = "HeatMap/addHeatMapInfo";
constexpr const char *logPath = "PcLog/uploadLog";
constexpr const char *webGroupPath = "Rank/sendToWebGroup";

FakeHttpService::Fixture reply(int error, const QString &message, int delayMs = 0);
// A reply whose message is the object as the service writes it.
FakeHttpService::Fixture objectReply(const QJsonObject &object, int error = 0);
FakeHttpService::Fixture status(int code);
FakeHttpService::Fixture dropped();

// A user of the service with a token; logOut() clears the account again.
void logIn(const QString &userId = QStringLiteral("42"));
void logOut();

// The session after a service text 春晓 of ten characters was typed to its end with a
// good result: everything the uploads read. `line` tells results apart.
void finishServiceText(TypingSession &session, const QString &line = QStringLiteral("第1段 速度120.00 校检:abc123"));

// The fields of a request other than the common ones, as name=value, sorted.
QStringList ownFields(const FakeHttpService::Request &request);

} // namespace UploadFixture
