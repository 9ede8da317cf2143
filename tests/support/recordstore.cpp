/*
 * Gives a test an empty settings store and zeroed account variables, and undoes the credential
 * settings at the end. Those settings and the variables are static and outlive the fixture, hence
 * the clearing at the start and the resetting in the destructor.
 */
#include "tests/support/recordstore.h"

#include "app/core/myapp.h"
#include "platform/core/credentials.h"
#include "tests/support/testfolder.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>

RecordStoreFixture::RecordStoreFixture()
    : m_folder(std::make_unique<TestFolder>())
{
    QFile::remove(filePath());
    Credentials::setSecretServiceAllowed(false); // no test reaches a keyring
    Credentials::setKeyFilePath(m_keys.filePath(QStringLiteral("keys/credential.key")));
    clearAccountVariables();
    myApp::ResetConfigToDefaults();
}

RecordStoreFixture::~RecordStoreFixture()
{
    QFile::remove(filePath());
    // Done while m_keys still exists: its folder is deleted after this body, and the path must not
    // go on pointing there.
    Credentials::setKeyFilePath(QString());
    Credentials::setSecretServiceAllowed(true);
}

QString RecordStoreFixture::filePath()
{
    // The settings object is made just to learn the file name Qt derives from these two names.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"))
        .fileName();
}

QByteArray RecordStoreFixture::fileBytes()
{
    QFile file(filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RecordStoreFixture::clearAccountVariables()
{
    myApp::Jilu = 0;
    myApp::TempJilu = 0;
    myApp::Totaljs = 0;
    myApp::Totalti = 0;
    myApp::Totalco = 0;
    myApp::Day.clear();
    myApp::Day2.clear();
    myApp::CurrentUserId.clear();
    myApp::CurrentUserName.clear();
    myApp::CurrentUserPwd.clear();
    myApp::Token.clear();
    myApp::Uuid.clear();
}
