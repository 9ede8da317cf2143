/*
 * Measures typing time from a caller-supplied millisecond source, leaving out pauses. start(),
 * stop() and clear() move it between unstarted, running and paused.
 */
#include "mainwindow/core/typingclock.h"

#include <utility>

TypingClock::TypingClock(Milliseconds monotonicNow)
    : m_now(std::move(monotonicNow))
{
}

void TypingClock::start()
{
    const qint64 now = m_now();
    if (!m_started) {
        m_started = true;
        m_start = now;
    } else if (m_stopped) {
        // Moves the start forward by the pause: started at 1000, stopped at 4000 and resumed at
        // 10000 gives 7000, so elapsed time continues from 3000.
        m_start = now - (m_stop - m_start);
    }
    m_stopped = false;
}

void TypingClock::stop()
{
    // A second stop() must not move the stop time, or the pause would count as typing.
    if (!m_started || m_stopped)
        return;
    m_stop = m_now();
    m_stopped = true;
}

void TypingClock::clear()
{
    m_started = false;
    m_stopped = false;
    m_start = m_stop = 0;
}

qint64 TypingClock::elapsedMs() const
{
    if (!m_started)
        return 0;
    return (m_stopped ? m_stop : m_now()) - m_start;
}

// 61005 gives "01", "01", "005" and "61005". Minutes do not wrap at an hour.
TypingClock::Texts TypingClock::texts(qint64 t)
{
    Texts x;
    x.minutes = QString::number(t / 60000).rightJustified(2, QLatin1Char('0'));
    x.seconds = QString::number((t / 1000) % 60).rightJustified(2, QLatin1Char('0'));
    x.milliseconds = QString::number(t % 1000).rightJustified(3, QLatin1Char('0'));
    x.elapsedMs = QString::number(t);
    return x;
}
