#include "online/core/requestsigner.h"

#include "app/core/appversion.h"
#include "app/core/myapp.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QUrl>

RequestSigner::RequestSigner(Clock clock, SecretSource secret)
    : m_clock(std::move(clock))
    , m_secret(std::move(secret))
{
}

std::optional<QString> RequestSigner::signedBody(
    QMap<QString, QString> params, const QString &token, const QString &uuid) const
{
    const QMap<QString, QString> fields = withCommonFields(std::move(params), m_clock(), token, uuid);
    const QString text = signingText(fields);
    const std::optional<QString> secret = m_secret ? m_secret() : std::nullopt;
    if (!secret)
        return std::nullopt;
    return formBody(fields, signature(text, *secret));
}

QMap<QString, QString> RequestSigner::withCommonFields(
    QMap<QString, QString> params, qint64 timestamp, const QString &token, const QString &uuid)
{
    params.insert(QStringLiteral("from"), QStringLiteral("pc"));
    params.insert(QStringLiteral("timestamp"), QString::number(timestamp));
    if (!token.isEmpty())
        params.insert(QStringLiteral("token"), token);
    params.insert(QStringLiteral("version"), appVersion);
    params.insert(QStringLiteral("subVersion"), buildStamp);
    if (!uuid.isEmpty())
        params.insert(QStringLiteral("uuid"), uuid);
    return params;
}

QString RequestSigner::signingText(const QMap<QString, QString> &fields)
{
    QString text;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!it.value().isEmpty())
            text += it.key() + QLatin1Char('=') + it.value() + QLatin1Char('&');
    }
    text.chop(1);
    return text;
}

QString RequestSigner::formBody(const QMap<QString, QString> &fields, const QString &signature)
{
    QString body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        body += QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=')
            + QString::fromLatin1(QUrl::toPercentEncoding(it.value())) + QLatin1Char('&');
    }
    return body + QStringLiteral("sign=") + signature;
}

QString RequestSigner::signature(const QString &signingText, const QString &secret)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((signingText + secret).toUtf8(), QCryptographicHash::Md5).toHex());
}

namespace
{

// A wrong pass phrase deciphers to random bytes, which are almost never clean text: no
// undecodable bytes, no control characters.
bool isCleanText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c == QChar::ReplacementCharacter || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

RequestSigner::SecretSource RequestSigner::storedSecret(QString text1, QString phrase1, QString text2, QString phrase2)
{
    return [text1, phrase1, text2, phrase2]() -> std::optional<QString> {
        // The first text deciphers to a cipher text of the secret, keyed by what the second
        // text deciphers to.
        const QString inner = myApp::AesDecrypt(phrase1, text1);
        const QString key = myApp::AesDecrypt(phrase2, text2);
        if (inner.isEmpty() || key.isEmpty())
            return std::nullopt;
        const QString secret = myApp::AesDecrypt(key, inner);
        if (!isCleanText(secret))
            return std::nullopt;
        return secret;
    };
}

qint64 RequestSigner::systemClock()
{
    return QDateTime::currentSecsSinceEpoch();
}
