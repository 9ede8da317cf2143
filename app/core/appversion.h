#pragma once

#include <QtCore/QString>

// The program version and build stamp, sent as version and subVersion with every request to
// the web service, which tells program releases apart by them.
extern const QString appVersion; // "v1.82"
extern const QString buildStamp; // "1664612550"
