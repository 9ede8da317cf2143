#pragma once

#include <QtCore/QString>

// The credential store of the module "xscredentials" (Secret Service and AES-256-GCM), as the
// program's Credentials functions reach it; each call means what its namesake in credentials.h
// says. Made by the module's xsCreate().
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    // The key file to use and whether the Secret Service may be asked; forgets a key loaded
    // from another file and, when the permission changed, the probe's answer.
    virtual void configure(const QString &keyFile, bool secretServiceAllowed) = 0;
    virtual bool protect(const QString &name, const QString &plain, QString *stored) = 0;
    virtual bool unprotect(const QString &name, const QString &stored, QString *plain) = 0;
    virtual bool secretServiceAvailable() = 0;
    virtual void reset() = 0;
};

using CredentialStoreFactory = CredentialStore *(*)();
