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

} // namespace Envelope
