#include "mainwindow/deployconfig.h"

#include "app/myapp.h"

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
