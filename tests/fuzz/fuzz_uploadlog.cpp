// The log as it stands when the program closes: its tail, bounded and cut at a line start, is
// what goes to the service, the file keeps no more than that, and once the service has it the
// file is gone, whatever bytes the log held.
#include "tests/fuzz/fuzzinput.h"

#include "online/core/uploadlog.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace
{
QTemporaryDir *folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    silenceLog();
    // In memory where there is such a folder: the log is written back through QSaveFile, which
    // waits for the disk.
    folder = new QTemporaryDir(
        QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm/xs-fuzz-XXXXXX") : QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const qint64 maxBytes = 1 + in.byte() * 4;
    const QByteArray log = in.restBytes();
    const QString path = folder->filePath(QStringLiteral("log.txt"));
    {
        QFile file(path);
        FUZZ_ASSERT(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(log) == log.size());
    }
    const std::optional<UploadLog::Snapshot> snapshot = UploadLog::read(path, maxBytes);
    if (!snapshot) {
        // Nothing to send: an empty log, which is gone.
        FUZZ_ASSERT(log.isEmpty() && !QFile::exists(path));
        return 0;
    }
    FUZZ_ASSERT(!snapshot->bytes.isEmpty() && snapshot->bytes.size() <= maxBytes);
    FUZZ_ASSERT(log.endsWith(snapshot->bytes));
    if (log.size() <= maxBytes)
        FUZZ_ASSERT(snapshot->bytes == log);
    FUZZ_ASSERT(snapshot->text == decodeText(snapshot->bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The file holds what is sent, and after the service confirmed it, nothing.
    QFile file(path);
    FUZZ_ASSERT(file.open(QIODevice::ReadOnly) && file.readAll() == snapshot->bytes);
    file.close();
    FUZZ_ASSERT(UploadLog::removeSent(path, snapshot->bytes));
    FUZZ_ASSERT(!QFile::exists(path));
    return 0;
}
