#pragma once

#include "online/core/requestsigner.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

// Where the web service lives and how its requests are signed, for the whole process. Formed
// from the deployment file on first use (or by configure, which tests call with their own
// values); nothing is compiled in.
namespace WebService
{

// The site root (no trailing "/"), empty when the deployment names none.
QString siteRoot();
// The service's base address: the site root + "/index.php".
QString webBase();
const RequestSigner &signer();

void configure(const QString &siteRoot, const RequestSigner &signer);
// Reads SiteRoot and the signing material from the deployment file; the secret is deciphered
// again for every body.
void configureFromDeployment(const QString &path);

// Why nothing may be sent to this address, or an empty text when it may: only https, or http
// to a loopback address (a service on this machine).
QString refusalReason(const QUrl &url);

// Writes the reason to the log the first time it is given in this process, so a
// misconfigured deployment says why once rather than with every request.
void reportRefusalOnce(const QString &reason);

} // namespace WebService
