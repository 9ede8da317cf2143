#include "app/core/aestextcipher.h"

AesTextCipher::AesTextCipher(const QString &passPhrase)
{
    const QByteArray key = keyFromPassPhrase(passPhrase);
    const char chain[16] = {};
    try {
        m_cipher.setKey(key.isEmpty() ? nullptr : key.constData(), chain, 16, 16);
    } catch (const RijndaelError &) {
        // Left unkeyed: every later call refuses and returns no text.
    }
}

QByteArray AesTextCipher::keyFromPassPhrase(const QString &passPhrase)
{
    const QByteArray bytes = passPhrase.toLocal8Bit();
    if (bytes.isEmpty())
        return QByteArray();
    QByteArray key(16, '\0');
    for (int i = 0; i < 16; ++i)
        key[i] = bytes.at(i % bytes.size());
    return key;
}

std::optional<QByteArray> AesTextCipher::parseHex(const QString &hexText)
{
    if (hexText.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(hexText.size() / 2);
    auto digit = [](QChar c) -> int {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    };
    for (int i = 0; i < hexText.size(); i += 2) {
        const int high = digit(hexText.at(i));
        const int low = digit(hexText.at(i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::optional<QString> AesTextCipher::decryptHexText(const QString &hexText)
{
    const std::optional<QByteArray> bytes = parseHex(hexText);
    if (!bytes)
        return std::nullopt;
    QByteArray plain(bytes->size(), '\0');
    try {
        m_cipher.decrypt(bytes->constData(), plain.data(), static_cast<unsigned>(bytes->size()), CRijndael::ECB);
    } catch (const RijndaelError &) {
        return std::nullopt;
    }
    int end = plain.size();
    while (end > 0 && static_cast<unsigned char>(plain.at(end - 1)) <= 16)
        --end;
    plain.truncate(end);
    return QString::fromLocal8Bit(plain);
}

std::optional<QString> AesTextCipher::encryptToHexText(const QString &text)
{
    QByteArray plain = text.toLocal8Bit();
    const int padded = qMax(16, (plain.size() + 15) / 16 * 16);
    plain.append(QByteArray(padded - plain.size(), '\0'));
    QByteArray cipher(plain.size(), '\0');
    try {
        m_cipher.encrypt(plain.constData(), cipher.data(), static_cast<unsigned>(plain.size()), CRijndael::ECB);
    } catch (const RijndaelError &) {
        return std::nullopt;
    }
    return QString::fromLatin1(cipher.toHex());
}
