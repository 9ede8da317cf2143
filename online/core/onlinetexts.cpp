#include "online/core/onlinetexts.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

OnlineTextsHost::~OnlineTextsHost() = default;

namespace ServiceReply
{

std::optional<ApiResult> last(bool ok, const QList<ApiResult> &results)
{
    if (!ok || results.isEmpty())
        return std::nullopt;
    return results.constLast();
}

QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return QString();
    const double number = value.toDouble();
    // Integral numbers up to 2^53 are exact in a double and read as the id they were sent as.
    if (std::floor(number) == number && std::fabs(number) <= 9007199254740992.0)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number);
}

std::optional<int> integer(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::floor(number) != number || number < 0 || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    const QString digits = value.toString();
    if (digits.isEmpty() || std::any_of(digits.begin(), digits.end(), [](QChar c) {
            return c < QLatin1Char('0') || c > QLatin1Char('9');
        }))
        return std::nullopt;
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

QJsonObject object(const QString &message)
{
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

QString webAddress(const QString &address)
{
    return WebPages::browsable(address) ? address : QString();
}

QString networkErrorNotice()
{
    return QStringLiteral("网络错误！");
}

QString loginRequiredNotice()
{
    return QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）");
}

QString followModeRequiredNotice()
{
    return QStringLiteral("请先切换至跟打模式！");
}

} // namespace ServiceReply
