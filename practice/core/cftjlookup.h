#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

class HttpAPI;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// What the character-split window does for its look-up.
class SplitLookupView
{
public:
    virtual ~SplitLookupView() = default;
    virtual void showCode(const QString &code) = 0;
    virtual void clearCodeAndPicture() = 0;
    // Shows the picture in the bytes (decoded as `format`, or by their content when empty);
    // false when they are no picture that may be shown.
    virtual bool showPicture(const QByteArray &bytes, const QByteArray &format) = 0;
    // "编码文件格式异常，请参考默认文件格式！"
    virtual void reportMalformedTable() = 0;
    // "缺少拆分库，是否下载？": true for 是.
    virtual bool askDownload() = 0;
    virtual void openDownloadPage(const QUrl &address) = 0;
};

// The character-split look-up (拆分图解) of one window: the code of the character in the
// scheme's code table, then its split picture from the scheme's pack, else from the site when
// the site answered the probe, else the offer to download the packs.
//
// Nothing here waits in an event loop of its own: the probe, the downloads and the pause
// before each run from the window's event loop, and each answer is taken only for the look-up
// it was made for. A picture that arrives after the character or the scheme changed is dropped.
class SplitLookup : public QObject
{
    Q_OBJECT

public:
    struct Limits {
        int timeLimitMs = 5000; // the probe and each download, from the request to the last byte
        qint64 maxProbeBytes = 64 * 1024; // enough of the site's page to tell it answered
        qint64 maxPictureBytes = 1024 * 1024;
        int retryDelayMs = 100; // before each request of a picture
    };
    // What every new look-up object starts with (tests shorten the time limit).
    static Limits &defaultLimits();

    explicit SplitLookup(SplitLookupView &view, QObject *parent = nullptr);
    ~SplitLookup() override;

    // Asks the site root whether it answers (a non-empty page, up to its first NUL byte). Until
    // it has answered, a look-up that needs the site waits for it.
    void probe();
    bool probing() const { return m_probe != nullptr; }
    bool siteReachable() const { return m_siteReachable; }

    // The entry field's text changed: code and picture cleared, the character looked up when
    // there is one.
    void setWord(const QString &text);
    QString word() const { return m_word; }
    // A scheme was chosen (also the one chosen already): saved, code and picture cleared, and
    // the character looked up again.
    void chooseScheme(const QString &scheme);
    // Nothing of a look-up is under way: no probe, no download, no pause before one.
    bool idle() const;
    // 1 at first; raised by each failed download of the site picture up to 3, never reset:
    // a window retries twice in all.
    int retryCount() const { return m_retryCount; }

    // What the entry field takes from the clipboard when the window opens: its first
    // character (a surrogate pair whole) when the built-in character list holds it, otherwise
    // nothing.
    static QString prefillFrom(const QString &clipboard);
    // "gif" for 86 and "jpg" for 98; empty for a scheme without pictures.
    static QString pictureType(const QString &scheme);
    // The site picture of a character, which goes into the address as one path segment.
    static QUrl sitePictureUrl(const QString &siteRoot, const QString &scheme, const QString &character);

signals:
    void probed(bool reachable);

private:
    void lookUp();
    bool showCode();
    void showPicture();
    void fromSite(int lookup);
    void download(int lookup);
    void downloadFinished(int lookup, bool decodes);
    void report();
    // A GET with the time limit and the size cap, or null for an address that nothing may be
    // sent to. done gets the body (empty when the request failed) and whether it came whole
    // (false as well when it reached the cap, where the gathering stopped).
    QNetworkReply *get(const QUrl &url, qint64 maxBytes, std::function<void(const QByteArray &body, bool whole)> done);
    // Ends what an earlier look-up started: its download, its pause before one.
    void cancelPending();

    SplitLookupView &m_view;
    Limits m_limits;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_probe = nullptr;
    QNetworkReply *m_download = nullptr;
    QTimer *m_pause;
    bool m_siteReachable = false;
    bool m_waitingForProbe = false;
    QString m_word;
    int m_lookup = 0; // the current look-up; answers for another are dropped
    int m_retryCount = 1;
    HttpAPI *m_searchClient = nullptr;
};
