// The signed queries of the configuration store, over the process's request signer: the
// account record gives the token and the installation identifier at the moment of the call.
#include "app/core/myapp.h"
#include "online/core/webservice.h"

QString myApp::BuildSignedQuery(QMap<QString, QString> params)
{
    // Without signing material there is no signature: the empty text, so a page link carries
    // no query rather than an unsigned one.
    return WebService::signer().signedBody(std::move(params), Token, Uuid).value_or(QString());
}

QString myApp::BuildBaseSignedQuery()
{
    return BuildSignedQuery(QMap<QString, QString>());
}
