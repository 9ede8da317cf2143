#pragma once

#include "online/core/apiresult.h"
#include "online/core/baseapi.h"
#include "online/core/endpoints.h"
#include "online/core/uploaddecision.h"
#include "online/core/uploadledger.h"
#include "online/core/uploadlog.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

class HttpAPI;
class TypingSession;

// Opens a page of the service in the system's browser. One small interface, so that tests see
// which pages would open and nothing starts a browser under them.
class UrlOpener
{
public:
    virtual ~UrlOpener();
    virtual void openUrl(const QUrl &url) = 0;
};

// What the uploads need of the main window and of the features beside them. Texts given to
// showTitleNotice are markup in which every text of the service and of the user is escaped.
class UploadsHost
{
public:
    virtual ~UploadsHost();
    virtual void showTitleNotice(const QString &markup, int ms) = 0;
    virtual void showErrorBox(const QString &text) = 0;
    // The next level of the game map (the level feature's request for map "-1").
    virtual void requestGameLevelText(const QString &gameMapId) = 0;
    // The sending window goes back to its mode 分段练习.
    virtual void resetSendingWindowMode() = 0;
};

// The challenge value that goes with a result upload besides the session's competition state
// (the challenged user, the competition's period).
struct ChallengeUploadState {
    QString challengeWinnerName; // winner of the fetched web text
};

// Everything that leaves the program after a text and at closing: the ranked result, the
// record and its increments, the heat map, the log and the site-group post, and the menu
// entries of the typing records. Each operation is the main window's slot of the same name.
// The rule of all of them: nothing the service has not confirmed is thrown away.
class Uploads : public QObject
{
public:
    // ledgerPath: the file of the increments not yet confirmed (see UploadLedger).
    Uploads(TypingSession &session, UploadsHost &host, UrlOpener &opener, const QString &ledgerPath,
        QObject *parent = nullptr);
    // Requests still in flight are dropped; their increments stay in the ledger's file.
    ~Uploads() override;

    ChallengeUploadState challenge;
    // 1 while the user asked for the heat map and its reply has not come; -1 otherwise.
    int heatMapOpenRequested = -1;
    QString pendingLogText;
    QString logPath; // the log file, relative to the working directory
    qint64 maxLogBytes = UploadLog::defaultMaxBytes;
    // A request without progress for this long fails (tests shorten it).
    int transferTimeoutMs = BaseAPI::defaultTransferTimeoutMs;

    // The request in flight of each operation; null when none (a later request replaces an
    // earlier one, whose reply is still handled).
    HttpAPI *uploadResultApi = nullptr;
    HttpAPI *uploadRecordApi = nullptr;
    HttpAPI *incrUserRecordApi = nullptr;
    HttpAPI *heatMapApi = nullptr;
    HttpAPI *uploadLogApi = nullptr;
    HttpAPI *webGroupApi = nullptr;

    // ---- the ranked result ----
    // After every finished text.
    void autoUploadResult();
    // 手动上传成绩, and yes to the results question with its upload box ticked.
    void uploadcjSlot();
    // What the rule reads, as it stands now.
    UploadFacts uploadFacts() const;

    // ---- records, heat map, log, site group ----
    // The end of a finished text: the pending counters are saved, then the record goes to the
    // service (logged out: the heat map instead).
    void uploadRecord();
    // Closing, and 上传底部打字记录 (which reports the reply: reportOutcome).
    void incrUserRecord(bool reportOutcome = false);
    void uploadjlSlot();
    // 跟打详情: the heat map of the last text, opened when the reply names its page.
    void showHeatMap();
    void addHeatMapInfo();
    // Closing: the log, removed from its file once the service has it.
    void uploadLog();
    // The result line to the site group 星梭打字网.
    void sendToWebGroup();

    // ---- menu entries ----
    void myrecordSlot();
    void excelSlot();
    void uploadtxtSlot();
    void uploadctxtSlot();

    // The account whose increments a request carries.
    static QString currentAccount();

private:
    // What a result upload went out with: its reply links to that text's ranking and changes
    // the session only while that result is still the last one.
    struct SentResult {
        QString resultLine;
        QString textTitle;
        int segmentNumber = 1;
        QString cloudGroupNumber;
        QString competitionPeriod;
        QString challengeFlag;
        int isGameMapChallenge = 0;
        QString correctionNote;
    };

    void applyVerdict(const UploadVerdict &verdict);
    void typingOver();
    void onUploadResultReply(const SentResult &sent, bool ok, const QList<ApiResult> &results);
    // A reply that arrived; requested: the request was the one the user asked for.
    void onHeatMapReply(bool requested, const QList<ApiResult> &results);
    void onSendToWebGroupReply(bool ok, const QList<ApiResult> &results);
    // Starts a request of the increments (with the rest of `sources`) for the logged-in
    // account; the reply confirms or releases them.
    void sendIncrements(HttpAPI *&member, void (HttpAPI::*call)(ApiCallback, const EndpointSources &),
        EndpointSources sources, bool reportOutcome);
    // A reply as the uploads read it: the client's outcome, and whether it confirms what was
    // sent (see HttpAPI::replyConfirmed), which alone lets the ledger or the log let go of it.
    using ReplyHandler = std::function<void(bool ok, const QList<ApiResult> &results, bool confirmed)>;
    // A new request in `member`: its handler runs once, then the request is released and the
    // member cleared while it still holds it.
    HttpAPI *start(HttpAPI *&member, void (HttpAPI::*call)(ApiCallback, const EndpointSources &),
        const EndpointSources &sources, ReplyHandler handler);
    // The sources of the finished text and its result.
    EndpointSources resultSources() const;
    void openSignedPage(const QString &path);
    bool requireLogin();

    TypingSession &m_session;
    UploadsHost &m_host;
    UrlOpener &m_opener;
    UploadLedger m_ledger;
    QList<HttpAPI *> m_requests; // every request in flight
};
