#include "app/core/deployconfig.h"

#include "app/core/myapp.h"
#include "app/core/aestextcipher.h"
#include "app/core/textfile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <functional>
#include <memory>

QString DeployConfig::defaultPath()
{
    return QStringLiteral("CONFIG/deploy.ini");
}

namespace
{

struct StoredForm {
    QString text1;
    QString text2;
};

// The stored form of a secret: the first text deciphers to a cipher text of the secret, whose
// key is what the second text deciphers to.
std::optional<StoredForm> storeSecret(
    const QString &secret, const QString &innerKey, const QString &phrase1, const QString &phrase2)
{
    const std::optional<QString> inner = AesTextCipher(innerKey).encryptToHexText(secret);
    const std::optional<QString> text1 = inner ? AesTextCipher(phrase1).encryptToHexText(*inner) : std::nullopt;
    const std::optional<QString> text2 = AesTextCipher(phrase2).encryptToHexText(innerKey);
    if (!text1 || !text2)
        return std::nullopt;
    return StoredForm { *text1, *text2 };
}

// The keys of the group Deployment as texts; all empty when the file is missing, which the log
// says once for each of its users that tells what follows (reported not null).
using DeploymentValue = std::function<QString(const char *key)>;
DeploymentValue readDeployment(const QString &path, bool *reported = nullptr, const char *consequence = nullptr)
{
    // A file that is refused reads as a missing one (and the refusal is said once).
    if (!QFileInfo::exists(path) || !regularFileOrNone(QStringLiteral("Deployment file"), path)) {
        if (reported && !*reported) {
            *reported = true;
            qWarning("%s is missing: %s", qUtf8Printable(path), consequence);
        }
        return [](const char *) { return QString(); };
    }
    auto file = std::make_shared<QSettings>(path, QSettings::IniFormat);
    file->beginGroup(QStringLiteral("Deployment"));
    return [file](const char *key) { return file->value(QLatin1String(key)).toString(); };
}

} // namespace

QString DeployConfig::storedSecret(
    const QString &text1, const QString &phrase1, const QString &text2, const QString &phrase2)
{
    const QString first = myApp::AesDecrypt(phrase1, text1);
    const QString second = myApp::AesDecrypt(phrase2, text2);
    if (first.isEmpty() || second.isEmpty())
        return QString();
    return myApp::AesDecrypt(second, first);
}

ServiceDeployment DeployConfig::serviceDeployment(const QString &path)
{
    static bool reported = false;
    const DeploymentValue value = readDeployment(path, &reported, "nothing is sent to the web service");
    ServiceDeployment deployment;
    deployment.siteRoot = value("SiteRoot");
    while (deployment.siteRoot.endsWith(QLatin1Char('/')))
        deployment.siteRoot.chop(1);
    deployment.signText1 = value("SignText1");
    deployment.signPhrase1 = value("SignPhrase1");
    deployment.signText2 = value("SignText2");
    deployment.signPhrase2 = value("SignPhrase2");
    return deployment;
}

ResultSecrets DeployConfig::resultSecrets(const QString &path)
{
    // Lines are still made and verified without the file, but anyone can make their check
    // codes: say so once in the log.
    static bool reported = false;
    const DeploymentValue value
        = readDeployment(path, &reported, "the result line's check codes are made without a secret");
    ResultSecrets secrets;
    secrets.checkSecret = storedSecret(
        value("ResultCheckText1"), value("ResultCheckPhrase1"), value("ResultCheckText2"), value("ResultCheckPhrase2"));
    secrets.resultHashKey = value("ResultHashKey").toUtf8();
    secrets.detailHashKey = value("DetailHashKey").toUtf8();
    return secrets;
}

DeployGroups DeployConfig::groups(const QString &path)
{
    const DeploymentValue value = readDeployment(path);
    DeployGroups groups;
    groups.officialGroupNumber = value("OfficialGroupNumber");
    groups.rawTextCompetitionGroup = value("RawTextGroupNumber");
    return groups;
}

MediaDeployment DeployConfig::mediaDeployment(const QString &path)
{
    const DeploymentValue value = readDeployment(path);
    MediaDeployment media;
    media.voiceUrl = value("VoiceUrl").trimmed();
    media.tutorialUrl = value("TutorialUrl").trimmed();
    return media;
}

QString DeployConfig::splitLibraryUrl(const QString &path)
{
    return readDeployment(path)("SplitLibraryUrl");
}

QString DeployConfig::typingClubUrl(const QString &path)
{
    return readDeployment(path)("TypingClubUrl");
}

bool DeployConfig::write(const QString &path, const Material &m)
{
    const std::optional<StoredForm> check = storeSecret(m.checkSecret, m.innerKey, m.phrase1, m.phrase2);
    if (!check)
        return false;
    std::optional<StoredForm> sign;
    if (!m.signSecret.isEmpty()) {
        sign = storeSecret(m.signSecret, m.signInnerKey, m.signPhrase1, m.signPhrase2);
        if (!sign)
            return false;
    }
    if (!regularFileOrNone(QStringLiteral("Deployment file"), path) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSettings keeps the file's other groups and keys and replaces it whole when writing.
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Deployment"));
    file.setValue(QStringLiteral("ResultCheckText1"), check->text1);
    file.setValue(QStringLiteral("ResultCheckPhrase1"), m.phrase1);
    file.setValue(QStringLiteral("ResultCheckText2"), check->text2);
    file.setValue(QStringLiteral("ResultCheckPhrase2"), m.phrase2);
    file.setValue(QStringLiteral("ResultHashKey"), m.resultHashKey);
    file.setValue(QStringLiteral("DetailHashKey"), m.detailHashKey);
    if (!m.siteRoot.isEmpty())
        file.setValue(QStringLiteral("SiteRoot"), m.siteRoot);
    if (sign) {
        file.setValue(QStringLiteral("SignText1"), sign->text1);
        file.setValue(QStringLiteral("SignPhrase1"), m.signPhrase1);
        file.setValue(QStringLiteral("SignText2"), sign->text2);
        file.setValue(QStringLiteral("SignPhrase2"), m.signPhrase2);
    }
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}
