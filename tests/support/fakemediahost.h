#pragma once

#include "features/core/mediahost.h"
#include "features/core/soundoutput.h"
#include "mainwindow/core/session.h"
#include "mainwindow/core/typingmodes.h"
#include "online/core/onlinestate.h"
#include "tests/support/fakeaudioplayer.h"

#include <QtCore/QStringList>

#include <memory>

// The main window as the music and listen-and-type see it: every notice, box and wait is
// written down ("notice:<markup>:<ms>", "error:<text>", "wait:<ms>", "action:<text>",
// "hide"), the player is a fake, and the text, mode and base information are the test's.
class FakeMediaHost : public MediaHost
{
public:
    FakeMediaHost()
        : log(std::make_shared<FakePlayerLog>())
        , output(fakePlayerFactory(log))
    {
    }

    std::shared_ptr<FakePlayerLog> log;
    SoundOutput output;
    QStringList calls;
    int mode = VoiceMode;
    CurrentTextState text;
    OnlineState online;
    // Runs during a wait, as events would (a second request during the countdown).
    std::function<void()> duringWait;

    void showTitleNotice(const QString &markup, int ms) override
    {
        calls << QStringLiteral("notice:%1:%2").arg(markup).arg(ms);
    }
    void showErrorBox(const QString &text) override { calls << QStringLiteral("error:") + text; }
    void wait(int ms) override
    {
        calls << QStringLiteral("wait:%1").arg(ms);
        if (duringWait)
            duringWait();
    }
    SoundOutput &sound() override { return output; }
    int typingMode() const override { return mode; }
    const CurrentTextState &currentText() const override { return text; }
    const OnlineState &onlineState() const override { return online; }
    void hideReferencePane() override { calls << QStringLiteral("hide"); }
    void setMusicActionText(const QString &text) override { calls << QStringLiteral("action:") + text; }

    // The markup of the last notice, or empty.
    QString lastNotice() const
    {
        for (int i = calls.size() - 1; i >= 0; --i) {
            if (calls[i].startsWith(QLatin1String("notice:")))
                return calls[i].mid(7).section(QLatin1Char(':'), 0, -2);
        }
        return QString();
    }
};
