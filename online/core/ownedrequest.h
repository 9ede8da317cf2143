#pragma once

#include "online/core/apiresult.h"
#include "online/core/endpoints.h"

class HttpAPI;
class QObject;

// One endpoint operation of HttpAPI.
using EndpointCall = void (HttpAPI::*)(ApiCallback, const EndpointSources &);

// How every online feature makes a request: a fresh HttpAPI is made, held in `member` (a member
// of `owner`, or of something that outlives it) and given the call. When the reply arrives,
// `handler` runs only while `owner` still exists; then the object that delivered the reply is
// released, and `member` is cleared only while it still holds that object. So a second request
// started before the first reply (a second click) replaces the member without losing or
// deleting the first object, each handler runs once, and no object is left behind; a reply
// whose window has gone does nothing but release its object.
// Returns the new object.
HttpAPI *startOwnedRequest(QObject *owner, HttpAPI *&member, EndpointCall call, ApiCallback handler,
    const EndpointSources &sources = EndpointSources());
