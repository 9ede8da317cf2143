#pragma once

#include "app/core/crijndael.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// AES-128 in electronic-codebook mode between texts and hexadecimal cipher texts, keyed
// from a pass phrase. The stored secrets of the program are kept in this form.
class AesTextCipher
{
public:
    explicit AesTextCipher(const QString &passPhrase);

    // The 16 key bytes: the pass phrase in the local 8-bit encoding, taken cyclically.
    // An empty pass phrase gives no key (the cipher then stays unkeyed and refuses).
    static QByteArray keyFromPassPhrase(const QString &passPhrase);
    // Strict: only an even number of hexadecimal digits gives bytes.
    static std::optional<QByteArray> parseHex(const QString &hexText);

    // No text when the hex text is malformed or the cipher refuses the data.
    std::optional<QString> decryptHexText(const QString &hexText);
    // Zero bytes pad the text to whole blocks (at least one); decryptHexText removes them.
    std::optional<QString> encryptToHexText(const QString &text);

private:
    CRijndael m_cipher;
};
