#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <functional>

// One reply of the web service: the envelope's error code (0 = success) and its message,
// which on success is, for most endpoints, itself the text of a JSON document.
using ApiResult = QPair<int, QString>;

// The outcome of one request: ok is true exactly when the reply had status 200 and a JSON
// body; results then holds one ApiResult, otherwise none.
using ApiCallback = std::function<void(bool ok, QList<ApiResult> results)>;
