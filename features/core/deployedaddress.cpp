/*
 * Lets an address through unchanged only when WebService::refusalReason has no objection; an empty
 * address gives empty text without a warning.
 */
#include "features/core/deployedaddress.h"

#include "online/core/webservice.h"

#include <QtCore/QUrl>

QString deployedAddress(const char *key, const QString &address)
{
    if (address.isEmpty())
        return QString();
    if (!WebService::refusalReason(QUrl(address)).isEmpty()) {
        qWarning("%s in the deployment file is refused: only https, or http to this machine", key);
        return QString();
    }
    return address;
}
