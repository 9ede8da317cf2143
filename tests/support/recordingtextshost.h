#pragma once

#include "online/core/onlinestate.h"
#include "online/core/onlinetexts.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class TypingSession;

// The main window as the service's text features see it, written down: every notice, box,
// question, load and request to another feature goes into `events` in the order it came, and a
// load is applied to the session as the main window applies it. Questions take the next of
// `answers` (是 when none is left); timed notices do not wait.
class RecordingTextsHost : public OnlineTextsHost
{
public:
    explicit RecordingTextsHost(TypingSession &session);

    QStringList events;
    QList<bool> answers;
    QString clipboard;
    QList<WebPage> pages;
    OnlineState state;
    // Listen-and-type takes the text (mode 3) or refuses it (the mode stays).
    bool voiceAccepts = true;
    // What other features would do with these requests; nothing when unset.
    std::function<void()> textCheck; // the check of a certified text
    std::function<void(int)> groupText;
    std::function<void(const QString &)> textChallenge;
    // The music feature: a track by its address, or one of the service's.
    std::function<void(const QString &)> music;
    std::function<void()> serviceMusic;

    // The events that start with `prefix`.
    QStringList eventsOf(const QString &prefix) const;
    // The notices as "text|ms".
    QStringList notices() const { return eventsOf(QStringLiteral("notice ")); }

    void showTitleNotice(const QString &markup, int ms) override;
    void showErrorBox(const QString &text) override;
    bool askQuestion(const QString &text) override;
    void loadText(int num, const QString &title, const QString &content) override;
    void loadSegmentText(int num, const QString &title, const QString &content) override;
    bool parseSegmentText(const QString &text) override;
    void setSegmentToolTip(const QString &toolTip) override;
    void setReferencePaneVisible(bool visible) override;
    void refreshTextInfoLabels() override;
    void setClipboardText(const QString &text) override;
    void masterModeSlot() override;
    void playMusic(const QString &url) override;
    void changeMusic() override;
    void startVoiceTyping() override;
    void releaseChatWindow() override;
    void loadQQGroupText(int textType) override;
    void openTextChallenge(const QString &textName) override;
    void openPage(WebPage page) override;
    const OnlineState *onlineState() const override { return &state; }

private:
    TypingSession &m_session;
};
