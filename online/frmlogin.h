#pragma once

#include "app/dialogs.h"
#include "online/core/apiresult.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace Ui
{
class frmLogin;
}

class HttpAPI;

// The login dialog: account name and password (typed, or clicked on the on-screen keyboard),
// sent to the web service. A successful login stores the account and emits loginSend("1").
class frmLogin : public FramelessDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    HttpAPI *loginApi = nullptr; // the login request in flight

signals:
    void loginSend(const QString &);

public slots:
    void login();
    void buttonClick();

private slots:
    void on_btnKey_clicked();
    void on_btnCaps_clicked();

private:
    void onLoginReply(bool ok, QList<ApiResult> results);

    Ui::frmLogin *ui;
};
