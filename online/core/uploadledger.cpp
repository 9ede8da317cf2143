/*
 * Keeps count of the record increments sent for each account until the service confirms them.
 * begin joins fresh increments with those left waiting and stores the new total, after which
 * either confirm subtracts the batch or release leaves it for the next begin. What waits is never
 * stored separately: it is the account's total in m_accounts minus its batches in m_inFlight.
 * Changes to the totals pass through write, which updates memory first and the file second.
 */
#include "online/core/uploadledger.h"

#include "app/core/textfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>

#include <cmath>
#include <limits>

namespace
{

const QString ledgerWhat = QStringLiteral("Unconfirmed records");
// The file is small: a few numbers per account. Anything larger is not ours.
constexpr qint64 maxLedgerBytes = 1024 * 1024;
// Seconds of typing no account reaches: a larger value in the file is not a sound one.
constexpr double maxSeconds = 1e12;

// Parsing at 64 bits lets a value such as 3000000000 be recognised as too large and read as 0.
int count(const QByteArray &field)
{
    bool ok = false;
    const qlonglong n = field.toLongLong(&ok);
    return ok && n >= 0 && n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

double seconds(const QByteArray &field)
{
    bool ok = false;
    const double s = field.toDouble(&ok);
    return ok && std::isfinite(s) && s >= 0 && s <= maxSeconds ? s : 0;
}

// The shortest text that reads back as the same number: "1.826", not "1.8260000000000001".
QByteArray secondsText(double seconds)
{
    return QByteArray::number(seconds, 'g', QLocale::FloatingPointShortest);
}

// Takes the sum in 64 bits, so the bound is applied before anything can wrap: 2147483647 + 10
// stays 2147483647, and 3 - 5 becomes 0.
int boundedSum(qint64 sum)
{
    return int(qBound<qint64>(0, sum, std::numeric_limits<int>::max()));
}

} // namespace

// A file that is refused or cannot be read leaves the ledger without accounts; lastWriteSucceeded
// stays true until a write fails.
UploadLedger::UploadLedger(QString path)
    : m_path(std::move(path))
{
    QByteArray bytes;
    if (regularFileOrNone(ledgerWhat, m_path) && readFileBytes(m_path, &bytes, maxLedgerBytes) == ReadRefusal::None)
        m_accounts = parse(bytes);
}

UploadLedger::Batch UploadLedger::begin(const QString &account, const RecordIncrements &fresh)
{
    QHash<QString, RecordIncrements> accounts = m_accounts;
    const RecordIncrements stored = accounts.value(account);
    Batch batch;
    batch.id = m_nextId++;
    batch.account = account;
    // Example in characters: 100 stored, 60 of them in flight, 25 fresh. The batch carries 25 + 40
    // = 65 and the stored total becomes 125, all of it now in flight. The sum must be taken before
    // this batch joins m_inFlight, or it would count itself.
    batch.increments = plus(fresh, minus(stored, inFlight(account)));
    accounts.insert(account, plus(stored, fresh));
    write(accounts);
    m_inFlight.insert(batch.id, batch);
    return batch;
}

void UploadLedger::confirm(quint64 id)
{
    // An id already confirmed or released is ignored; subtracting it twice would erase increments
    // of other requests.
    if (!m_inFlight.contains(id))
        return;
    const Batch batch = m_inFlight.take(id);
    QHash<QString, RecordIncrements> accounts = m_accounts;
    // Subtracts only what this batch carried, so a total of 125 less a batch of 65 leaves 60 for
    // the requests still open.
    accounts.insert(batch.account, minus(accounts.value(batch.account), batch.increments));
    write(accounts);
}

// No write is needed: the stored total still includes the batch, and once it is out of m_inFlight
// the next begin counts it as waiting.
void UploadLedger::release(quint64 id)
{
    m_inFlight.remove(id);
}

RecordIncrements UploadLedger::outstanding(const QString &account) const
{
    return m_accounts.value(account);
}

RecordIncrements UploadLedger::inFlight(const QString &account) const
{
    RecordIncrements sum;
    for (const Batch &batch : m_inFlight) {
        if (batch.account == account)
            sum = plus(sum, batch.increments);
    }
    return sum;
}

void UploadLedger::write(const QHash<QString, RecordIncrements> &accounts)
{
    QHash<QString, RecordIncrements> kept;
    // Accounts with nothing left are dropped, which is also how the list becomes empty and the
    // file disappears.
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        if (!isEmpty(it.value()))
            kept.insert(it.key(), it.value());
    }
    // What is held here counts, also when the file cannot be written: the run keeps it.
    m_accounts = kept;
    if (!regularFileOrNone(ledgerWhat, m_path)) {
        m_written = false;
        return;
    }
    if (kept.isEmpty()) {
        // Having no file is the right state for an empty ledger, so a file that was never there
        // counts as success.
        m_written = !QFileInfo::exists(m_path) || QFile::remove(m_path);
        return;
    }
    // QSaveFile does not create directories. A failure here shows up when the file is opened.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    // QSaveFile replaces the old file only at commit, so a failed write or a crash before it
    // leaves the previous contents intact.
    m_written = file.open(QIODevice::WriteOnly) && file.write(serialise(kept)) >= 0 && file.commit();
}

QHash<QString, RecordIncrements> UploadLedger::parse(const QByteArray &bytes)
{
    QHash<QString, RecordIncrements> accounts;
    for (const QByteArray &line : bytes.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Also skips the empty piece after the last newline. A sound line such as "a%20b 120 300
        // 45.5 20" gives account "a b" with 120 characters, 300 keystrokes, 45.5 seconds and 20
        // words.
        if (fields.size() != 5)
            continue;
        RecordIncrements r;
        r.dailyChars = count(fields.at(1));
        r.keystrokes = count(fields.at(2));
        r.seconds = seconds(fields.at(3));
        r.wordNum = count(fields.at(4));
        const QString account = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(0)));
        // An account twice (not as the program writes it): both count rather than one lost.
        accounts.insert(account, plus(accounts.value(account), r));
    }
    return accounts;
}

QByteArray UploadLedger::serialise(const QHash<QString, RecordIncrements> &accounts)
{
    QByteArray bytes;
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        const RecordIncrements &r = it.value();
        // Percent-encoding turns spaces and newlines in the account into codes, so they cannot
        // break the split in parse. Lines follow the hash's order, which is not fixed.
        bytes += QUrl::toPercentEncoding(it.key()) + ' ' + QByteArray::number(r.dailyChars) + ' '
            + QByteArray::number(r.keystrokes) + ' ' + secondsText(r.seconds) + ' ' + QByteArray::number(r.wordNum)
            + '\n';
    }
    return bytes;
}

RecordIncrements UploadLedger::plus(const RecordIncrements &a, const RecordIncrements &b)
{
    RecordIncrements r;
    r.dailyChars = boundedSum(qint64(a.dailyChars) + b.dailyChars);
    r.keystrokes = boundedSum(qint64(a.keystrokes) + b.keystrokes);
    r.seconds = qBound(0.0, a.seconds + b.seconds, maxSeconds);
    r.wordNum = boundedSum(qint64(a.wordNum) + b.wordNum);
    return r;
}

// Stops at 0 in each field, so rounding in the seconds cannot leave a negative remainder.
RecordIncrements UploadLedger::minus(const RecordIncrements &a, const RecordIncrements &b)
{
    RecordIncrements r;
    r.dailyChars = boundedSum(qint64(a.dailyChars) - b.dailyChars);
    r.keystrokes = boundedSum(qint64(a.keystrokes) - b.keystrokes);
    r.seconds = qBound(0.0, a.seconds - b.seconds, maxSeconds);
    r.wordNum = boundedSum(qint64(a.wordNum) - b.wordNum);
    return r;
}

// For example, 0.1 + 0.2 - 0.3 leaves about 5.6e-17 seconds; without the tolerance such an account
// would stay in the file.
bool UploadLedger::isEmpty(const RecordIncrements &r)
{
    // Below what the service is sent (three decimals): what sums of seconds leave behind.
    return r.dailyChars == 0 && r.keystrokes == 0 && r.wordNum == 0 && r.seconds < 0.0005;
}
