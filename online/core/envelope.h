#pragma once

#include "online/core/apiresult.h"

#include <QtCore/QByteArray>

#include <optional>

// The JSON envelope of every reply: "error" (an integral number, else 0) and "msg" (a text,
// else empty); other members are ignored, and a top-level array reads as an empty object.
namespace Envelope
{

// The result of a reply: none unless the status is 200 and the body parses as JSON.
std::optional<ApiResult> read(int status, const QByteArray &body);

// Whether a reply confirms what was sent, for what the program keeps until the service has it
// (record increments, the log): status 200 and a JSON object whose "error" is the number 0.
// Stricter than read(), which takes a missing or non-integral "error" for 0: a reply that is
// no success envelope at all confirms nothing.
bool confirms(int status, const QByteArray &body);

} // namespace Envelope
