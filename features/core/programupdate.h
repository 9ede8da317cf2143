#pragma once

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class FileDownload;
class QNetworkAccessManager;
class QSaveFile;
struct OnlineState;

// The rules of the program update, the download notice and the about box.
namespace ProgramUpdate
{

// The day this version was built, shown in the about box.
QString buildDate(); // "2022-10-01"

// A version text ("v1.82", the "v" optional) as a decimal number: the integer part, then the
// fraction digit by digit, so v1.9 is above v1.82, v1.10 below it and v10.0 above v9.9.
// Nothing for a text of another form ("", "v", "v1.9beta", "1.").
struct Version {
    qint64 integer = 0;
    QString fraction; // its digits, trailing zeros dropped
};
std::optional<Version> parseVersion(const QString &text);
// < 0, 0 or > 0 as a is below, equal to or above b.
int compareVersions(const Version &a, const Version &b);
// True when `offered` is a version above `current`; false when either is no version.
bool isNewer(const QString &current, const QString &offered);

// The package of the whole program: the site root + "/xs.7z".
QString packageUrl(const QString &siteRoot);
// The standing notice of a newer version: the link to the package (the service's title
// escaped); empty when the offered version is not newer.
QString updateNotice(
    const QString &appVersion, const QString &newVersion, const QString &siteRoot, const QString &latestTitle);

// What 更新软件 fetches: the new program file (status 1) or the package.
struct Target {
    QString url;
    QString fileName; // the last part of the address's path, decoded
};
Target target(const QString &siteRoot, const QString &newVersion, int newVersionUpdateStatus);
// What the question after a download says.
QString successMessage(const QString &latestTitle, int newVersionUpdateStatus);

// What 更新软件 does before any download.
enum class Start {
    NoBaseInformation, // "网络异常！": the service has not named a version yet
    UpToDate, // "当前已是最新版本，无需更新！"
    Download,
};
Start start(const QString &appVersion, const OnlineState &state);

// The first start after an update: the stored version equals the running one.
bool firstStartAfterUpdate(const QString &lastUpdateVersion, const QString &appVersion);
// The desktop shortcut's path in the desktop folder.
QString shortcutPath(const QString &desktopFolder);

// Where a download goes, and the folder shown after it: the folder the program was started in,
// where it finds its other data folders too.
QString downloadFolder();

// 下载地址: the link to the package and the days since the first version (2014-12-01).
QString downloadAddressText(const QString &siteRoot, const QDate &today);
// 关于: the title and build date, then what the program is and where it runs.
QString aboutText(const QString &appTitle);

} // namespace ProgramUpdate

// What a program update needs of the main window.
class ProgramUpdateHost
{
public:
    virtual ~ProgramUpdateHost();
    virtual void showTitleNotice(const QString &markup, int ms) = 0;
    virtual void showErrorBox(const QString &text) = 0;
    // A question box: true for 是.
    virtual bool askQuestion(const QString &text) = 0;
    // Ends the program through its normal closing sequence and shows its folder in the
    // system's file manager.
    virtual void closeAndShowFolder() = 0;
};

// 更新软件: the newer version downloaded into the working directory, then the question to
// restart. One download at a time; a second 更新软件 while one runs is ignored. The file is
// written under a temporary name and takes its own name only when the download was whole,
// so a failure leaves an earlier file as it was; nothing fetched is run or made executable.
class ProgramUpdater : public QObject
{
public:
    ProgramUpdater(ProgramUpdateHost &host, QObject *parent = nullptr);
    ~ProgramUpdater() override;

    int timeoutMs;
    // The base information (start values until it came).
    std::function<const OnlineState &()> onlineState;

    void updateSlot();
    void startDownload();
    void updateDataReadProgress(qint64 received, qint64 total);
    void httpFinished(bool ok);
    bool downloading() const;

    QString updateUrl;
    // The file opened for the next download, which takes it over.
    std::unique_ptr<QSaveFile> downloadFile;

private:
    void fail();

    ProgramUpdateHost &m_host;
    QNetworkAccessManager *m_manager = nullptr; // made with the first download
    QPointer<FileDownload> m_download;
};
