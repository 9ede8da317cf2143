#include "mainwindow/deployconfig.h"

#include "app/myapp.h"
#include "online/aestextcipher.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

QString DeployConfig::defaultPath()
{
    return QStringLiteral("CONFIG/deploy.ini");
}

QString DeployConfig::checkSecret(
    const QString &text1, const QString &phrase1, const QString &text2, const QString &phrase2)
{
    const QString first = myApp::AesDecrypt(phrase1, text1);
    const QString second = myApp::AesDecrypt(phrase2, text2);
    return myApp::AesDecrypt(second, first);
}

ResultSecrets DeployConfig::resultSecrets(const QString &path)
{
    ResultSecrets secrets;
    if (!QFileInfo::exists(path)) {
        // Lines are still made and verified here, but anyone can make their check codes: say so
        // once in the log.
        static bool reported = false;
        if (!reported) {
            reported = true;
            qWarning("%s is missing: the result line's check codes are made without a secret", qUtf8Printable(path));
        }
        return secrets;
    }
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Deployment"));
    auto value = [&file](const char *key) { return file.value(QLatin1String(key)).toString(); };
    secrets.checkSecret = checkSecret(
        value("ResultCheckText1"), value("ResultCheckPhrase1"), value("ResultCheckText2"), value("ResultCheckPhrase2"));
    secrets.resultHashKey = value("ResultHashKey").toUtf8();
    secrets.detailHashKey = value("DetailHashKey").toUtf8();
    return secrets;
}

bool DeployConfig::write(const QString &path, const Material &m)
{
    // The first stored text deciphers to a cipher text of the secret, whose key is what the
    // second stored text deciphers to.
    const std::optional<QString> inner = AesTextCipher(m.innerKey).encryptToHexText(m.checkSecret);
    const std::optional<QString> text1 = inner ? AesTextCipher(m.phrase1).encryptToHexText(*inner) : std::nullopt;
    const std::optional<QString> text2 = AesTextCipher(m.phrase2).encryptToHexText(m.innerKey);
    if (!text1 || !text2)
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSettings keeps the file's other groups and replaces it whole when writing.
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Deployment"));
    file.setValue(QStringLiteral("ResultCheckText1"), *text1);
    file.setValue(QStringLiteral("ResultCheckPhrase1"), m.phrase1);
    file.setValue(QStringLiteral("ResultCheckText2"), *text2);
    file.setValue(QStringLiteral("ResultCheckPhrase2"), m.phrase2);
    file.setValue(QStringLiteral("ResultHashKey"), m.resultHashKey);
    file.setValue(QStringLiteral("DetailHashKey"), m.detailHashKey);
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}
