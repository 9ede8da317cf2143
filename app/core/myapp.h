#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

// The process-wide store: one static member per setting (named after its key), the
// statistics and account record, the progress record and the shared file and text helpers.
// Whoever changes a setting assigns the member and calls WriteConfig().
class myApp
{
public:
#define XS_SETTING(type, key, ...) static type key;
#include "app/core/settings.def"
#undef XS_SETTING

    // Settings file, relative to the working directory.
    static QString settingsFilePath();
    static void ReadConfig();
    // Writes every key; keys of the file that the program does not know are kept.
    // Returns false when the file could not be written (the members keep their values).
    static bool WriteConfig();
    // Puts every setting back to its built-in default (used by tests and start-up).
    static void ResetConfigToDefaults();
    static int settingsCount();
    // Access by key name; the rows themselves are in app/core/settingstable.h.
    static QStringList settingKeys();
    static QVariant settingValue(const QString &key);
    static bool setSettingValue(const QString &key, const QVariant &value);

    // Statistics and account record (group XsConfig of the native store "XS Helper"/"XS").
    static int Jilu;
    static int TempJilu;
    static int Totaljs;
    static double Totalti;
    static int Totalco;
    static QString Day;
    static QString Day2;
    static QString CurrentUserId;
    static QString CurrentUserName;
    static QString CurrentUserPwd;
    static QString Token;
    static QString Uuid;
    static void ReadAccountRecord();
    static bool WriteAccountRecord();

    // Progress record of the progress text named by Zdname.
    static int Zdzs;
    // Length of the text loaded in the sending window; the sending side keeps it current.
    static int sendingWindowTextLength;
    static void ReadProgress();
    static bool WriteProgress();

    // File and text helpers.
    static bool WriteTextFile(const QString &fileName, const QString &text);
    static void ClearFolder(const QString &folder);
    static bool ReadGbList(const QString &text);
    static QJsonObject QStringToJson(const QString &text);
    static QString JsonToQString(const QJsonObject &object);
    static QString Utf8ToString(const QByteArray &bytes);
    static QByteArray StringToUtf8(const QString &text);

    // Text preparation.
    static void ReplaceSymbols(QString &text);
    static QString ShuffleText(const QString &text);

    // Cipher and signing.
    static QString AesDecrypt(const QString &passPhrase, const QString &hexText);
    static QString HmacSha1(const QByteArray &key, const QByteArray &message);
    static QString BuildSignedQuery(QMap<QString, QString> params);
    static QString BuildBaseSignedQuery();
};
