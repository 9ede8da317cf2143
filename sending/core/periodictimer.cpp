/*
 * Runs one callback at a time off a borrowed QTimer, whose QPointer turns null when the timer
 * dies.
 */
#include "sending/core/periodictimer.h"

QtPeriodicTimer::QtPeriodicTimer(QTimer *timer)
    : m_timer(timer)
{
}

QtPeriodicTimer::~QtPeriodicTimer()
{
    QObject::disconnect(m_connection);
}

bool QtPeriodicTimer::isActive() const
{
    return m_timer && m_timer->isActive();
}

void QtPeriodicTimer::start(int intervalMs, std::function<void()> onTimeout)
{
    if (!m_timer)
        return;
    // Without this, a second start would leave the old callback firing beside the new one.
    QObject::disconnect(m_connection);
    m_connection = QObject::connect(m_timer.data(), &QTimer::timeout, m_timer.data(), std::move(onTimeout));
    m_timer->start(intervalMs);
}

void QtPeriodicTimer::stop()
{
    QObject::disconnect(m_connection);
    if (m_timer)
        m_timer->stop();
}
