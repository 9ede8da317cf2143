/*
 * Fetches the speech for a text and plays it after a countdown. speakText builds the address,
 * fetchVoiceAudio opens a new file, startVoiceDownload hands that file to a FileDownload, and its
 * finished signal leads through getVoiceResourceFinished to startVoicePlayback. voiceAudioLoading
 * spans download and countdown and makes speakText refuse a second request; voiceFilePath tells
 * the playback which file to take. The countdown waits inside a call, so this object may be gone
 * or the typing mode changed when it returns.
 */
#include "features/core/voicetyping.h"

#include "app/core/myapp.h"
#include "features/core/filedownload.h"
#include "features/core/mediahost.h"
#include "features/core/soundoutput.h"
#include "features/core/speech.h"
#include "mainwindow/core/session.h"
#include "mainwindow/core/typingmodes.h"
#include "online/core/onlinestate.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QNetworkAccessManager>

#include <memory>

namespace
{

const QString serviceFault = QStringLiteral("听打服务异常，可重启跟打器试试。");
const QString loadingNotice = QStringLiteral("正在加载音频……请耐心等待！");
const QString audioFault = QStringLiteral("音频资源异常，播放失败！请点击听打模式重新加载！");

} // namespace

MediaHost::~MediaHost() = default;

VoiceTyping::VoiceTyping(MediaHost &host, QObject *parent)
    : QObject(parent)
    , unixSeconds([]() { return QDateTime::currentSecsSinceEpoch(); })
    , timeoutMs(FileDownload::defaultTimeoutMs)
    , m_host(host)
{
}

VoiceTyping::~VoiceTyping()
{
    // Its file goes with it: a download cut short leaves nothing behind.
    delete m_download.data();
}

void VoiceTyping::speakText(const QString &text)
{
    const OnlineState &online = m_host.onlineState();
    if (online.voiceToken.isEmpty()) {
        m_host.showTitleNotice(serviceFault, -1);
        return;
    }
    if (voiceAudioLoading) {
        m_host.showTitleNotice(loadingNotice, -1);
        return;
    }
    m_host.hideReferencePane();
    // The levels are written back to the settings, so a speed, pitch or volume of 0 becomes 5
    // there as well as in the request.
    myApp::Spd = Speech::speechLevel(myApp::Spd);
    myApp::Pit = Speech::speechLevel(myApp::Pit);
    myApp::Vol = Speech::speechLevel(myApp::Vol);
    Speech::Request request;
    // The address named by the service wins; the deployment's own is asked for only when that one
    // is empty.
    request.voiceUrl = !online.voiceUrl.isEmpty() ? online.voiceUrl : defaultVoiceUrl ? defaultVoiceUrl() : QString();
    if (request.voiceUrl.isEmpty()) {
        qWarning("No speech address: the service named none and the deployment's VoiceUrl is unset or refused");
        m_host.showTitleNotice(serviceFault, -1);
        return;
    }
    request.token = online.voiceToken;
    request.userName = myApp::CurrentUserName;
    request.spd = myApp::Spd;
    request.pit = myApp::Pit;
    request.vol = myApp::Vol;
    request.per = myApp::Per;
    request.text = text;
    // The address is already percent-encoded, so it is read as encoded; a "%26" in the text must
    // not turn into a separator.
    fetchVoiceAudio(QUrl::fromEncoded(Speech::requestAddress(request)));
}

void VoiceTyping::fetchVoiceAudio(const QUrl &url)
{
    if (url.isEmpty())
        return;
    // Whatever the shared player is playing stops here, background music included, before the new
    // audio is fetched.
    if (m_host.sound().isPlaying())
        m_host.sound().stop();
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    const QString folder = Speech::soundFolderName();
    if (!QDir().mkpath(folder)) {
        m_host.showErrorBox(QStringLiteral("请在软件同目录创建 ") + folder + QStringLiteral(" 文件夹！"));
        return;
    }
    const QString name
        = Speech::voiceFileName(unixSeconds(), [](const QString &candidate) { return QFileInfo::exists(candidate); });
    // The existence test and the opening are two steps; NewOnly makes the opening fail if the name
    // was taken in between.
    auto file = std::make_unique<QFile>(name);
    // A new file only: the one being played is never opened for writing again.
    if (name.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_host.showErrorBox(QStringLiteral("打开音频资源异常！"));
        return;
    }
    // Set only once the file is open, so a failed attempt leaves the earlier path in place.
    voiceFilePath = name;
    downloadFile = std::move(file);
    startVoiceDownload(url);
}

void VoiceTyping::startVoiceDownload(const QUrl &url)
{
    if (!downloadFile)
        return;
    voiceAudioLoading = true;
    // The last one has ended (nothing starts while one runs); it may still be delivering.
    if (m_download)
        m_download->deleteLater();
    m_download
        = new FileDownload(*m_manager, url, std::move(downloadFile), FileDownload::Check::Audio, timeoutMs, this);
    connect(m_download, &FileDownload::progress, this, &VoiceTyping::updateVoiceDataReadProgress);
    connect(m_download, &FileDownload::finished, this, &VoiceTyping::getVoiceResourceFinished);
}

void VoiceTyping::updateVoiceDataReadProgress(qint64 received, qint64 total)
{
    const QString notice = downloadProgressNotice(QStringLiteral("加载音频进度："), received, total);
    if (!notice.isEmpty())
        m_host.showTitleNotice(notice, -1);
}

// Ends a download either way. On failure the loading flag drops at once; on success it stays up
// until startVoicePlayback returns, which is after the countdown.
void VoiceTyping::getVoiceResourceFinished(bool ok)
{
    if (!ok) {
        if (m_download)
            qWarning("The speech audio was not kept: %s", qUtf8Printable(m_download->failure()));
        refuseAudio();
        return;
    }
    // The countdown inside the next call can outlive this object, so the member below is touched
    // only while the guard still points to it.
    const QPointer<VoiceTyping> alive(this);
    startVoicePlayback();
    // Down only now: requests during the countdown are still refused as loading.
    if (alive)
        voiceAudioLoading = false;
}

void VoiceTyping::refuseAudio()
{
    voiceAudioLoading = false;
    m_host.showTitleNotice(audioFault, -1);
}

void VoiceTyping::startVoicePlayback()
{
    if (m_download && m_download->isRunning()) {
        m_host.showTitleNotice(loadingNotice, -1);
        return;
    }
    // A second call during the wait below returns here, so one countdown runs at a time and the
    // sound starts once.
    if (m_countingDown)
        return;
    // The absolute path is fixed before the wait, so a later change of voiceFilePath or of the
    // working directory does not alter what is played.
    const QFileInfo file(QDir::current().absoluteFilePath(voiceFilePath));
    if (voiceFilePath.isEmpty() || !file.isFile() || file.size() == 0) {
        m_host.showTitleNotice(audioFault, -1);
        return;
    }
    const CurrentTextState &text = m_host.currentText();
    const bool competitionAudio = !text.competitionAudioUrl.isEmpty();
    // The link is asked for only when the notice will show it: a service text with competition
    // audio.
    const QString link = text.systemText && competitionAudio && contributionUrl ? contributionUrl() : QString();
    m_host.showTitleNotice(Speech::countdownNotice(myApp::PlayDelay, text.systemText, competitionAudio, link,
                               Speech::speechLevel(myApp::Spd), text.competitionTips),
        -1);
    const QPointer<VoiceTyping> alive(this);
    m_countingDown = true;
    m_host.wait(Speech::countdownMs(myApp::PlayDelay));
    // After the wait no member may be used before this check, not even to lower m_countingDown.
    if (!alive)
        return;
    m_countingDown = false;
    // Listen-and-type was left during the countdown: its audio is not wanted any more.
    if (m_host.typingMode() != VoiceMode)
        return;
    m_host.sound().play(QUrl::fromLocalFile(file.absoluteFilePath()), SoundOutput::Source::Speech);
}

void VoiceTyping::clearSoundFolder()
{
    // Cut short, its file goes with it and nothing is reported.
    if (m_download && m_download->isRunning())
        delete m_download.data();
    // A deleted download sends no finished signal, so the flag is lowered here; otherwise
    // speakText would go on refusing requests as loading.
    voiceAudioLoading = false;
    myApp::ClearFolder(QDir::current().absoluteFilePath(Speech::soundFolderName()));
}
