/*
 * Streams a network reply into a file and decides at the end whether the file is kept.
 * httpReadyRead writes and counts the bytes, replyFinished collects the rest, has replyAcceptable
 * judge the reply, then commits or discards the file and emits finished. Failures while running,
 * such as a failed write or abort(), end the reply and so take the same way out. m_running marks
 * that this way out is still to come.
 */
#include "features/core/filedownload.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

QString downloadProgressNotice(const QString &prefix, qint64 received, qint64 total)
{
    if (total <= 0)
        return QString();
    // For example, 1 of 8 bytes gives "12.50%" after the prefix.
    return prefix + QString::number(double(received) / double(total) * 100.0, 'f', 2) + QLatin1Char('%');
}

FileDownload::FileDownload(QNetworkAccessManager &manager, const QUrl &url, std::unique_ptr<QFileDevice> file,
    Check check, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_check(check)
    , m_file(std::move(file))
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = manager.get(request);
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownload::httpReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownload::progress);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownload::replyFinished);
}

FileDownload::~FileDownload()
{
    if (m_reply) {
        // Aborting a reply emits its finished signal at once, which would run replyFinished on an
        // object being destroyed.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
    }
    if (m_running)
        discardFile();
}

void FileDownload::abort()
{
    if (!m_running || !m_reply)
        return;
    // Set before the reply is aborted, because replyAcceptable keeps a reason already given
    // instead of replacing it with the network error number.
    m_failure = QStringLiteral("aborted");
    m_reply->abort();
}

void FileDownload::httpReadyRead()
{
    const QByteArray data = m_reply->readAll();
    if (m_writeFailed || data.isEmpty())
        return;
    if (m_file->write(data) != data.size()) {
        // A full disk: the rest would be lost as well, so the transfer ends here.
        m_writeFailed = true;
        m_reply->abort();
        return;
    }
    m_written += data.size();
}

bool FileDownload::replyAcceptable()
{
    // Checked first: the abort after a failed write leaves a network error on the reply, which
    // would hide the real cause.
    if (m_writeFailed) {
        m_failure = QStringLiteral("the file could not be written");
        return false;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("network error %1").arg(int(m_reply->error()));
        return false;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 206 passes for Audio but not for WholeFile. A reply without an HTTP status reads as 0 and
    // fails both.
    const bool statusFits = m_check == Check::Audio ? status >= 200 && status <= 299 : status == 200;
    if (!statusFits) {
        m_failure = QStringLiteral("status %1").arg(status);
        return false;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Applies to both checks, but only when a length was announced: 900 bytes written of 1000 fail
    // as "900 of 1000 bytes".
    if (length.isValid() && length.toLongLong() != m_written) {
        m_failure = QStringLiteral("%1 of %2 bytes").arg(m_written).arg(length.toLongLong());
        return false;
    }
    if (m_check == Check::Audio) {
        const QString type = m_reply->header(QNetworkRequest::ContentTypeHeader).toString().trimmed().toLower();
        if (type.startsWith(QLatin1String("text/")) || type.contains(QLatin1String("json"))) {
            m_failure = QStringLiteral("an answer of type %1, not audio").arg(type.left(60));
            return false;
        }
    }
    return true;
}

void FileDownload::replyFinished()
{
    if (!m_running)
        return;
    // Bytes still in the reply must be written and counted before the length is compared.
    httpReadyRead();
    bool ok = replyAcceptable();
    if (ok) {
        if (auto *save = qobject_cast<QSaveFile *>(m_file.get())) {
            ok = save->commit();
        } else {
            ok = m_file->flush();
            m_file->close();
            // Closing can still report a write error, so the file is asked once more afterwards.
            ok = ok && m_file->error() == QFileDevice::NoError;
        }
        if (!ok)
            m_failure = QStringLiteral("the file could not be written");
    }
    if (!ok)
        discardFile();
    // Cleared before the signal, so handlers see the download as ended and the destructor leaves a
    // kept file alone.
    m_running = false;
    // Deleted later because this runs inside the reply's own signal.
    m_reply->deleteLater();
    emit finished(ok);
}

void FileDownload::discardFile()
{
    if (auto *save = qobject_cast<QSaveFile *>(m_file.get())) {
        // Never committed: the file of that name, if any, stays as it was.
        save->cancelWriting();
        return;
    }
    // The file is closed before it is removed, since some systems refuse to delete an open file.
    const QString name = m_file->fileName();
    m_file->close();
    if (!name.isEmpty())
        QFile::remove(name);
}
