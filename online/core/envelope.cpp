#include "online/core/envelope.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

#include <cmath>
#include <limits>

namespace Envelope
{

std::optional<ApiResult> read(int status, const QByteArray &body)
{
    if (status != 200)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    const QJsonObject object = document.object();
    int code = 0;
    const QJsonValue errorValue = object.value(QLatin1String("error"));
    if (errorValue.isDouble()) {
        const double number = errorValue.toDouble();
        if (std::floor(number) == number && number >= std::numeric_limits<int>::min()
            && number <= std::numeric_limits<int>::max())
            code = static_cast<int>(number);
    }
    return ApiResult(code, object.value(QLatin1String("msg")).toString());
}

bool confirms(int status, const QByteArray &body)
{
    if (status != 200)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonValue code = document.object().value(QLatin1String("error"));
    return code.isDouble() && code.toDouble() == 0;
}

} // namespace Envelope
