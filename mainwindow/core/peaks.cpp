#include "mainwindow/core/peaks.h"

#include "mainwindow/core/session.h"

#include <QtCore/QStringList>

#include <cmath>

namespace
{

double firstValue(const QStringList &parts)
{
    return parts.isEmpty() ? 0.0 : parts.first().toDouble();
}

} // namespace

Peaks computePeaks(ResultHistories *histories)
{
    histories->speedHistory = histories->speedHistory.trimmed();
    histories->keystrokeHistory = histories->keystrokeHistory.trimmed();
    histories->codeLengthHistory = histories->codeLengthHistory.trimmed();
    const QStringList speeds = histories->speedHistory.split(QLatin1Char(' '));
    const QStringList keystrokes = histories->keystrokeHistory.split(QLatin1Char(' '));
    const QStringList codeLengths = histories->codeLengthHistory.split(QLatin1Char(' '));

    Peaks peaks;
    peaks.speed = firstValue(speeds);
    for (const QString &s : speeds)
        peaks.speed = qMax(peaks.speed, s.toDouble());
    peaks.keystroke = firstValue(keystrokes);
    for (const QString &s : keystrokes)
        peaks.keystroke = qMax(peaks.keystroke, s.toDouble());
    peaks.codeLength = firstValue(codeLengths);
    for (int i = 1; i < codeLengths.size(); ++i) {
        const double v = codeLengths.at(i).toDouble();
        if (v < peaks.codeLength && v > 0)
            peaks.codeLength = v;
    }
    return peaks;
}

QString chartInfoText(const QString &userName, const QString &title, int textLength, const QString &speed,
    const QString &keystroke, const QString &codeLength)
{
    QString info = QStringLiteral("标题：") + title + QStringLiteral(" 字数：") + QString::number(textLength)
        + QStringLiteral(" 速度：") + speed + QStringLiteral(" 击键：") + keystroke + QStringLiteral(" 码长：")
        + codeLength;
    if (!userName.isEmpty())
        info = QStringLiteral("用户名：") + userName + QLatin1Char(' ') + info;
    return info;
}

int chartPointCount(const QString &history)
{
    return history.split(QLatin1Char(' ')).size();
}

QVector<double> chartValues(const QString &history, int count)
{
    const QStringList parts = history.split(QLatin1Char(' '));
    QVector<double> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(i < parts.size() ? std::trunc(parts.at(i).toDouble()) : 0.0);
    return values;
}

QString chartCountText(int count)
{
    return QStringLiteral("共 %1 条数据").arg(count);
}
