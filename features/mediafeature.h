#pragma once

#include "features/core/mediahost.h"
#include "features/core/music.h"
#include "features/core/soundoutput.h"
#include "features/core/voicetyping.h"
#include "mainwindow/feature.h"

#include <QtCore/QString>

#include <functional>

// Background music and listen-and-type (听打) on the main window: the 背景音乐, 下一首音乐
// and 听打模式 entries, the speech of a text for the sending side and the shuffles, and the
// playback again on retype. The rules are BackgroundMusic's and VoiceTyping's; this feature
// switches the window into listen-and-type and shows what they decide. The audio module is
// opened with the first sound.
class MediaFeature : public Feature, private MediaHost
{
    Q_OBJECT

public:
    explicit MediaFeature(MainWindowContext &context);
    ~MediaFeature() override;

    BackgroundMusic &music() { return m_music; }
    VoiceTyping &voice() { return m_voice; }
    // Tests replace the player before the first sound, and the waits.
    void setPlayerFactory(SoundOutput::Factory factory);
    std::function<void(int ms)> waitHook;

public slots:
    void voiceTypingSlot();
    void leaveVoiceTypingMode();
    void speakText(const QString &text);
    void startVoicePlayback();
    void changeMusicSlot();
    void playMusicSlot();
    void mediaStatusChanged(AudioPlayer::Status status);

private:
    // MediaHost
    void showTitleNotice(const QString &markup, int ms) override;
    void showErrorBox(const QString &text) override;
    void wait(int ms) override;
    SoundOutput &sound() override;
    int typingMode() const override;
    const CurrentTextState &currentText() const override;
    const OnlineState &onlineState() const override;
    void hideReferencePane() override;
    void setMusicActionText(const QString &text) override;

    // Listen-and-type for the current text: the mode, its panes and styles.
    void enterVoiceMode();

    SoundOutput m_sound;
    BackgroundMusic m_music;
    VoiceTyping m_voice;
};
