#include "app/core/myapp.h"

#include "app/core/accountrecord.h"
#include "app/core/appfolder.h"
#include "app/core/textdate.h"
#include "app/core/textfile.h"
#include "platform/core/credentials.h"
#include "resources/resources.h"

#include <QtCore/QDir>
#include <QtCore/QDebug>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextCodec>
#include <QtCore/QVector>

#include <optional>

// Statistics and account record, progress record and file helpers.
int myApp::Jilu = 0;
int myApp::TempJilu = 0;
int myApp::Totaljs = 0;
double myApp::Totalti = 0;
int myApp::Totalco = 0;
QString myApp::Day;
QString myApp::Day2;
QString myApp::CurrentUserId;
QString myApp::CurrentUserName;
QString myApp::CurrentUserPwd;
QString myApp::Token;
QString myApp::Uuid;
int myApp::Zdzs = 0;
int myApp::sendingWindowTextLength = 0;

namespace
{

const QString recordOrganisation = QStringLiteral("XS Helper");
const QString recordApplication = QStringLiteral("XS");
const QString recordGroup = QStringLiteral("XsConfig");

// A protected key as stored: the protected form when it is one, a plain text unchanged.
QString readProtected(const QString &key, const QString &stored)
{
    if (!Credentials::isProtected(stored))
        return stored; // a record written before protection was in use
    QString plain;
    Credentials::unprotect(key, stored, &plain); // logs a failure, without the value
    return plain;
}

// Only a protected form (or the empty text) reaches the store; when no protection can be made,
// the key is emptied rather than written in plain text.
void writeProtected(QSettings &store, const QString &key, const QString &plain)
{
    // Nothing to protect and nothing to clear: the credential store is not opened.
    if (plain.isEmpty() && !Credentials::holdsSecretServiceItem(store.value(key).toString())) {
        store.setValue(key, QString());
        return;
    }
    QString stored;
    if (!Credentials::protect(key, plain, &stored))
        qWarning("%s could not be protected and is not remembered", qUtf8Printable(key));
    store.setValue(key, stored);
}

// Where the progress record of Zdname is. Empty when there is no name (or no folder yet);
// empty with *refusal set when a link or a planted file would take it outside its folder or
// to something that is no small regular file.
QString progressRecordPath(QString *refusal)
{
    refusal->clear();
    const QString name = safeFileName(myApp::Zdname);
    if (name.isEmpty() || !QFileInfo(progressFolder()).isDir())
        return QString();
    const QString path = containedPath(progressFolder(), name + QStringLiteral(".ini"));
    if (path.isEmpty()) {
        *refusal = QStringLiteral("outside its folder");
        return QString();
    }
    const ReadRefusal unfit = fileRefusal(path);
    if (unfit != ReadRefusal::None && unfit != ReadRefusal::Missing) {
        *refusal = refusalText(unfit);
        return QString();
    }
    return path;
}

QTextCodec *utf8Codec()
{
    return QTextCodec::codecForName("utf-8");
}

} // namespace

void myApp::ReadAccountRecord()
{
    const QString path = AccountRecord::storePath();
    // A file that is refused reads as none: every field empty.
    std::optional<QSettings> store;
    if (regularFileOrNone(QStringLiteral("Account record"), path))
        store.emplace(path, QSettings::IniFormat);
    const auto value = [&store](const char *key) {
        return store ? store->value(recordGroup + QLatin1Char('/') + QLatin1String(key)) : QVariant();
    };
    Jilu = value("Jilu").toInt();
    TempJilu = value("TempJilu").toInt();
    Totaljs = value("Totaljs").toInt();
    Totalti = value("Totalti").toDouble();
    Totalco = value("Totalco").toInt();
    Day = value("Day").toString();
    Day2 = value("Day2").toString();
    CurrentUserId = value("CurrentUserId").toString();
    CurrentUserName = value("CurrentUserName").toString();
    CurrentUserPwd = readProtected(QStringLiteral("CurrentUserPwd"), value("CurrentUserPwd").toString());
    Token = readProtected(QStringLiteral("Token"), value("Token").toString());
    Uuid = value("Uuid").toString();
}

bool myApp::WriteAccountRecord()
{
    const QString path = AccountRecord::storePath();
    if (!regularFileOrNone(QStringLiteral("Account record"), path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(recordGroup);
    store.setValue(QStringLiteral("Jilu"), Jilu);
    store.setValue(QStringLiteral("TempJilu"), TempJilu);
    store.setValue(QStringLiteral("Totaljs"), Totaljs);
    store.setValue(QStringLiteral("Totalti"), Totalti);
    store.setValue(QStringLiteral("Totalco"), Totalco);
    store.setValue(QStringLiteral("Day"), Day);
    store.setValue(QStringLiteral("Day2"), Day2);
    store.setValue(QStringLiteral("CurrentUserId"), CurrentUserId);
    store.setValue(QStringLiteral("CurrentUserName"), CurrentUserName);
    writeProtected(store, QStringLiteral("CurrentUserPwd"), CurrentUserPwd);
    writeProtected(store, QStringLiteral("Token"), Token);
    store.setValue(QStringLiteral("Uuid"), Uuid);
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

void myApp::ReadProgress()
{
    QString refusal;
    const QString path = progressRecordPath(&refusal);
    if (!refusal.isEmpty()) {
        // Read as no record, and none is made where the name points.
        logRefusedFile(QStringLiteral("Progress record"), Zdname, refusal);
        Zdzs = sendingWindowTextLength;
        return;
    }
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QSettings store(path, QSettings::IniFormat);
        Zdzs = store.value(QStringLiteral("AppConfig/Zdzs")).toInt();
        return;
    }
    Zdzs = sendingWindowTextLength;
    if (Zdzs != 0)
        WriteProgress();
}

bool myApp::WriteProgress()
{
    // A record needs a name: an empty (or wholly unsafe) Zdname makes no file.
    if (safeFileName(Zdname).isEmpty())
        return false;
    if (!QDir().mkpath(progressFolder()))
        return false;
    QString refusal;
    const QString path = progressRecordPath(&refusal);
    if (path.isEmpty())
        return false;
    // QSettings writes the INI through QSaveFile.
    QSettings store(path, QSettings::IniFormat);
    store.setValue(QStringLiteral("AppConfig/Zdzs"), Zdzs);
    store.sync();
    return store.status() == QSettings::NoError;
}

bool myApp::WriteTextFile(const QString &fileName, const QString &text)
{
    return writeTextFileUtf8(fileName, text);
}

void myApp::ClearFolder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // Files only, hidden ones excluded; folders stay; linked folders are not entered.
    QDirIterator it(folder, { QStringLiteral("*") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

bool myApp::ReadGbList(const QString &text)
{
    static const QSet<uint> characters = [] {
        XsResources::init();
        QSet<uint> set;
        bool ok = false;
        const QString list = readTextFile(QStringLiteral(":/image/GB.txt"), &ok);
        if (!ok)
            qWarning("The built-in character list :/image/GB.txt could not be read");
        for (const uint c : list.toUcs4()) {
            if (c != '\r' && c != '\n')
                set.insert(c);
        }
        return set;
    }();
    // One character is tested against the set: the empty text, a line break or several
    // characters are not "in the list".
    const QVector<uint> codePoints = text.toUcs4();
    return codePoints.size() == 1 && characters.contains(codePoints.at(0));
}

QJsonObject myApp::QStringToJson(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        // Never the text itself: a service reply may hold a token or a password.
        qDebug().noquote().nospace() << "String NULL, " << text.size() << " characters: " << error.errorString()
                                     << " at offset " << error.offset;
        return QJsonObject();
    }
    return document.object();
}

QString myApp::JsonToQString(const QJsonObject &object)
{
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

QString myApp::Utf8ToString(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    return utf8Codec()->toUnicode(bytes);
}

QByteArray myApp::StringToUtf8(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    return utf8Codec()->fromUnicode(text);
}

namespace AccountRecord
{

QString dateText(const QDate &date)
{
    return date.toString(Qt::TextDate);
}

QDate parseDate(const QString &text, const QDate &today)
{
    const QDate date = readTextDate(text);
    return date.isValid() ? date : today;
}

int recordDays(const QString &day, const QDate &today)
{
    return int(parseDate(day, today).daysTo(today)) + 1;
}

double averageKeyRate(int totalKeys, double totalSeconds)
{
    return totalSeconds > 0 ? totalKeys / totalSeconds : 0.0;
}

double averageCodeLength(int totalKeys, int totalChars)
{
    return totalChars > 0 ? double(totalKeys) / totalChars : 0.0;
}

double totalMinutes(double totalSeconds)
{
    return totalSeconds / 60.0;
}

bool applyDayRules(const QDate &today)
{
    bool changed = false;
    const QString todayText = dateText(today);
    if (parseDate(myApp::Day2, today) < today) {
        myApp::TempJilu = 0;
        myApp::Day2 = todayText;
        changed = true;
    } else if (myApp::TempJilu == 0 && myApp::Day2 != todayText) {
        myApp::Day2 = todayText;
        changed = true;
    }
    if (myApp::Jilu == 0 && myApp::Day != todayText) {
        myApp::Day = todayText;
        changed = true;
    }
    return changed;
}

QString storePath()
{
    // Where Qt's native store keeps the user's settings of this organisation and application on
    // this platform, named directly: a QSettings of the native format would also open the
    // organisation's fallback file, and opens every file before a check could refuse one.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + recordOrganisation + QLatin1Char('/') + recordApplication + QStringLiteral(".conf");
}

QString storeFolder()
{
    return QFileInfo(storePath()).absolutePath();
}

} // namespace AccountRecord
