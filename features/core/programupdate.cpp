/*
 * Finds out whether a newer version is offered and downloads it into the working directory. The
 * functions in ProgramUpdate are rules over plain values; ProgramUpdater applies them and talks to
 * the user through its host. updateSlot compares the versions, chooses the address and opens the
 * file, then startDownload hands both to a FileDownload, whose signals come back to
 * updateDataReadProgress and httpFinished. updateUrl and downloadFile carry the data between those
 * two steps, so they must be set before startDownload runs.
 */
#include "features/core/programupdate.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "app/core/textfile.h"
#include "features/core/filedownload.h"
#include "online/core/onlinestate.h"
#include "online/core/webservice.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>

#include <memory>

namespace ProgramUpdate
{

QString buildDate()
{
    return QStringLiteral("2022-10-01");
}

std::optional<Version> parseVersion(const QString &text)
{
    // At most nine digits before the point, so the conversion to qint64 can't overflow. The
    // fraction may have thirty, more than an integer holds, and therefore stays text.
    static const QRegularExpression form(QStringLiteral("^[vV]?([0-9]{1,9})(?:\\.([0-9]{1,30}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Version version;
    version.integer = match.captured(1).toLongLong();
    version.fraction = match.captured(2);
    // Makes equal versions equal as text: "1.10" and "1.1" both keep the fraction "1", while "1"
    // and "1.0" both keep an empty one.
    while (version.fraction.endsWith(QLatin1Char('0')))
        version.fraction.chop(1);
    return version;
}

int compareVersions(const Version &a, const Version &b)
{
    if (a.integer != b.integer)
        return a.integer < b.integer ? -1 : 1;
    // Digit by digit: without trailing zeros, the shorter of two equal beginnings is the lower.
    return QString::compare(a.fraction, b.fraction);
}

bool isNewer(const QString &current, const QString &offered)
{
    const std::optional<Version> a = parseVersion(current);
    const std::optional<Version> b = parseVersion(offered);
    // Both texts must parse, so a malformed version from the service never leads to a download.
    return a && b && compareVersions(*a, *b) < 0;
}

QString packageUrl(const QString &siteRoot)
{
    return siteRoot + QStringLiteral("/xs.7z");
}

QString updateNotice(
    const QString &appVersion, const QString &newVersion, const QString &siteRoot, const QString &latestTitle)
{
    if (!isNewer(appVersion, newVersion))
        return QString();
    // The notice is markup, so the address is escaped for its attribute as well as the title for
    // its text.
    return QStringLiteral("版本更新啦，下载完整版 <a href='") + packageUrl(siteRoot).toHtmlEscaped()
        + QStringLiteral("'>") + plainText(latestTitle) + QStringLiteral("</a> 或点击 帮助→更新软件星梭升级");
}

Target target(const QString &siteRoot, const QString &newVersion, int newVersionUpdateStatus)
{
    Target t;
    // Status 1 alone means the single program file; every other value falls back to the package.
    // successMessage makes the same test and must stay in step, or the user is told to look for
    // the wrong file.
    t.url = newVersionUpdateStatus == 1
        ? siteRoot + QLatin1Char('/') + programTitle() + newVersion + QStringLiteral(".exe")
        : packageUrl(siteRoot);
    // Decoded before it is cut at the last slash, so an encoded slash can't remain in the file
    // name. The path "/xs.7z" gives "xs.7z".
    const QString path = QUrl(t.url).path(QUrl::FullyDecoded);
    t.fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return t;
}

QString successMessage(const QString &latestTitle, int newVersionUpdateStatus)
{
    if (newVersionUpdateStatus == 1)
        return QStringLiteral("下载成功，请重启软件目录下") + latestTitle + QStringLiteral(".exe");
    return QStringLiteral("下载成功，请解压软件目录下xs.7z文件");
}

Start start(const QString &appVersion, const OnlineState &state)
{
    // Tested first: without this, missing base information with an empty version would be reported
    // as up to date.
    if (state.latestVersionTitle.isEmpty())
        return Start::NoBaseInformation;
    return isNewer(appVersion, state.newVersion) ? Start::Download : Start::UpToDate;
}

bool firstStartAfterUpdate(const QString &lastUpdateVersion, const QString &appVersion)
{
    // An empty stored version means no update was recorded and doesn't count, even if the running
    // version were empty too.
    return !lastUpdateVersion.isEmpty() && lastUpdateVersion == appVersion;
}

QString shortcutPath(const QString &desktopFolder)
{
    return desktopFolder + QLatin1Char('/') + programTitle() + QStringLiteral(".exe - 快捷方式.lnk");
}

QString downloadFolder()
{
    return QDir::currentPath();
}

QString downloadAddressText(const QString &siteRoot, const QDate &today)
{
    // Whole days between the dates: 2014-12-02 gives 1, 2015-12-01 gives 365.
    const qint64 days = QDate(2014, 12, 1).daysTo(today);
    return QStringLiteral("<a href='") + packageUrl(siteRoot).toHtmlEscaped() + QStringLiteral("'>") + programTitle()
        + QStringLiteral("</a>从2014/12/1至今已经更新<font color='red';><b>") + QString::number(days)
        + QStringLiteral("</b></font>天");
}

QString aboutText(const QString &appTitle)
{
    return appTitle + QStringLiteral(" 更新时间:") + buildDate()
        + QStringLiteral("\n跟打练习：照着文本输入，记下速度、击键和码长。\n本版本运行于 Linux。");
}

} // namespace ProgramUpdate

ProgramUpdateHost::~ProgramUpdateHost() = default;

ProgramUpdater::ProgramUpdater(ProgramUpdateHost &host, QObject *parent)
    : QObject(parent)
    , timeoutMs(FileDownload::defaultTimeoutMs)
    , m_host(host)
{
}

ProgramUpdater::~ProgramUpdater()
{
    // A download cut short is never committed.
    delete m_download.data();
}

bool ProgramUpdater::downloading() const
{
    // The pointer clears itself when the download is deleted, so it has to be tested before use.
    return m_download && m_download->isRunning();
}

void ProgramUpdater::updateSlot()
{
    if (downloading())
        return;
    // Until onlineState is set, the start values stand in.
    const OnlineState &state = onlineState ? onlineState() : stateOrStartValues(nullptr);
    switch (ProgramUpdate::start(programVersion(), state)) {
    case ProgramUpdate::Start::NoBaseInformation:
        m_host.showTitleNotice(QStringLiteral("网络异常！"), 1000);
        return;
    case ProgramUpdate::Start::UpToDate:
        m_host.showTitleNotice(QStringLiteral("当前已是最新版本，无需更新！"), 1000);
        return;
    case ProgramUpdate::Start::Download:
        break;
    }
    const ProgramUpdate::Target t
        = ProgramUpdate::target(WebService::siteRoot(), state.newVersion, state.newVersionUpdateStatus);
    updateUrl = t.url;
    // Checked before the file is opened, so a refused address leaves the folder untouched.
    const QString reason = WebService::refusalReason(QUrl(updateUrl));
    if (!reason.isEmpty()) {
        WebService::reportRefusalOnce(reason);
        fail();
        return;
    }
    const QString path = containedPath(ProgramUpdate::downloadFolder(), t.fileName);
    auto file = std::make_unique<QSaveFile>(path);
    // Never written over something that is no regular file (a FIFO, a folder).
    if (path.isEmpty() || !regularFileOrNone(QStringLiteral("Update file"), path)
        || !file->open(QIODevice::WriteOnly)) {
        qDebug("file open error");
        fail();
        return;
    }
    downloadFile = std::move(file);
    startDownload();
}

void ProgramUpdater::startDownload()
{
    if (!downloadFile)
        return;
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    // Deleted later, not at once, so an earlier download that is still delivering a signal can
    // return from it.
    if (m_download)
        m_download->deleteLater();
    // The file moves into the download and downloadFile becomes null. Another startDownload
    // without a newly opened file therefore returns at its first test.
    m_download = new FileDownload(
        *m_manager, QUrl(updateUrl), std::move(downloadFile), FileDownload::Check::WholeFile, timeoutMs, this);
    connect(m_download, &FileDownload::progress, this, &ProgramUpdater::updateDataReadProgress);
    connect(m_download, &FileDownload::finished, this, &ProgramUpdater::httpFinished);
}

void ProgramUpdater::updateDataReadProgress(qint64 received, qint64 total)
{
    const QString notice = downloadProgressNotice(QStringLiteral("下载进度："), received, total);
    if (!notice.isEmpty())
        m_host.showTitleNotice(notice, -1);
}

void ProgramUpdater::httpFinished(bool ok)
{
    if (!ok) {
        if (m_download)
            qWarning("The program update was not kept: %s", qUtf8Printable(m_download->failure()));
        fail();
        return;
    }
    // A copy, unlike in updateSlot: the host calls below may run events, and the version stored
    // must belong to the same state as the message shown.
    const OnlineState state = onlineState ? onlineState() : stateOrStartValues(nullptr);
    const QPointer<ProgramUpdater> alive(this);
    m_host.showTitleNotice(QStringLiteral("下载完成"), 1000);
    // The notice may have led to this object's end; no member may be touched after that.
    if (!alive)
        return;
    // Stored before the question, so it is kept whatever the answer. firstStartAfterUpdate
    // compares this value with the running version.
    myApp::LastUpdateVerion = state.newVersion;
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
    if (m_host.askQuestion(ProgramUpdate::successMessage(state.latestVersionTitle, state.newVersionUpdateStatus)))
        m_host.closeAndShowFolder();
}

void ProgramUpdater::fail()
{
    m_host.showErrorBox(QStringLiteral("下载失败，请稍后重试！"));
}
