#pragma once

#include <QtCore/QString>

// An address from the deployment file that the program may use: https, or plain http to this
// machine only (the speech request carries the service's token, a download brings a program).
// Any other address gives the empty text, with the key and the reason in the log; the
// address itself is not logged.
QString deployedAddress(const char *key, const QString &address);
