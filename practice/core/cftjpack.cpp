#include "practice/core/cftjpack.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QStringList>

namespace
{

// Where a pack is registered while one picture is read from it.
const QString packRoot = QStringLiteral("/xs-split-pack");

// Flags of a node, as the resource compiler writes them.
constexpr quint16 compressedZlib = 0x01;
constexpr quint16 directory = 0x02;
constexpr quint16 compressedZstd = 0x04;

// A pack that would make the check walk more nodes than this is refused: folder ranges may
// overlap, so a crafted pack could otherwise ask for a walk of its size squared.
constexpr int nodeBudget = 1000000;

class PackReader
{
public:
    explicit PackReader(const QByteArray &pack)
        : m_bytes(reinterpret_cast<const uchar *>(pack.constData()))
        , m_size(pack.size())
    {
        if (m_size < 20 || pack.left(4) != "qres")
            return;
        m_version = int(u32(4));
        if (m_version < 1 || m_version > 3 || (m_version >= 3 && m_size < 24))
            return;
        // Qt reads the three offsets as signed numbers.
        m_tree = qint32(u32(8));
        m_data = qint32(u32(12));
        m_names = qint32(u32(16));
        m_nodeSize = m_version >= 2 ? 22 : 14;
        m_valid = m_tree >= 0 && m_data >= 0 && m_names >= 0 && node(0);
    }

    bool valid() const { return m_valid; }

    // Every node with this name among the children of `folder` must be sound; out: those found.
    bool children(qint64 folder, const QString &name, QVector<qint64> *found)
    {
        const qint64 at = nodeAt(folder);
        // The root's count and first child are read whatever its flags say.
        if (folder != 0 && !(u16(at + 4) & directory))
            return false;
        const qint64 count = qint32(u32(at + 6));
        const qint64 first = qint32(u32(at + 10));
        if (count < 0 || first < 0 || (m_budget -= count) < 0)
            return false;
        for (qint64 child = first; child < first + count; ++child) {
            QString childName;
            if (!node(child) || !nameOf(child, &childName))
                return false;
            if (childName == name)
                found->append(child);
        }
        return true;
    }

    bool isFolder(qint64 n) const { return u16(nodeAt(n) + 4) & directory; }

    // A file node whose data lies inside the pack and unpacks to at most maxBytes.
    bool fileIsSound(qint64 n, qint64 maxBytes) const
    {
        const qint64 at = nodeAt(n);
        const quint16 flags = u16(at + 4);
        if ((flags & compressedZlib) && (flags & compressedZstd))
            return false;
        const qint64 offset = qint32(u32(at + 10));
        if (offset < 0 || !within(m_data + offset, 4))
            return false;
        const qint64 start = m_data + offset + 4;
        const qint64 length = u32(m_data + offset);
        if (!within(start, length))
            return false;
        if (flags & compressedZlib)
            return length >= 4 && u32(start) <= maxBytes;
        if (flags & compressedZstd)
            return zstdClaimFits(start, length, maxBytes);
        return length <= maxBytes;
    }

private:
    bool within(qint64 at, qint64 length) const
    {
        return at >= 0 && length >= 0 && at <= m_size && length <= m_size - at;
    }
    quint32 u32(qint64 at) const
    {
        return (quint32(m_bytes[at]) << 24) | (quint32(m_bytes[at + 1]) << 16) | (quint32(m_bytes[at + 2]) << 8)
            | quint32(m_bytes[at + 3]);
    }
    quint16 u16(qint64 at) const { return quint16((m_bytes[at] << 8) | m_bytes[at + 1]); }
    qint64 nodeAt(qint64 n) const { return m_tree + n * m_nodeSize; }
    bool node(qint64 n) const { return n >= 0 && n <= 0x7FFFFFFF && within(nodeAt(n), m_nodeSize); }

    bool nameOf(qint64 n, QString *name) const
    {
        const qint64 offset = qint32(u32(nodeAt(n)));
        const qint64 at = m_names + offset;
        if (offset < 0 || !within(at, 6))
            return false;
        const int length = u16(at);
        if (!within(at + 6, 2 * qint64(length)))
            return false;
        name->resize(length);
        for (int i = 0; i < length; ++i)
            (*name)[i] = QChar(u16(at + 6 + 2 * i));
        return true;
    }

    // The unpacked size that a zstd frame header claims, as zstd reads it; a frame that claims
    // no size is unpacked to nothing, so it is no danger.
    bool zstdClaimFits(qint64 at, qint64 length, qint64 maxBytes) const
    {
        if (length < 5)
            return false;
        const quint32 magic = quint32(m_bytes[at]) | (quint32(m_bytes[at + 1]) << 8) | (quint32(m_bytes[at + 2]) << 16)
            | (quint32(m_bytes[at + 3]) << 24);
        if ((magic & 0xFFFFFFF0u) == 0x184D2A50u)
            return true; // a skippable frame: no content
        if (magic != 0xFD2FB528u)
            return false;
        const uchar descriptor = m_bytes[at + 4];
        const bool singleSegment = descriptor & 0x20;
        const int sizeField = descriptor >> 6;
        const int dictionaryBytes[] = { 0, 1, 2, 4 };
        qint64 pos = at + 5 + (singleSegment ? 0 : 1) + dictionaryBytes[descriptor & 3];
        const int fieldBytes[] = { singleSegment ? 1 : 0, 2, 4, 8 };
        const int bytes = fieldBytes[sizeField];
        if (bytes == 0)
            return true;
        if (!within(pos, bytes) || pos + bytes > at + length)
            return false;
        quint64 claim = 0;
        for (int i = bytes - 1; i >= 0; --i)
            claim = (claim << 8) | m_bytes[pos + i];
        if (bytes == 2)
            claim += 256;
        return claim <= quint64(maxBytes);
    }

    const uchar *m_bytes;
    qint64 m_size;
    int m_version = 0;
    qint64 m_tree = 0;
    qint64 m_data = 0;
    qint64 m_names = 0;
    int m_nodeSize = 0;
    bool m_valid = false;
    qint64 m_budget = nodeBudget;
};

// The path's parts as the resource system will look it up: cleaned, empty parts skipped.
QStringList lookupParts(const QString &path)
{
    const QString cleaned = QDir::cleanPath(packRoot + QLatin1Char('/') + path);
    if (!cleaned.startsWith(packRoot + QLatin1Char('/')))
        return {};
    return cleaned.mid(packRoot.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

namespace SplitPicturePack
{

QString picturePath(const QString &scheme, const QString &character, const QString &type)
{
    return scheme + QStringLiteral("cf/") + character + QLatin1Char('.') + type;
}

bool fileIsSound(const QByteArray &pack, const QString &path, qint64 maxBytes)
{
    PackReader reader(pack);
    const QStringList parts = lookupParts(path);
    if (!reader.valid() || parts.isEmpty())
        return false;
    // Each folder on the path, with every node of its name: whichever the resource system
    // picks must be sound.
    QVector<qint64> folders = { 0 };
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        QVector<qint64> next;
        for (const qint64 folder : qAsConst(folders)) {
            QVector<qint64> found;
            if (!reader.children(folder, parts.at(i), &found))
                return false;
            for (const qint64 n : qAsConst(found)) {
                if (!reader.isFolder(n)) {
                    if (last && !reader.fileIsSound(n, maxBytes))
                        return false;
                    continue; // a file in the middle of the path ends the look-up there
                }
                if (last)
                    return false; // a folder where the picture should be
                next.append(n);
            }
        }
        folders = next;
        if (!last && folders.isEmpty())
            return true; // the path is not in the pack: nothing more is read
    }
    return true;
}

QByteArray readFile(const QByteArray &pack, const QString &path, qint64 maxBytes)
{
    if (!fileIsSound(pack, path, maxBytes))
        return QByteArray();
    const auto *data = reinterpret_cast<const uchar *>(pack.constData());
    if (!QResource::registerResource(data, packRoot))
        return QByteArray();
    QByteArray bytes;
    {
        QFile file(QLatin1Char(':') + packRoot + QLatin1Char('/') + path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.read(maxBytes + 1);
    }
    QResource::unregisterResource(data, packRoot);
    return bytes.size() > maxBytes ? QByteArray() : bytes;
}

} // namespace SplitPicturePack
