#pragma once

#include "online/core/onlinetexts.h"

class MainWindowContext;

// The main window as the service's text features see it: its context, its typing window and
// the services that other features provide.
class ContextTextsHost : public OnlineTextsHost
{
public:
    explicit ContextTextsHost(MainWindowContext &context);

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
    const OnlineState *onlineState() const override;

private:
    MainWindowContext &m_context;
};

// Opens a page of the site in the system's browser: signed while a user is logged in where the
// page says so. A page whose address is not configured opens nothing, and the log says which;
// a signed address carries the user's token and is never written to the log.
void openWebPage(WebPage page);
