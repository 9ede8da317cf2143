/*
 * Finds a character's code and split picture without blocking; on the site path each step is
 * started by a signal or a timer. A new word or scheme ends in lookUp, which shows the code and
 * then reads the pack or hands over to fromSite. From there a pause leads to download, whose
 * failure can go back to fromSite and whose success is reported. m_lookup ties these steps
 * together: it is raised before older work is cancelled, and a late answer carrying another number
 * is dropped.
 */
#include "practice/core/cftjlookup.h"

#include "app/core/characters.h"
#include "app/core/deployconfig.h"
#include "app/core/myapp.h"
#include "app/core/textfile.h"
#include "mainwindow/core/codetablereader.h"
#include "online/core/httpapi.h"
#include "online/core/ownedrequest.h"
#include "online/core/webservice.h"
#include "practice/core/cftjpack.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <memory>

namespace
{

// Capped keeps the bytes gathered so far, which is enough for the probe; Failed hands on an empty
// body.
enum class Outcome { Complete, Capped, Failed };

} // namespace

SplitLookup::Limits &SplitLookup::defaultLimits()
{
    static Limits limits;
    return limits;
}

SplitLookup::SplitLookup(SplitLookupView &view, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_limits(defaultLimits())
    , m_network(new QNetworkAccessManager(this))
    , m_pause(new QTimer(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_pause->setSingleShot(true);
    // Taking m_lookup when the timer fires is right because cancelPending stops the pause whenever
    // the number is raised.
    connect(m_pause, &QTimer::timeout, this, [this]() { download(m_lookup); });
}

SplitLookup::~SplitLookup()
{
    // The manager aborts what is in flight as it goes; no answer may reach this half-gone object.
    for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>())
        reply->disconnect(this);
    delete m_network;
}

QString SplitLookup::prefillFrom(const QString &clipboard)
{
    const QString character = Characters::left(clipboard, 1);
    return !character.isEmpty() && myApp::ReadGbList(character) ? character : QString();
}

QString SplitLookup::pictureType(const QString &scheme)
{
    if (scheme == QLatin1String("86"))
        return QStringLiteral("gif");
    if (scheme == QLatin1String("98"))
        return QStringLiteral("jpg");
    return QString();
}

QUrl SplitLookup::sitePictureUrl(const QString &siteRoot, const QString &scheme, const QString &character)
{
    const QString type = pictureType(scheme);
    if (type.isEmpty())
        return QUrl();
    // "?", "#", "/" and "%" stay inside the one segment.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(character)) + QLatin1Char('.') + type;
    // With 98 and 工 the address ends in /Public/Cf/98cf/%E5%B7%A5.jpg. Strict mode gives an
    // invalid address for a malformed one instead of repairing it.
    return QUrl(siteRoot + QStringLiteral("/Public/Cf/") + scheme + QStringLiteral("cf/") + segment, QUrl::StrictMode);
}

QNetworkReply *SplitLookup::get(
    const QUrl &url, qint64 maxBytes, std::function<void(const QByteArray &body, bool whole)> done)
{
    const QString refusal = WebService::refusalReason(url);
    if (!refusal.isEmpty()) {
        WebService::reportRefusalOnce(refusal);
        // No reply also means that done is never called, so probe and download each settle this
        // case themselves.
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    // The body is gathered here, a small buffer at a time, so a site that sends without end
    // fills no memory; a site that is slow to answer is given up after the time limit.
    reply->setReadBufferSize(64 * 1024);
    auto body = std::make_shared<QByteArray>();
    auto outcome = std::make_shared<Outcome>(Outcome::Complete);
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, outcome, maxBytes]() {
        *body += reply->readAll();
        if (body->size() > maxBytes) {
            *outcome = Outcome::Capped;
            reply->abort();
        }
    });
    // A child of the reply, so it goes when the reply goes. Arriving data does not restart it, so
    // a slow trickle is cut off as well.
    auto *limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, [reply, outcome]() {
        *outcome = Outcome::Failed;
        reply->abort();
    });
    limit->start(m_limits.timeLimitMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, outcome, maxBytes, done]() {
        // Cleared before done runs: fromSite, called from the probe's done, would otherwise still
        // see a probe under way and wait for an answer that has already come.
        if (m_probe == reply)
            m_probe = nullptr;
        if (m_download == reply)
            m_download = nullptr;
        reply->deleteLater();
        if (*outcome == Outcome::Complete && reply->error() == QNetworkReply::NoError)
            *body += reply->readAll();
        else if (*outcome == Outcome::Complete)
            *outcome = Outcome::Failed;
        // The last read above may have passed the cap. A body of exactly maxBytes still counts as
        // whole.
        if (body->size() > maxBytes)
            *outcome = Outcome::Capped;
        if (*outcome == Outcome::Failed)
            body->clear();
        done(*body, *outcome == Outcome::Complete);
    });
    return reply;
}

void SplitLookup::probe()
{
    if (m_probe)
        return;
    m_probe = get(QUrl(WebService::siteRoot()), m_limits.maxProbeBytes, [this](const QByteArray &body, bool) {
        // At the cap enough of the page has been seen to tell.
        const int nul = body.indexOf('\0');
        // The position of the first NUL stands in for the length: a body that starts with NUL
        // gives 0 and is no answer, two letters and a NUL give 2.
        m_siteReachable = (nul < 0 ? body.size() : nul) > 0;
        emit probed(m_siteReachable);
        // A slot of probed may have started a new look-up, which clears this flag; while the flag
        // stands, m_lookup is the look-up that is waiting.
        if (m_waitingForProbe) {
            m_waitingForProbe = false;
            fromSite(m_lookup);
        }
    });
    if (!m_probe) {
        m_siteReachable = false;
        emit probed(false);
    }
}

bool SplitLookup::idle() const
{
    return !m_probe && !m_download && !m_pause->isActive() && !m_waitingForProbe;
}

void SplitLookup::cancelPending()
{
    m_waitingForProbe = false;
    m_pause->stop();
    // abort makes the reply finish, and its handler clears m_download. The callers raised m_lookup
    // first, so the answer is dropped instead of being counted as a failure and retried.
    if (m_download)
        m_download->abort();
}

void SplitLookup::setWord(const QString &text)
{
    // Needed here although lookUp raises it too: an empty text never gets that far, and the answer
    // for the earlier character must still be dropped.
    ++m_lookup;
    cancelPending();
    m_view.clearCodeAndPicture();
    m_word = text;
    if (!m_word.isEmpty())
        lookUp();
}

void SplitLookup::chooseScheme(const QString &scheme)
{
    myApp::Bb = scheme;
    myApp::WriteConfig();
    // The other scheme's code and picture must not stay beside the new scheme's name.
    setWord(m_word);
}

void SplitLookup::lookUp()
{
    ++m_lookup;
    cancelPending();
    // A missing table or a character not in it is no error: the picture is still looked for. A
    // refused or malformed table ends the look-up.
    if (!showCode()) {
        m_view.reportMalformedTable();
        return;
    }
    showPicture();
}

bool SplitLookup::showCode()
{
    const CodeTableFile file = readCodeTableFile(codeTableFolder(), myApp::Bb + QStringLiteral(".txt"));
    if (file.status == CodeTableFile::Missing)
        return true;
    if (file.status == CodeTableFile::Refused)
        return false;
    const SplitCode code = findSplitCode(file.text, m_word);
    if (code.verdict == SplitCode::Malformed)
        return false;
    if (code.verdict == SplitCode::Found)
        m_view.showCode(code.code);
    return true;
}

void SplitLookup::showPicture()
{
    const QString scheme = myApp::Bb;
    const QString type = pictureType(scheme);
    // A scheme the site and the packs have no pictures for: no picture, no question.
    if (type.isEmpty())
        return;
    const QString packName = scheme + QStringLiteral(".rcc");
    if (!QFileInfo::exists(codeTableFolder() + QLatin1Char('/') + packName)) {
        fromSite(m_lookup);
        return;
    }
    // The pack is the only source while it is there, whether or not it holds the character.
    const QString path = containedFileToRead(QStringLiteral("Split-picture pack"), codeTableFolder(), packName);
    QByteArray pack;
    if (path.isEmpty() || readFileBytes(path, &pack) != ReadRefusal::None)
        return;
    const QByteArray picture = SplitPicturePack::readFile(
        pack, SplitPicturePack::picturePath(scheme, m_word, type), m_limits.maxPictureBytes);
    if (!picture.isEmpty())
        m_view.showPicture(picture, QByteArray());
}

void SplitLookup::fromSite(int lookup)
{
    if (lookup != m_lookup)
        return;
    if (m_probe) {
        m_waitingForProbe = true;
        return;
    }
    if (!m_siteReachable) {
        if (!m_view.askDownload())
            return;
        const QString page = DeployConfig::splitLibraryUrl();
        if (page.isEmpty())
            qWarning("No download page of the split-picture packs is configured (SplitLibraryUrl)");
        else
            m_view.openDownloadPage(QUrl(page));
        return;
    }
    m_pause->start(m_limits.retryDelayMs);
}

void SplitLookup::download(int lookup)
{
    if (lookup != m_lookup)
        return;
    const QString scheme = myApp::Bb;
    const QByteArray format = scheme == QLatin1String("98") ? QByteArrayLiteral("JPG") : QByteArrayLiteral("GIF");
    const QUrl url = sitePictureUrl(WebService::siteRoot(), scheme, m_word);
    m_download = get(url, m_limits.maxPictureBytes, [this, lookup, format](const QByteArray &body, bool whole) {
        if (lookup != m_lookup)
            return; // for a character or scheme no longer shown
        // A body past the cap is no picture.
        downloadFinished(lookup, whole && !body.isEmpty() && m_view.showPicture(body, format));
    });
    if (!m_download) {
        // Nothing was sent, so the failure is delivered from the event loop. cancelPending cannot
        // stop this timer, hence the check of the number when it fires.
        QTimer::singleShot(0, this, [this, lookup]() {
            if (lookup == m_lookup)
                downloadFinished(lookup, false);
        });
    }
}

void SplitLookup::downloadFinished(int lookup, bool shown)
{
    if (shown) {
        report();
        return;
    }
    // Starting at 1, the count reaches 3 after two failures; the next failure ends without another
    // try, and so does each one for later characters.
    if (m_retryCount < 3) {
        ++m_retryCount;
        fromSite(lookup);
    }
}

void SplitLookup::report()
{
    // Reached only for a picture that came from the site; a picture from a pack sends nothing.
    EndpointSources sources = EndpointSources::fromStore();
    sources.splitLookupWord = m_word;
    // Each report is released by its own reply, whatever came after it.
    startOwnedRequest(this, m_searchClient, &HttpAPI::doSearch, ApiCallback(), sources);
}
