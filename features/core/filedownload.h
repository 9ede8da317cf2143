#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>

class QFileDevice;
class QNetworkAccessManager;
class QNetworkReply;

// "下载进度：12.34%" (the prefix given): the share received, in floating point; empty while
// the total is unknown (-1) or 0, when no share can be told.
QString downloadProgressNotice(const QString &prefix, qint64 received, qint64 total);

// One download into one file: the object owns its reply and its file, writes what arrives as
// it arrives and ends exactly once with finished(). What it was given is judged before the
// file is kept:
//   Audio      the reply ended without error, with a 2xx status and a body not declared as
//              JSON or text (a speech service answers its errors in JSON);
//   WholeFile  the reply ended without error, with status 200 and as many bytes as it
//              announced.
// A file that fails is not kept: a plain file is removed, a QSaveFile is never committed, so
// an earlier complete file of that name stays whole. A transfer that stalls for the time-out
// ends as a failure. Nothing written is made executable.
class FileDownload : public QObject
{
    Q_OBJECT

public:
    enum class Check { Audio, WholeFile };
    // A transfer without a byte for this long fails.
    static constexpr int defaultTimeoutMs = 30000;

    // `file` must be open for writing (a QFile or a QSaveFile); the request goes out at once.
    // Redirects are followed only where they stay as safe (never from https to http).
    FileDownload(QNetworkAccessManager &manager, const QUrl &url, std::unique_ptr<QFileDevice> file, Check check,
        int timeoutMs = defaultTimeoutMs, QObject *parent = nullptr);
    ~FileDownload() override;

    bool isRunning() const { return m_running; }
    // Ends the download as a failure (its file not kept); finished() still comes once.
    void abort();
    // Why the last download failed, for the log (no address: it may carry a token).
    QString failure() const { return m_failure; }

signals:
    void progress(qint64 received, qint64 total);
    void finished(bool ok);

private:
    void httpReadyRead();
    void replyFinished();
    bool replyAcceptable();
    void discardFile();

    Check m_check;
    std::unique_ptr<QFileDevice> m_file;
    QPointer<QNetworkReply> m_reply;
    qint64 m_written = 0;
    bool m_writeFailed = false;
    bool m_running = true;
    QString m_failure;
};
