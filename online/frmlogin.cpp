/*
 * Runs the login dialog, from the on-screen keyboard to the service's reply. Key clicks edit the
 * password field, and the current letter case lives in the key captions. login() copies the fields
 * into the shared myApp values and starts a request, and does nothing while loginApi is set.
 * onLoginReply then either completes and stores the account, clears the name and password, or
 * leaves everything alone, depending on the outcome.
 */
#include "online/frmlogin.h"
#include "ui_frmlogin.h"

#include "app/core/myapp.h"
#include "app/iconhelper.h"
#include "online/core/httpapi.h"
#include "online/core/loginreply.h"
#include "online/core/ownedrequest.h"
#include "resources/resources.h"

#include <QtWidgets/QPushButton>

namespace
{

// Marks the letter keys once, in the constructor; the captions change case afterwards and could no
// longer be tested for A to Z.
const char *const letterProperty = "btnLetter";
const QSize designSize(431, 211);
const QSize keyboardSize(431, 293);

} // namespace

frmLogin::frmLogin(QWidget *parent)
    : FramelessDialog(parent)
    , ui(new Ui::frmLogin)
{
    XsResources::init();
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setProperty("Form", true);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF015), 12);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    IconHelper::instance()->setIcon(ui->btnKey, QChar(0xF11C), 13);
    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->btnClose, &QPushButton::clicked, this, &QWidget::close);

    ui->gboxSoftKey->hide();
    // All keys share one slot, which learns from sender() which was clicked.
    for (QPushButton *key : ui->gboxSoftKey->findChildren<QPushButton *>()) {
        connect(key, &QPushButton::clicked, this, &frmLogin::buttonClick);
        const QString caption = key->text();
        // Relies on the captions still being as the form sets them, so it must run before the loop
        // that lowers them: "Q" is marked, while "1" and longer captions are not.
        if (caption.size() == 1 && caption.at(0) >= QLatin1Char('A') && caption.at(0) <= QLatin1Char('Z'))
            key->setProperty(letterProperty, true);
    }
    // The caption names the case that the next click brings: 大 (upper) is shown while the letters
    // are lower case, so the keyboard starts in lower case.
    ui->btnCaps->setText(QStringLiteral("大"));
    for (QPushButton *key : ui->gboxSoftKey->findChildren<QPushButton *>()) {
        if (key->property(letterProperty).toBool())
            key->setText(key->text().toLower());
    }

    ui->txtUserPwd->setEchoMode(QLineEdit::Password);
    ui->lineEdit->setText(myApp::CurrentUserName);
    ui->txtUserPwd->setText(myApp::CurrentUserPwd);
    connect(ui->btnLogin, &QPushButton::clicked, this, &frmLogin::login);
    resize(designSize);
}

frmLogin::~frmLogin()
{
    delete ui;
}

void frmLogin::buttonClick()
{
    // sender() is null when the slot is called directly and not through a signal.
    auto *key = qobject_cast<QPushButton *>(sender());
    if (!key)
        return;
    // The special keys are told apart by object name. btnCaps must add nothing here, or its
    // caption would be typed into the password. Deleting from an empty password leaves it empty,
    // since chop stops at the start.
    const QString name = key->objectName();
    if (name == QStringLiteral("btnDelete")) {
        QString password = ui->txtUserPwd->text();
        password.chop(1);
        ui->txtUserPwd->setText(password);
    } else if (name != QStringLiteral("btnCaps")) {
        ui->txtUserPwd->setText(ui->txtUserPwd->text() + key->text());
    }
}

// Connected by its name when setupUi runs, so renaming the slot or the button breaks the link
// without a compile error.
void frmLogin::on_btnCaps_clicked()
{
    const bool upper = ui->btnCaps->text() == QStringLiteral("大");
    ui->btnCaps->setText(upper ? QStringLiteral("小") : QStringLiteral("大"));
    for (QPushButton *key : ui->gboxSoftKey->findChildren<QPushButton *>()) {
        if (key->property(letterProperty).toBool())
            key->setText(upper ? key->text().toUpper() : key->text().toLower());
    }
}

void frmLogin::on_btnKey_clicked()
{
    // The corner is restored after the resize, so the dialog grows and shrinks at its lower edge:
    // the height goes from 211 to 293 while the width stays 431.
    const QPoint topLeft = pos();
    if (ui->gboxSoftKey->isVisible()) {
        resize(designSize);
        ui->gboxSoftKey->hide();
    } else {
        resize(keyboardSize);
        ui->gboxSoftKey->show();
    }
    move(topLeft);
    ui->lineEdit->setFocus();
}

void frmLogin::login()
{
    // One login at a time: a second click on a slow service would log in twice.
    if (loginApi)
        return;
    // Set before the request starts, which is not handed the credentials as arguments.
    myApp::CurrentUserName = ui->lineEdit->text();
    myApp::CurrentUserPwd = ui->txtUserPwd->text();
    // One empty field clears both values, so half an account never stays in memory; the text in
    // the fields is kept for correction.
    if (myApp::CurrentUserName.isEmpty() || myApp::CurrentUserPwd.isEmpty()) {
        myApp::CurrentUserName.clear();
        myApp::CurrentUserPwd.clear();
        showErrorBox(QStringLiteral("用户名或密码不能为空,请重新输入!"));
        return;
    }
    startOwnedRequest(
        this, loginApi, &HttpAPI::login, [this](bool ok, QList<ApiResult> results) { onLoginReply(ok, results); },
        EndpointSources::fromStore());
}

void frmLogin::onLoginReply(bool ok, QList<ApiResult> results)
{
    const LoginOutcome outcome = LoginOutcome::fromReply(ok, results);
    switch (outcome.kind) {
    case LoginOutcome::NetworkError:
        // Forgotten in memory only: the stored account stays as it was.
        myApp::CurrentUserName.clear();
        myApp::CurrentUserPwd.clear();
        showErrorBox(QStringLiteral("网络错误！"));
        break;
    case LoginOutcome::Accepted:
        // The name from the reply replaces the typed one. These values must be set before
        // WriteAccountRecord, and the signal comes last so that its receivers find the account
        // already stored.
        myApp::CurrentUserId = outcome.userId;
        myApp::CurrentUserName = outcome.userName;
        myApp::Token = outcome.token;
        myApp::WriteAccountRecord();
        // OnlineFeature opens the dialog with WA_DeleteOnClose, but Qt defers that deletion to the
        // event loop, so the object still exists for the emit below.
        close();
        emit loginSend(QStringLiteral("1"));
        break;
    case LoginOutcome::Refused:
        myApp::CurrentUserName.clear();
        myApp::CurrentUserPwd.clear();
        // Shown as plain text, so markup in the message is not rendered.
        showErrorBox(outcome.message, Qt::PlainText);
        break;
    // The name and password that login() put in memory stay there, and the dialog remains open.
    case LoginOutcome::Ignored:
        break;
    }
}
