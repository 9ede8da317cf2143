#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <optional>

// Signs the form bodies of requests to the web service. Every body carries the common fields
// (from, timestamp, token, version, subVersion, uuid) besides the endpoint's parameters, in
// ascending key order, and "sign": the MD5 of the unencoded fields and a secret that the client
// shares with the service. The secret comes from the secret source for each body and is dropped
// as soon as the body is signed: it is never kept, logged or shown.
class RequestSigner
{
public:
    // Seconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<qint64()>;
    // The secret, or none when it cannot be had (missing or undecipherable material).
    using SecretSource = std::function<std::optional<QString>()>;

    RequestSigner(Clock clock, SecretSource secret);

    // The signed form body of params plus the common fields (a common field replaces a
    // parameter of its name; empty values, also an empty token or uuid, are left out); none
    // when there is no secret.
    std::optional<QString> signedBody(QMap<QString, QString> params, const QString &token, const QString &uuid) const;

    // The map with the common fields added at the given time.
    static QMap<QString, QString> withCommonFields(
        QMap<QString, QString> params, qint64 timestamp, const QString &token, const QString &uuid);
    // The digested text: key=value of every non-empty entry in key order, joined by "&", as
    // they are (not encoded).
    static QString signingText(const QMap<QString, QString> &fields);
    // The body: the same entries with key and value percent-encoded (UTF-8; letters, digits and
    // - . _ ~ as they are), each followed by "&", then "sign=" and the signature.
    static QString formBody(const QMap<QString, QString> &fields, const QString &signature);
    // Lower-case hexadecimal MD5 of the UTF-8 bytes of signing text + secret.
    static QString signature(const QString &signingText, const QString &secret);

    // The secret deciphered from its stored form at each call (none when a step refuses or the
    // secret comes out empty).
    static SecretSource storedSecret(QString text1, QString phrase1, QString text2, QString phrase2);
    static qint64 systemClock();

private:
    Clock m_clock;
    SecretSource m_secret;
};
