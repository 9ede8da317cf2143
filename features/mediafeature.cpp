#include "features/mediafeature.h"

#include "app/core/deployconfig.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "features/core/deployedaddress.h"
#include "features/core/speech.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/typingwindow.h"
#include "online/core/onlinestate.h"
#include "online/core/webservice.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

MediaFeature::MediaFeature(MainWindowContext &context)
    : Feature(context)
    , waitHook(&waitProcessingEvents)
    , m_music(*this)
    , m_voice(*this)
{
    m_sound.failureHandler
        = [this](const QString &error) { showTitleNotice(QStringLiteral("无法播放声音：") + plainText(error), -1); };
    m_sound.statusHandler = [this](AudioPlayer::Status status) { mediaStatusChanged(status); };
    // Read when the first speech is asked for, not at start.
    m_voice.defaultVoiceUrl = []() { return deployedAddress("VoiceUrl", DeployConfig::mediaDeployment().voiceUrl); };
    m_voice.contributionUrl = []() -> QString {
        return WebService::webBase() + QStringLiteral("/Home/MusicContribution/index?") + myApp::BuildBaseSignedQuery();
    };

    CommandTable &c = context.commands();
    c.setHandler(Command::ListenTyping, [this]() { voiceTypingSlot(); });
    c.setHandler(Command::BackgroundMusic, [this]() { playMusicSlot(); });
    c.setHandler(Command::NextMusic, [this]() { changeMusicSlot(); });

    connect(&context, &MainWindowContext::speakTextRequested, this, &MediaFeature::speakText);
    connect(
        &context, &MainWindowContext::musicPlayRequested, this, [this](const QString &url) { m_music.playMusic(url); });
    connect(&context, &MainWindowContext::musicChangeRequested, this, &MediaFeature::changeMusicSlot);
    connect(&context, &MainWindowContext::voiceTypingRequested, this, &MediaFeature::voiceTypingSlot);
    connect(&context, &MainWindowContext::voiceModeLeft, this, &MediaFeature::leaveVoiceTypingMode);
    connect(&context, &MainWindowContext::voicePlaybackRequested, this, &MediaFeature::startVoicePlayback);
    connect(&context, &MainWindowContext::windowClosing, this, [this]() { m_voice.clearSoundFolder(); });
}

MediaFeature::~MediaFeature() = default;

void MediaFeature::setPlayerFactory(SoundOutput::Factory factory)
{
    m_sound.setFactory(std::move(factory));
}

void MediaFeature::voiceTypingSlot()
{
    const TypingSession &session = context().session();
    const CurrentTextState &text = session.text;
    const int limit = onlineState().voiceTypingNum;
    switch (Speech::entry(text.segmentNumber, text.currentText.size(), limit, text.systemText, text.competitionAudioUrl,
        m_voice.voiceAudioLoading)) {
    case Speech::Entry::RefuseMaster:
        showErrorBox(QStringLiteral("大师赛不可更换模式！"));
        if (QAction *master = context().modeActions.value(MasterMode))
            master->setChecked(true);
        return;
    case Speech::Entry::RefuseLength:
        showErrorBox(Speech::lengthRefusal(limit));
        // The entry's check goes back to the mode that stays.
        if (QAction *current = context().modeActions.value(session.typingMode))
            current->setChecked(true);
        return;
    case Speech::Entry::WaitForLoading:
        enterVoiceMode();
        showTitleNotice(QStringLiteral("正在加载音频……请耐心等待！"), -1);
        return;
    case Speech::Entry::CompetitionAudio:
        enterVoiceMode();
        m_voice.fetchVoiceAudio(QUrl(text.competitionAudioUrl));
        return;
    case Speech::Entry::Speak:
        enterVoiceMode();
        speakText(context().session().text.currentText);
        return;
    }
}

void MediaFeature::enterVoiceMode()
{
    MainWindowContext &c = context();
    if (QAction *action = c.modeActions.value(VoiceMode))
        action->setChecked(true);
    if (c.modeMenu)
        c.modeMenu->setTitle(QStringLiteral("听打模式"));
    c.session().typingMode = VoiceMode;
    // Putting back the stored mode at start changes nothing, so nothing is written then.
    if (myApp::Pattern != VoiceMode) {
        myApp::Pattern = VoiceMode;
        warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("模式设置"));
    }
    c.typing().resetSlot();
    hideReferencePane();
    if (c.statusLabels.progress)
        c.statusLabels.progress->show();
    emit c.entryStyleRequested();
    emit c.entryFontRequested();
}

void MediaFeature::leaveVoiceTypingMode()
{
    TypingSession &session = context().session();
    if (session.typingMode != VoiceMode)
        return;
    if (m_sound.isPlaying())
        m_sound.stop();
    context().typing().loadText(1, session.savedTitle, session.savedText);
}

void MediaFeature::speakText(const QString &text)
{
    m_voice.speakText(text);
}

void MediaFeature::startVoicePlayback()
{
    m_voice.startVoicePlayback();
}

void MediaFeature::changeMusicSlot()
{
    m_music.changeMusicSlot();
}

void MediaFeature::playMusicSlot()
{
    m_music.playMusicSlot();
}

void MediaFeature::mediaStatusChanged(AudioPlayer::Status status)
{
    m_music.mediaStatusChanged(status);
}

void MediaFeature::showTitleNotice(const QString &markup, int ms)
{
    context().showTitleNotice(markup, ms);
}

void MediaFeature::showErrorBox(const QString &text)
{
    ::showErrorBox(text, Qt::PlainText);
}

void MediaFeature::wait(int ms)
{
    if (waitHook)
        waitHook(ms);
}

SoundOutput &MediaFeature::sound()
{
    return m_sound;
}

int MediaFeature::typingMode() const
{
    return context().session().typingMode;
}

const CurrentTextState &MediaFeature::currentText() const
{
    return context().session().text;
}

const OnlineState &MediaFeature::onlineState() const
{
    return stateOrStartValues(context().onlineState);
}

void MediaFeature::hideReferencePane()
{
    if (context().referencePane)
        context().referencePane->hide();
}

void MediaFeature::setMusicActionText(const QString &text)
{
    for (QAction *action : context().commandActions.values(Command::BackgroundMusic))
        action->setText(text);
}
