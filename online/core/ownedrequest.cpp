#include "online/core/ownedrequest.h"

#include "online/core/httpapi.h"

#include <QtCore/QPointer>

HttpAPI *startOwnedRequest(
    QObject *owner, HttpAPI *&member, EndpointCall call, ApiCallback handler, const EndpointSources &sources)
{
    auto *api = new HttpAPI;
    member = api;
    HttpAPI **slot = &member;
    const QPointer<QObject> guard(owner);
    (api->*call)(
        [guard, slot, api, handler](bool ok, QList<ApiResult> results) {
            if (guard && handler)
                handler(ok, results);
            // The handler may have closed the window or started the next request on the member.
            if (guard && *slot == api)
                *slot = nullptr;
            // Deferred: this runs inside the object's own reply handling.
            api->deleteLater();
        },
        sources);
    return api;
}
