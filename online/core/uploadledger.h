#pragma once

#include "mainwindow/core/typingrecords.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

// The record increments that went to the service and are not confirmed yet, per account, kept
// in a file so that a failed upload, or one whose reply never came before the program ended,
// goes out again with the next record or increment upload of the same account, also after a
// restart. The file holds, for each account, everything sent and not confirmed; the requests
// in flight are known to this object only, so an increment is never in two requests at once.
// A lost reply may make the service count an increment twice; that is preferred to losing it.
// The file is read once, when the object is made; this object then holds the truth and writes
// it (through QSaveFile) after every change.
class UploadLedger
{
public:
    explicit UploadLedger(QString path);

    struct Batch {
        quint64 id = 0;
        QString account;
        RecordIncrements increments; // what this request carries
    };

    // A request about to go out for the account: the fresh increments and whatever earlier
    // requests of the account left unconfirmed and is not in flight. Written to the file
    // before the request leaves.
    Batch begin(const QString &account, const RecordIncrements &fresh);
    // The service confirmed the batch: it leaves the file.
    void confirm(quint64 id);
    // The request failed: its increments wait for the next request of the account.
    void release(quint64 id);

    // All the account's increments not yet confirmed (in flight or waiting).
    RecordIncrements outstanding(const QString &account) const;
    // False when the file could not be written the last time.
    bool lastWriteSucceeded() const { return m_written; }

    // The file's form: one line per account, "account dailyChars keystrokes seconds wordNum"
    // with the account percent-encoded (UTF-8). A field that is not a sound count (negative,
    // fractional, beyond the integer range, not a number) reads as 0; a line of another form is
    // skipped.
    static QHash<QString, RecordIncrements> parse(const QByteArray &bytes);
    static QByteArray serialise(const QHash<QString, RecordIncrements> &accounts);

    // The sums, bounded: counts stay within the integer range and seconds at or above 0.
    static RecordIncrements plus(const RecordIncrements &a, const RecordIncrements &b);
    static RecordIncrements minus(const RecordIncrements &a, const RecordIncrements &b);
    static bool isEmpty(const RecordIncrements &r);

private:
    void write(const QHash<QString, RecordIncrements> &accounts);
    RecordIncrements inFlight(const QString &account) const;

    QString m_path;
    QHash<QString, RecordIncrements> m_accounts; // sent and not confirmed, per account
    QHash<quint64, Batch> m_inFlight;
    quint64 m_nextId = 1;
    bool m_written = true;
};
