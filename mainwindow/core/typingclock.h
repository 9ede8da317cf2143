#pragma once

#include <QtCore/QString>

#include <functional>

// The clock of the current text. Elapsed time comes from a monotonic clock, so a wall
// clock set back while typing can neither shrink nor invert a result.
class TypingClock
{
public:
    using Milliseconds = std::function<qint64()>;
    explicit TypingClock(Milliseconds monotonicNow);

    bool hasStarted() const { return m_started; }
    bool isPaused() const { return m_started && m_stopped; }
    // First start of the text, or resume after a pause: the paused span does not count.
    void start();
    void stop();
    void clear();
    qint64 elapsedMs() const;

    struct Texts {
        QString minutes; // at least two digits
        QString seconds; // two digits
        QString milliseconds; // three digits
        QString elapsedMs; // decimal
    };
    static Texts texts(qint64 elapsedMs);

private:
    Milliseconds m_now;
    bool m_started = false;
    bool m_stopped = false;
    qint64 m_start = 0;
    qint64 m_stop = 0;
};
