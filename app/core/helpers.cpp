#include "app/core/helpers.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>

QString md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString plainText(const QString &outside)
{
    return outside.toHtmlEscaped();
}

bool warnIfNotWritten(bool written, const QString &what)
{
    if (!written)
        qWarning().noquote() << what + QStringLiteral("写入失败");
    return written;
}

void waitProcessingEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitProcessingEventsBy(ms, [&clock]() { return clock.elapsed(); });
}

void waitProcessingEventsBy(int ms, const WaitClock &clock)
{
    if (ms <= 0)
        return;
    const qint64 start = clock();
    if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance()) {
        QThread::msleep(ulong(ms));
        return;
    }
    // The wake-up timer bounds each slice; WaitForMoreEvents lets the dispatcher sleep until an
    // event or the timer arrives instead of polling. The events waiting when the wait begins are
    // handled even when the thread got the processor only after the time was up.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    qint64 left = ms;
    do {
        wake.start(int(qBound<qint64>(0, left, 100)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        left = ms - (clock() - start);
    } while (left > 0);
}

QString letterToKeyCode(const QString &letter)
{
    if (letter.size() != 1)
        return QString();
    const ushort c = letter.at(0).unicode();
    if (c < 'a' || c > 'z')
        return QString();
    return QString::number(65 + (c - 'a'));
}
