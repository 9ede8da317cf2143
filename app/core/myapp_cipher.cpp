#include "app/core/myapp.h"
#include "app/core/aestextcipher.h"

QString myApp::AesDecrypt(const QString &passPhrase, const QString &hexText)
{
    // A refused hex text gives an empty text: callers build secrets from it, and an empty
    // secret is still the same on the writing and the checking side.
    AesTextCipher cipher(passPhrase);
    return cipher.decryptHexText(hexText).value_or(QString());
}
