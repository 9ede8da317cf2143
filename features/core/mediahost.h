#pragma once

#include <QtCore/QString>

class SoundOutput;
struct CurrentTextState;
struct OnlineState;

// What the background music and listen-and-type need of the main window. Texts given to
// showTitleNotice are markup in which every text from outside is escaped.
class MediaHost
{
public:
    virtual ~MediaHost();
    virtual void showTitleNotice(const QString &markup, int ms) = 0;
    virtual void showErrorBox(const QString &text) = 0;
    // Returns after ms milliseconds while events keep running (the countdown, the pause
    // before the next track).
    virtual void wait(int ms) = 0;
    virtual SoundOutput &sound() = 0;
    virtual int typingMode() const = 0;
    virtual const CurrentTextState &currentText() const = 0;
    // The base information's voice token, address and limit (start values before it came).
    virtual const OnlineState &onlineState() const = 0;
    virtual void hideReferencePane() = 0;
    // The text of the 背景音乐 entry.
    virtual void setMusicActionText(const QString &text) = 0;
};
