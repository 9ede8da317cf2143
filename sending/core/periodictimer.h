#pragma once

#include "sending/core/sendingports.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

// The periodic-sending timer over a QTimer that the main window owns.
class QtPeriodicTimer : public PeriodicTimer
{
public:
    explicit QtPeriodicTimer(QTimer *timer);
    ~QtPeriodicTimer() override;
    bool isActive() const override;
    void start(int intervalMs, std::function<void()> onTimeout) override;
    void stop() override;

private:
    QPointer<QTimer> m_timer;
    QMetaObject::Connection m_connection;
};
