#pragma once

#include "online/core/apiresult.h"

#include <QtCore/QList>
#include <QtCore/QString>

// What the reply of the login request means for the login dialog.
struct LoginOutcome {
    enum Kind {
        NetworkError, // "网络错误！": no reply, not the envelope, error -1, or no token
        Accepted, // the account's id, name and token; the dialog closes
        Refused, // the service's message; the dialog stays open
        Ignored, // any other error code: nothing is shown or changed
    };
    Kind kind = NetworkError;
    QString userId;
    QString userName;
    QString token;
    QString message;

    // The last result decides. An accepted login needs a non-empty token: without one the
    // next requests would go out as a logged-out user while the program shows a login.
    static LoginOutcome fromReply(bool ok, const QList<ApiResult> &results);
};

// The texts of the login and register actions of the menu bar.
struct AccountActionTexts {
    QString login; // "登录" or "欢迎您，" + account name
    QString registerText; // "注册" or "退出"

    static AccountActionTexts loggedIn(const QString &userName);
    static AccountActionTexts loggedOut();
    // By the stored account: a stored token is a login.
    static AccountActionTexts forStoredAccount(const QString &token, const QString &userName);
};
