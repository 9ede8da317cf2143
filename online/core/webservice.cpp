/*
 * Keeps the process-wide site root and request signer in one record that is built on first read
 * and replaced whole by configure. The getters go through current(), which loads the default
 * deployment file while no record exists; configureFromDeployment itself ends in configure, so
 * both routes fill the same slot. Separately, refusalReason judges a URL by its host and scheme,
 * and reportRefusalOnce remembers what it has logged.
 */
#include "online/core/webservice.h"

#include "app/core/deployconfig.h"

#include <QtCore/QSet>
#include <QtNetwork/QHostAddress>

#include <memory>

namespace
{

struct Configuration {
    QString siteRoot;
    RequestSigner signer { RequestSigner::systemClock, nullptr };
};

std::unique_ptr<Configuration> &configuration()
{
    static std::unique_ptr<Configuration> current;
    return current;
}

Configuration &current()
{
    // A reference to the static pointer itself, so the record stored by configureFromDeployment is
    // visible here and the dereference below finds it filled.
    std::unique_ptr<Configuration> &config = configuration();
    if (!config)
        WebService::configureFromDeployment(DeployConfig::defaultPath());
    return *config;
}

} // namespace

namespace WebService
{

QString siteRoot()
{
    return current().siteRoot;
}

QString webBase()
{
    const QString root = siteRoot();
    return root.isEmpty() ? QString() : root + QStringLiteral("/index.php");
}

// The reference points into the current record, which configure destroys, so it must not be kept
// across a reconfiguration.
const RequestSigner &signer()
{
    return current().signer;
}

void configure(const QString &siteRoot, const RequestSigner &signer)
{
    // The new record is completed before the old one is destroyed, so the arguments may themselves
    // refer to the old record, as signer() does.
    auto config = std::make_unique<Configuration>();
    config->siteRoot = siteRoot;
    config->signer = signer;
    configuration() = std::move(config);
}

void configureFromDeployment(const QString &path)
{
    const ServiceDeployment deployment = DeployConfig::serviceDeployment(path);
    configure(deployment.siteRoot,
        RequestSigner(RequestSigner::systemClock,
            RequestSigner::storedSecret(
                deployment.signText1, deployment.signPhrase1, deployment.signText2, deployment.signPhrase2)));
}

QString refusalReason(const QUrl &url)
{
    // Tested before validity, because an empty QUrl is also invalid and would otherwise get the
    // other reason.
    if (url.isEmpty() || url.host().isEmpty())
        return QStringLiteral("the deployment names no site root of the web service: nothing is sent");
    if (!url.isValid())
        return QStringLiteral("the site root of the web service is no valid address: nothing is sent");
    if (url.scheme() == QLatin1String("https"))
        return QString();
    if (url.scheme() == QLatin1String("http")) {
        const QString host = url.host();
        const QHostAddress address(host);
        if (host == QLatin1String("localhost") || (!address.isNull() && address.isLoopback()))
            return QString();
        return QStringLiteral("the site root of the web service is not https: nothing is sent");
    }
    return QStringLiteral("the site root of the web service is neither https nor http: nothing is sent");
}

void reportRefusalOnce(const QString &reason)
{
    static QSet<QString> reported;
    if (reported.contains(reason))
        return;
    reported.insert(reason);
    qWarning("%s", qUtf8Printable(reason));
}

} // namespace WebService
