/*
 * Sends results, typing records, heat map, log and group posts to the service and turns the
 * replies into notices, opened pages and session changes. Requests go through start, which owns
 * the HttpAPI object until its reply and then runs the operation's handler. Replies can arrive
 * after the session has moved to another text, so handlers work on values captured at sending
 * wherever these may have changed. Increments pass through the ledger and the log stays in its
 * file until a reply confirms them. Menu entries that open site pages go through openSignedPage.
 */
#include "online/core/uploads.h"

#include "app/core/helpers.h"
#include "app/core/logmessage.h"
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "online/core/uploadlinks.h"
#include "online/core/webservice.h"

#include <QtCore/QPointer>

namespace
{

// Shown by requireLogin in an error box; sendToWebGroup has a shorter notice of its own.
const QString loginFirst = QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）");
const QString networkError = QStringLiteral("网络错误！");

// A page that the browser may be given: an http or https address with a host. A message of
// the service that is anything else (file:, javascript:, a text) is never opened.
bool isWebPage(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

UrlOpener::~UrlOpener() = default;

UploadsHost::~UploadsHost() = default;

Uploads::Uploads(
    TypingSession &session, UploadsHost &host, UrlOpener &opener, const QString &ledgerPath, QObject *parent)
    : QObject(parent)
    , logPath(logFilePath())
    , m_session(session)
    , m_host(host)
    , m_opener(opener)
    , m_ledger(ledgerPath)
{
}

Uploads::~Uploads()
{
    // Deleting a request drops its reply: no handler runs on a half-destroyed object.
    qDeleteAll(m_requests);
}

QString Uploads::currentAccount()
{
    // The id takes precedence and the name stands in only while the id is empty. The ledger files
    // each batch under this value.
    return myApp::CurrentUserId.isEmpty() ? myApp::CurrentUserName : myApp::CurrentUserId;
}

HttpAPI *Uploads::start(HttpAPI *&member, void (HttpAPI::*call)(ApiCallback, const EndpointSources &),
    const EndpointSources &sources, ReplyHandler handler)
{
    // Created without a parent: m_requests holds it while the reply is awaited, so the destructor
    // can delete it, and after the reply deleteLater takes over.
    auto *api = new HttpAPI;
    api->setTransferTimeout(transferTimeoutMs);
    member = api;
    m_requests << api;
    // The address of the member, not its value, so that the reply can see whether a later request
    // has taken its place. It points into this object, which is why it is read only after self has
    // been checked.
    HttpAPI **slot = &member;
    const QPointer<Uploads> self(this);
    (api->*call)(
        [self, slot, api, handler](bool ok, QList<ApiResult> results) {
            // From here on the request releases itself: the handler may wait (a timed notice)
            // while the window goes, which must not delete the request under its own reply.
            if (self)
                self->m_requests.removeAll(api);
            // The third argument is separate from ok: handlers that discard local data look at it
            // alone, while those that only show a message use ok and the results.
            handler(ok, results, api->replyConfirmed());
            // A later request may have replaced the member.
            if (self && *slot == api)
                *slot = nullptr;
            // Deferred: this runs inside the object's own reply handling.
            api->deleteLater();
        },
        sources);
    return api;
}

// ---- the ranked result ----

UploadFacts Uploads::uploadFacts() const
{
    // Gathers the session and account state into plain values, so that decideUpload works on one
    // fixed picture. typingOver reads the same facts again for the correction note.
    const TypingSession &s = m_session;
    UploadFacts f;
    f.cypm = myApp::Cypm;
    f.jsms = myApp::Jsms;
    f.pattern = myApp::Pattern;
    f.kjcd = myApp::Kjcd;
    f.loggedIn = !myApp::Token.isEmpty();
    f.segmentNumber = s.text.segmentNumber;
    f.systemText = s.text.systemText;
    f.isGroupText = s.text.isGroupText;
    f.cloudGroupNumber = s.origin.currentGroupNumber;
    f.wholeTextSent = s.sending.wholeTextSent;
    f.textTitle = s.text.textTitle;
    f.resultUploadAllowed = s.resultUploadAllowed;
    f.typedCount = s.progress.typedCount;
    f.textLength = s.textLength;
    f.textFinished = s.progress.textFinished;
    f.speedText = s.metrics.speedText;
    f.wrongCount = s.progress.wrongCount;
    f.resultSpeed = s.resultFields.resultSpeed;
    f.resultAccuracy = s.resultFields.resultAccuracy;
    return f;
}

void Uploads::autoUploadResult()
{
    applyVerdict(decideUpload(uploadFacts(), UploadEntry::Automatic));
}

void Uploads::uploadcjSlot()
{
    applyVerdict(decideUpload(uploadFacts(), UploadEntry::Manual));
}

void Uploads::applyVerdict(const UploadVerdict &verdict)
{
    // Done before the switch, so the permission is stored even when the verdict only shows a
    // notice or does nothing. It is never taken back here.
    if (verdict.allowUpload)
        m_session.resultUploadAllowed = true;
    switch (verdict.action) {
    case UploadVerdict::Nothing:
        break;
    case UploadVerdict::Notice:
        m_host.showTitleNotice(plainInNotice(verdict.notice), verdict.ms);
        break;
    case UploadVerdict::Send:
        typingOver();
        break;
    }
}

EndpointSources Uploads::resultSources() const
{
    const TypingSession &s = m_session;
    // Starts from the stored values and lays the finished text's data over them. Result, record
    // and heat map requests share this base; typingOver and uploadRecord add their own fields on
    // top.
    EndpointSources sources = EndpointSources::fromStore();
    sources.textTitle = s.text.textTitle;
    sources.currentText = s.text.currentText;
    sources.resultFields = s.resultFields;
    sources.resultLine = s.resultLine;
    sources.detailKey = s.progress.detailKey;
    sources.keyLog = s.progress.keys.keyLog;
    sources.speedHistory = s.progress.histories.speedHistory;
    sources.keystrokeHistory = s.progress.histories.keystrokeHistory;
    sources.codeLengthHistory = s.progress.histories.codeLengthHistory;
    return sources;
}

// Fills two sets of values from the session: the sources that form the request, and a SentResult
// that waits for the reply. The second is needed because the user may have started another text by
// then.
void Uploads::typingOver()
{
    const TypingSession &s = m_session;
    EndpointSources sources = resultSources();
    sources.challengeFlag = s.text.challengeFlag;
    sources.challengeWinnerName = challenge.challengeWinnerName;
    sources.challengeSuccessContent = myApp::ChallengeSuccessContent;
    sources.challengeFailContent = myApp::ChallengeFailContent;
    sources.challengeUserId = s.competition.challengeUserId;
    sources.isGameMapChallenge = s.text.isGameMapChallenge;
    sources.isFirstSubmit = s.progress.isFirstSubmit;
    sources.skillHitCount = s.progress.keys.counters.skillHitCount;
    sources.airdropId = s.text.airdropId;
    sources.isGroupText = s.text.isGroupText;
    sources.typingPattern = myApp::Pattern;
    sources.cloudGroupNumber = s.origin.currentGroupNumber;
    sources.segmentNumber = s.text.segmentNumber;
    sources.systemText = s.text.systemText;

    SentResult sent;
    sent.resultLine = s.resultLine;
    sent.textTitle = s.text.textTitle;
    sent.segmentNumber = s.text.segmentNumber;
    sent.cloudGroupNumber = s.origin.currentGroupNumber;
    sent.competitionPeriod = s.competition.competitionPeriod;
    sent.challengeFlag = s.text.challengeFlag;
    sent.isGameMapChallenge = s.text.isGameMapChallenge;
    // Worked out at sending, since the facts it rests on describe the current text and may be
    // different when the reply comes.
    sent.correctionNote = correctionNote(uploadFacts());
    // sent is captured by value, so two result uploads in flight each keep their own copy.
    start(uploadResultApi, &HttpAPI::uploadResult, sources,
        [this, sent](bool ok, const QList<ApiResult> &results, bool) { onUploadResultReply(sent, ok, results); });
}

void Uploads::onUploadResultReply(const SentResult &sent, bool ok, const QList<ApiResult> &results)
{
    if (!ok) {
        // Nothing changes: the same result, challenge fields included, can be sent again.
        m_host.showTitleNotice(networkError, 1500);
        return;
    }
    QString message;
    bool accepted = false;
    // The last message wins, but a single code 0 is enough for acceptance: (0, "a") followed by
    // (1, "b") shows "b" and still counts as accepted. With no results the message is empty and
    // nothing is accepted, yet the ranking link is still shown.
    for (const ApiResult &result : results) {
        message = result.second;
        accepted = accepted || result.first == 0;
    }
    // Two texts finished quickly on a slow service: the reply of the earlier one links to
    // its own ranking but leaves the state of the later text alone.
    const bool lastResult = m_session.resultLine == sent.resultLine;
    // Cleared only for an accepted result whose text is still the finished one; a refused result
    // leaves the flag as it was.
    if (accepted && lastResult && m_session.progress.textFinished)
        m_session.progress.isFirstSubmit = QStringLiteral("0");
    // Needs no acceptance: any reply that came through for the last result ends its challenge.
    // Only the network failure above keeps these fields for another try.
    if (lastResult) {
        // Taken from the flag that was sent, so the reset of the session's flag below cannot
        // affect it.
        m_session.origin.challengeUploaded = sent.challengeFlag == QStringLiteral("2");
        m_host.resetSendingWindowMode();
        m_session.text.challengeFlag = QStringLiteral("0");
        challenge.challengeWinnerName.clear();
    }
    RankingInputs in;
    in.segmentNumber = sent.segmentNumber;
    in.textTitle = sent.textTitle;
    in.cloudGroupNumber = sent.cloudGroupNumber;
    in.competitionPeriod = sent.competitionPeriod;
    in.webBase = WebService::webBase();
    in.signedQuery = myApp::BuildBaseSignedQuery();
    // The note and the message are escaped one by one, while rankingLink is markup and must stay
    // unescaped to work as a link.
    m_host.showTitleNotice(
        plainInNotice(sent.correctionNote) + plainInNotice(message) + rankingLink(rankingAddress(in)), -1);
    // The next level is requested only for the last result, so a late reply to an earlier text
    // cannot replace the one being typed.
    if (lastResult && myApp::AutoChangeAnce && sent.isGameMapChallenge == 1)
        m_host.requestGameLevelText(QStringLiteral("-1"));
}

// ---- records and increments ----

void Uploads::sendIncrements(HttpAPI *&member, void (HttpAPI::*call)(ApiCallback, const EndpointSources &),
    EndpointSources sources, bool reportOutcome)
{
    // The counters move from the typing records into a ledger batch before anything is sent, so
    // from here on the ledger answers for them. The batch id ties the later reply to exactly these
    // numbers.
    const UploadLedger::Batch batch = m_ledger.begin(currentAccount(), m_session.typingRecords.takeIncrements());
    warnIfNotWritten(m_ledger.lastWriteSucceeded(), QStringLiteral("未确认的打字记录"));
    sources.incrDailyRecord = batch.increments.dailyChars;
    sources.incrTotalKeystrokes = batch.increments.keystrokes;
    sources.incrTotalTime = batch.increments.seconds;
    sources.incrTotalWordNum = batch.increments.wordNum;
    const quint64 id = batch.id;
    // The first argument, ok, is ignored on purpose: only a confirmed reply settles the batch, and
    // any other outcome releases it, so the increments are not lost.
    start(member, call, sources, [this, id, reportOutcome](bool, const QList<ApiResult> &, bool done) {
        if (done)
            m_ledger.confirm(id);
        else
            m_ledger.release(id);
        // Checked again because confirm and release also change the ledger.
        warnIfNotWritten(m_ledger.lastWriteSucceeded(), QStringLiteral("未确认的打字记录"));
        // Only the menu entry asks for this; uploads after a text and at closing stay silent.
        if (reportOutcome)
            m_host.showTitleNotice(done ? QStringLiteral("上传成功！") : networkError, done ? 1000 : 1500);
    });
}

void Uploads::uploadRecord()
{
    // Saved before the login check, so the session's records are kept for a logged-out user too.
    warnIfNotWritten(m_session.typingRecords.saveSessionRecords(), QStringLiteral("统计记录"));
    // Logged out, no increments are taken, so they stay with the typing records.
    if (myApp::Token.isEmpty()) {
        addHeatMapInfo();
        return;
    }
    EndpointSources sources = resultSources();
    sources.isSystemText = m_session.recordIsSystemText ? 1 : 0;
    sendIncrements(uploadRecordApi, &HttpAPI::uploadRecord, sources, false);
}

void Uploads::incrUserRecord(bool reportOutcome)
{
    warnIfNotWritten(m_session.typingRecords.saveSessionRecords(), QStringLiteral("统计记录"));
    if (myApp::Token.isEmpty())
        return;
    // Needs no data of a text, so it starts from the stored values alone, unlike uploadRecord.
    sendIncrements(incrUserRecordApi, &HttpAPI::incrUserRecord, EndpointSources::fromStore(), reportOutcome);
}

void Uploads::uploadjlSlot()
{
    if (requireLogin())
        incrUserRecord(true);
}

// ---- heat map ----

void Uploads::showHeatMap()
{
    // Must be set before the call, because addHeatMapInfo reads it while building the request.
    heatMapOpenRequested = 1;
    addHeatMapInfo();
}

void Uploads::addHeatMapInfo()
{
    // Decided for each request: only the one the user asked for may open a page.
    const bool requested = heatMapOpenRequested == 1;
    start(heatMapApi, &HttpAPI::addHeatMapInfo, resultSources(),
        [this, requested](bool ok, const QList<ApiResult> &results, bool) {
            // Reset before the outcome is looked at, so a failed request also ends the user's wish
            // and a later automatic upload opens no page.
            if (requested)
                heatMapOpenRequested = -1;
            if (!ok) {
                // The automatic upload after a text fails without a word.
                if (requested)
                    m_host.showTitleNotice(QStringLiteral("网络异常！"), -1);
                return;
            }
            onHeatMapReply(requested, results);
        });
}

void Uploads::onHeatMapReply(bool requested, const QList<ApiResult> &results)
{
    // Only the last result counts here, and the check for an empty list must come first because
    // last() needs an element.
    if (results.isEmpty() || results.last().first == -1) {
        m_host.showTitleNotice(QStringLiteral("网络异常！"), -1);
        return;
    }
    const QString message = results.last().second;
    if (results.last().first != 0) {
        m_host.showTitleNotice(plainInNotice(message), -1);
        return;
    }
    if (!requested)
        return;
    // On success the message itself is the page's address. It is trimmed because surrounding
    // spaces or a line end are not part of it; a message that is no web page is shown as text
    // instead.
    const QUrl page(message.trimmed(), QUrl::TolerantMode);
    if (isWebPage(page))
        m_opener.openUrl(page);
    else
        m_host.showTitleNotice(plainInNotice(message), -1);
}

// ---- log ----

void Uploads::uploadLog()
{
    const std::optional<UploadLog::Snapshot> snapshot = UploadLog::read(logPath, maxLogBytes);
    if (!snapshot)
        return;
    pendingLogText = snapshot->text;
    EndpointSources sources;
    sources.pendingLogText = pendingLogText;
    const QString path = logPath;
    // The raw bytes, not the decoded text, are kept for removeSent: the text has its line ends
    // changed and would no longer match the front of the file.
    const QByteArray sent = snapshot->bytes;
    // Captures only copies of path and bytes, so removal does not depend on the current logPath or
    // on a later snapshot.
    start(uploadLogApi, &HttpAPI::uploadLog, sources, [path, sent](bool, const QList<ApiResult> &, bool confirmed) {
        if (confirmed)
            UploadLog::removeSent(path, sent);
    });
}

// ---- site group ----

void Uploads::sendToWebGroup()
{
    if (myApp::Token.isEmpty()) {
        m_host.showTitleNotice(QStringLiteral("请先登录"), -1);
        return;
    }
    EndpointSources sources;
    sources.textTitle = m_session.text.textTitle;
    // The line of the text, not whatever the clipboard holds by now.
    sources.resultLine = m_session.resultLine;
    start(webGroupApi, &HttpAPI::sendToWebGroup, sources,
        [this](bool ok, const QList<ApiResult> &results, bool) { onSendToWebGroupReply(ok, results); });
}

void Uploads::onSendToWebGroupReply(bool ok, const QList<ApiResult> &results)
{
    if (!ok || results.isEmpty() || results.last().first == -1) {
        m_host.showTitleNotice(networkError, 1500);
        return;
    }
    if (results.last().first == 0)
        m_host.showTitleNotice(plainInNotice(results.last().second), -1);
}

// ---- menu entries ----

bool Uploads::requireLogin()
{
    if (!myApp::Token.isEmpty())
        return true;
    m_host.showErrorBox(loginFirst);
    return false;
}

void Uploads::openSignedPage(const QString &path)
{
    const QString base = WebService::webBase();
    // The base is checked before any query is built, so no signed fields are attached to an
    // address that WebService refuses.
    const QString refusal = WebService::refusalReason(QUrl(base));
    if (!refusal.isEmpty()) {
        WebService::reportRefusalOnce(refusal);
        return;
    }
    // Without signing material there is no query: the page opens without one.
    const QString query = myApp::BuildBaseSignedQuery();
    // With the query "a=1" the page ends in "?a=1"; with an empty one no lone "?" is left behind.
    m_opener.openUrl(QUrl(base + path + (query.isEmpty() ? QString() : QLatin1Char('?') + query)));
}

void Uploads::myrecordSlot()
{
    if (requireLogin())
        openSignedPage(QStringLiteral("/Home/Index/mydzjl"));
}

void Uploads::excelSlot()
{
    if (requireLogin())
        openSignedPage(QStringLiteral("/Index/download"));
}

void Uploads::uploadtxtSlot()
{
    m_host.showErrorBox(QStringLiteral("该版本暂未开放！"));
}

void Uploads::uploadctxtSlot()
{
    uploadtxtSlot();
}
