// Hexadecimal texts and the text cipher, both ways: stored secrets and texts of the service.
#include "tests/fuzz/fuzzinput.h"

#include "app/core/aestextcipher.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString passPhrase = in.text();
    const QString text = in.rest();

    const std::optional<QByteArray> bytes = AesTextCipher::parseHex(text);
    if (bytes)
        FUZZ_ASSERT(QString::fromLatin1(bytes->toHex()) == text.toLower());

    AesTextCipher cipher(passPhrase);
    cipher.decryptHexText(text);
    const std::optional<QString> hex = cipher.encryptToHexText(text);
    // A pass phrase gives a key when its local 8-bit form is not empty.
    FUZZ_ASSERT(hex.has_value() == !AesTextCipher::keyFromPassPhrase(passPhrase).isEmpty());
    if (hex) {
        FUZZ_ASSERT(hex->size() % 32 == 0 && AesTextCipher::parseHex(*hex));
        // Back again, but for the padding: trailing bytes below 17 cannot be told from it.
        const QByteArray plain = text.toLocal8Bit();
        const std::optional<QString> back = cipher.decryptHexText(*hex);
        FUZZ_ASSERT(back.has_value());
        if (plain.isEmpty() || uint8_t(plain.back()) > 16)
            FUZZ_ASSERT(*back == QString::fromLocal8Bit(plain));
    }
    return 0;
}
