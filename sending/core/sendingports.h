#pragma once

#include "mainwindow/core/typingmodes.h"

#include <QtCore/QString>

#include <functional>

// The C library generator seeded with the current time in seconds, as the shuffles of a
// sending use it by default.
RandomDraw timeSeededDraw();

// What the sending logic needs from the rest of the program, as small interfaces: the glue
// binds them to the main window, the dialogs and the web client; tests bind fakes.

// Messages to the user (the program's modal boxes).
class SendingPrompts
{
public:
    virtual ~SendingPrompts() = default;
    virtual void showInfo(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;
    // The plain notice box (frmMessageBox2 kind 4).
    virtual void showNotice(const QString &text) = 0;
    // 1 for 是; any other value for 否 or closing.
    virtual int askQuestion(const QString &text) = 0;
    // The entered text and *ok true when accepted.
    virtual QString askText(const QString &prompt, bool *ok) = 0;
};

// The main window and the typing session, as the sending protocol drives them.
class SendingHost
{
public:
    virtual ~SendingHost() = default;
    // Typing session.
    virtual void resetSlot() = 0;
    virtual void setTypingText(const QString &text) = 0;
    virtual int typingMode() const = 0;
    virtual bool textFinished() const = 0;
    // Speed of the last text before the wrong-character penalty ("123.45").
    virtual QString speedText() const = 0;
    // Main window and its features.
    virtual bool maximised() const = 0;
    virtual void focusEntryPane() = 0;
    virtual void shareSegmentUnlessSolo() = 0;
    virtual void sendResultToGroupChecked() = 0;
    virtual void showTitleNotice(const QString &text, int ms) = 0;
    virtual void speakText(const QString &text) = 0;
    virtual void waitProcessingEvents(int ms) = 0;
    // The two windows: a new sending window in the state's mode, shown; a new state window
    // (connected to the state signal), not yet shown; the latest state window shown or closed.
    virtual void openSendingWindow() = 0;
    virtual void openStateWindow() = 0;
    virtual void showStateWindow() = 0;
    virtual void closeStateWindow() = 0;
    // The main window's signal state(title, segmentLabel, sendText, sentText).
    virtual void emitState(
        const QString &title, const QString &segmentLabel, const QString &sendText, const QString &sentText)
        = 0;
};

// The repeating timer of periodic sending.
class PeriodicTimer
{
public:
    virtual ~PeriodicTimer() = default;
    virtual bool isActive() const = 0;
    // Starts (or restarts) the timer; onTimeout runs at each tick until stop().
    virtual void start(int intervalMs, std::function<void()> onTimeout) = 0;
    // Stops the timer and forgets onTimeout.
    virtual void stop() = 0;
};

// A reply of the web service: ok is false on a network failure, a status other than 200 or
// a body that is no JSON envelope; error 0 is success; message is the envelope's "msg".
struct WebReply {
    bool ok = false;
    int error = -1;
    QString message;
};
using WebReplyHandler = std::function<void(const WebReply &)>;

// What the sending window needs besides its own controls: the web texts, two figures of the
// base information and two marks of the typing session.
class SendingWindowServices
{
public:
    virtual ~SendingWindowServices() = default;
    // The list of web titles for the window's mode; `done` runs once, later.
    virtual void getTxt(const QString &mode, WebReplyHandler done) = 0;
    // One web text by its title; `done` runs once, later.
    virtual void getContentByOptions(const QString &title, WebReplyHandler done) = 0;
    virtual int challengeSuccessScore() const = 0;
    virtual int challengeFailScore() const = 0;
    virtual void setResultUploadAllowed(bool allowed) = 0;
    // The challenge marker of result uploads.
    virtual void setChallengeFlag(const QString &flag) = 0;
};
