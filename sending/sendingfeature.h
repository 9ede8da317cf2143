#pragma once

#include "mainwindow/feature.h"
#include "sending/core/sendingports.h"

#include <QtCore/QString>

#include <memory>

class DialogPrompts;
class QtPeriodicTimer;
class QTimer;
class SendingSession;
class SendingWindows;
class WebSendingServices;

// Sending (发文) in the main window: the sending window and the sending-state window, the
// segments served one after the other, the periodic timer, the sending after a typed text and
// the saved progress. The rules are SendingSession's; this feature binds them to the window,
// its typing session and the other features (the chat group, the title notice, speech).
class SendingFeature : public Feature, private SendingHost
{
    Q_OBJECT

public:
    explicit SendingFeature(MainWindowContext &context);
    ~SendingFeature() override;

    SendingSession &sendingSession() const { return *m_session; }
    SendingWindows &windows() const { return *m_windows; }
    QTimer *periodicSendTimer = nullptr; // child of the main window

public slots:
    void showFawen();
    void challengeSlot();
    void commonFawen();
    void infoRecv(
        const int &size, const QString &title, const QString &text, const QString &segment, const QString &notice);
    void fxSlot();
    void autoSendAfterTyping();
    void startPeriodicSending();
    void saveSlot();
    // The sending window's challenge on one named text.
    void challengeRecv(QString title);

private:
    // The state window goes with the main window: hidden and shown by the boss key, shown again
    // when the window comes back from maximised, closed when it closes.
    void followWindow(bool shown);
    void windowClosing();

    // SendingHost
    void resetSlot() override;
    void setTypingText(const QString &text) override;
    int typingMode() const override;
    bool textFinished() const override;
    QString speedText() const override;
    bool maximised() const override;
    void focusEntryPane() override;
    void shareSegmentUnlessSolo() override;
    void sendResultToGroupChecked() override;
    void showTitleNotice(const QString &text, int ms) override;
    void speakText(const QString &text) override;
    void waitProcessingEvents(int ms) override;
    void openSendingWindow() override;
    void openStateWindow() override;
    void showStateWindow() override;
    void closeStateWindow() override;
    void emitState(
        const QString &title, const QString &segmentLabel, const QString &sendText, const QString &sentText) override;

    std::unique_ptr<DialogPrompts> m_prompts;
    std::unique_ptr<QtPeriodicTimer> m_timer;
    WebSendingServices *m_services = nullptr; // child of the feature
    SendingWindows *m_windows = nullptr; // child of the feature
    std::unique_ptr<SendingSession> m_session;
};
