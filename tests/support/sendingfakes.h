#pragma once

#include "sending/core/sendingports.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Fakes of the sending logic's interfaces: each records what it was asked, as lines of text.

class FakePrompts : public SendingPrompts
{
public:
    void showInfo(const QString &text) override { log << QStringLiteral("info:") + text; }
    void showError(const QString &text) override { log << QStringLiteral("error:") + text; }
    void showNotice(const QString &text) override { log << QStringLiteral("notice:") + text; }
    int askQuestion(const QString &text) override
    {
        log << QStringLiteral("ask:") + text;
        return answer;
    }
    QString askText(const QString &prompt, bool *ok) override
    {
        log << QStringLiteral("askText:") + prompt;
        *ok = textAccepted;
        return textAccepted ? enteredText : QString();
    }

    QStringList log;
    int answer = 0;
    bool textAccepted = true;
    QString enteredText;
};

class FakeTimer : public PeriodicTimer
{
public:
    bool isActive() const override { return active; }
    void start(int ms, std::function<void()> onTimeout) override
    {
        active = true;
        intervalMs = ms;
        tick = std::move(onTimeout);
        ++starts;
    }
    void stop() override
    {
        active = false;
        tick = nullptr;
        ++stops;
    }
    // One timeout, as the event loop would deliver it.
    void fire()
    {
        if (active && tick)
            tick();
    }

    bool active = false;
    int intervalMs = -1;
    int starts = 0;
    int stops = 0;
    std::function<void()> tick;
};

// The web texts and the marks of the typing session; replies are given by the test when it
// chooses, so late and missing replies can be shown.
class FakeWindowServices : public SendingWindowServices
{
public:
    void getTxt(const QString &mode, WebReplyHandler done) override
    {
        listRequests << mode;
        listReplies << done;
        if (autoListReply)
            done(*autoListReply);
    }
    void getContentByOptions(const QString &title, WebReplyHandler done) override
    {
        contentRequests << title;
        contentReplies << done;
    }
    int challengeSuccessScore() const override { return 5; }
    int challengeFailScore() const override { return 2; }
    void setResultUploadAllowed(bool allowed) override { resultUploadAllowed = allowed; }
    void setChallengeFlag(const QString &flag) override { challengeFlag = flag; }

    QStringList listRequests;
    QList<WebReplyHandler> listReplies;
    QStringList contentRequests;
    QList<WebReplyHandler> contentReplies;
    const WebReply *autoListReply = nullptr;
    bool resultUploadAllowed = true;
    QString challengeFlag = QStringLiteral("2");
};

inline WebReply okReply(const QString &message)
{
    WebReply reply;
    reply.ok = true;
    reply.error = 0;
    reply.message = message;
    return reply;
}

// A text of n different characters, one after the other from 一: where a segment was cut
// shows in it.
inline QString distinctCharacters(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(u'一' + i);
    return text;
}
