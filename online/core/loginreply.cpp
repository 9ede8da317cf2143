#include "online/core/loginreply.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

LoginOutcome LoginOutcome::fromReply(bool ok, const QList<ApiResult> &results)
{
    LoginOutcome outcome;
    if (!ok || results.isEmpty())
        return outcome;
    const ApiResult &last = results.constLast();
    switch (last.first) {
    case 0: {
        // Parsed here without the store's JSON helper, which logs a text it cannot parse: this
        // one may hold a token.
        const QJsonObject account = QJsonDocument::fromJson(last.second.toUtf8()).object();
        outcome.token = account.value(QLatin1String("token")).toString();
        if (outcome.token.isEmpty())
            return LoginOutcome();
        outcome.kind = Accepted;
        outcome.userId = account.value(QLatin1String("userId")).toString();
        outcome.userName = account.value(QLatin1String("username")).toString();
        return outcome;
    }
    case -1:
        return outcome;
    case 1:
        outcome.kind = Refused;
        outcome.message = last.second;
        return outcome;
    default:
        outcome.kind = Ignored;
        return outcome;
    }
}

AccountActionTexts AccountActionTexts::loggedIn(const QString &userName)
{
    return { QStringLiteral("欢迎您，") + userName, QStringLiteral("退出") };
}

AccountActionTexts AccountActionTexts::loggedOut()
{
    return { QStringLiteral("登录"), QStringLiteral("注册") };
}

AccountActionTexts AccountActionTexts::forStoredAccount(const QString &token, const QString &userName)
{
    return token.isEmpty() ? loggedOut() : loggedIn(userName);
}
