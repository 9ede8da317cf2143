#include "practice/core/cftjpack.h"
#include "resources/resources.h"
#include "tests/support/resourcepack.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

// Split-picture packs as the resource compiler makes them, and damaged ones: nothing is read
// outside a pack, and the program's own resources are never touched.
class TestSplitPack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesOfAPack_data();
    void picturesOfAPack();
    void packCutShort();
    void packWithBytesChanged();
    void claimsBeyondThePack_data();
    void claimsBeyondThePack();
    void unpackedSizeBeyondTheCap_data();
    void unpackedSizeBeyondTheCap();
    void programResourcesStayTheirs();

private:
    QByteArray m_pack;
};

namespace
{

const QByteArray gong = QByteArrayLiteral("GIF89a picture of 工");
const QByteArray wang = QByteArrayLiteral("GIF89a picture of 王");

quint32 readU32(const QByteArray &bytes, int at)
{
    return (quint32(uchar(bytes.at(at))) << 24) | (quint32(uchar(bytes.at(at + 1))) << 16)
        | (quint32(uchar(bytes.at(at + 2))) << 8) | quint32(uchar(bytes.at(at + 3)));
}

void writeU32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

} // namespace

void TestSplitPack::initTestCase()
{
    XsResources::init();
    m_pack = buildResourcePack({ { QStringLiteral("86cf/工.gif"), gong }, { QStringLiteral("86cf/王.gif"), wang } },
        { QStringLiteral("--no-compress") });
    QVERIFY2(!m_pack.isEmpty(), qPrintable(lastRccError()));
}

void TestSplitPack::picturesOfAPack_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("picture");
    const QByteArray packed = QByteArray("GIF89a") + QByteArray(4000, 'x'); // compresses well
    QTest::newRow("stored") << QStringList { QStringLiteral("--no-compress") } << gong;
    QTest::newRow("zstd") << QStringList { QStringLiteral("--compress-algo"), QStringLiteral("zstd") } << packed;
    QTest::newRow("zlib") << QStringList { QStringLiteral("--compress-algo"), QStringLiteral("zlib") } << packed;
}

void TestSplitPack::picturesOfAPack()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, picture);
    const QByteArray pack = buildResourcePack({ { QStringLiteral("86cf/工.gif"), picture } }, options);
    QVERIFY2(!pack.isEmpty(), qPrintable(lastRccError()));
    const QString path
        = SplitPicturePack::picturePath(QStringLiteral("86"), QStringLiteral("工"), QStringLiteral("gif"));
    QCOMPARE(path, QStringLiteral("86cf/工.gif"));
    QVERIFY(SplitPicturePack::fileIsSound(pack, path, 1 << 20));
    QCOMPARE(SplitPicturePack::readFile(pack, path, 1 << 20), picture);
    // A character the pack lacks, another scheme, a picture above the cap.
    QVERIFY(SplitPicturePack::readFile(pack, QStringLiteral("86cf/王.gif"), 1 << 20).isEmpty());
    QVERIFY(SplitPicturePack::readFile(pack, QStringLiteral("98cf/工.jpg"), 1 << 20).isEmpty());
    QVERIFY(SplitPicturePack::readFile(pack, path, picture.size() - 1).isEmpty());
    QVERIFY(!SplitPicturePack::fileIsSound(pack, path, picture.size() - 1));
}

void TestSplitPack::packCutShort()
{
    const QString path = QStringLiteral("86cf/王.gif");
    QCOMPARE(SplitPicturePack::readFile(m_pack, path, 1 << 20), wang);
    for (int size = 0; size < m_pack.size(); ++size) {
        const QByteArray cut = m_pack.left(size);
        QVERIFY2(SplitPicturePack::readFile(cut, path, 1 << 20).isEmpty(), qPrintable(QString::number(size)));
    }
}

void TestSplitPack::packWithBytesChanged()
{
    // Every byte in turn set to each of a few values: nothing is read outside the pack (the
    // sanitizer build watches), and a picture, when one comes, is no larger than the pack.
    const QString path = QStringLiteral("86cf/工.gif");
    for (int at = 0; at < m_pack.size(); ++at) {
        for (const char value : { '\x00', '\x01', '\x7F', '\x80', '\xFF' }) {
            QByteArray changed = m_pack;
            if (changed.at(at) == value)
                continue;
            changed[at] = value;
            const QByteArray picture = SplitPicturePack::readFile(changed, path, 1 << 20);
            QVERIFY2(picture.size() < changed.size(), qPrintable(QString::number(at)));
        }
    }
}

void TestSplitPack::claimsBeyondThePack_data()
{
    QTest::addColumn<int>("field"); // header field: 8 tree, 12 data, 16 names
    QTest::addColumn<quint32>("value");
    QTest::newRow("tree beyond the end") << 8 << quint32(0x00FFFFFF);
    QTest::newRow("negative tree") << 8 << quint32(0xFFFFFFF0);
    QTest::newRow("data beyond the end") << 12 << quint32(0x00FFFFFF);
    QTest::newRow("negative data") << 12 << quint32(0x80000000);
    QTest::newRow("names beyond the end") << 16 << quint32(0x7FFFFFFF);
}

void TestSplitPack::claimsBeyondThePack()
{
    QFETCH(int, field);
    QFETCH(quint32, value);
    QByteArray pack = m_pack;
    writeU32(pack, field, value);
    QVERIFY(!SplitPicturePack::fileIsSound(pack, QStringLiteral("86cf/工.gif"), 1 << 20));
    QVERIFY(SplitPicturePack::readFile(pack, QStringLiteral("86cf/工.gif"), 1 << 20).isEmpty());
    // A picture that claims more bytes than follow it.
    QByteArray longClaim = m_pack;
    const int data = int(readU32(longClaim, 12));
    writeU32(longClaim, data, 0x7FFFFFFF);
    writeU32(longClaim, data + 4 + int(readU32(m_pack, data)), 0x7FFFFFFF);
    for (const char *name : { "86cf/工.gif", "86cf/王.gif" })
        QVERIFY(SplitPicturePack::readFile(longClaim, QString::fromUtf8(name), 1 << 20).isEmpty());
}

void TestSplitPack::unpackedSizeBeyondTheCap_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("zstd") << QStringList { QStringLiteral("--compress-algo"), QStringLiteral("zstd") };
    QTest::newRow("zlib") << QStringList { QStringLiteral("--compress-algo"), QStringLiteral("zlib") };
}

void TestSplitPack::unpackedSizeBeyondTheCap()
{
    // A picture whose packed form claims gigabytes: refused before anything is unpacked.
    QFETCH(QStringList, options);
    const QByteArray picture = QByteArray("GIF89a") + QByteArray(4000, 'x');
    QByteArray pack = buildResourcePack({ { QStringLiteral("86cf/工.gif"), picture } }, options);
    QVERIFY2(!pack.isEmpty(), qPrintable(lastRccError()));
    const QString path = QStringLiteral("86cf/工.gif");
    const qint64 cap = 4 * picture.size();
    QCOMPARE(SplitPicturePack::readFile(pack, path, cap), picture);
    const int data = int(readU32(pack, 12));
    const int packed = data + 4; // after the stored length
    QVERIFY(int(readU32(pack, data)) < picture.size()); // it was packed
    if (options.contains(QStringLiteral("zstd"))) {
        // The zstd frame header: magic, descriptor, window, then the content size.
        QCOMPARE(readU32(pack, packed), quint32(0x28B52FFD));
        const uchar descriptor = uchar(pack.at(packed + 4));
        const int sizeBytes = QVector<int> { (descriptor & 0x20) ? 1 : 0, 2, 4, 8 }.at(descriptor >> 6);
        QVERIFY(sizeBytes > 0 && (descriptor & 3) == 0);
        const int at = packed + 5 + ((descriptor & 0x20) ? 0 : 1);
        for (int i = 0; i < sizeBytes; ++i)
            pack[at + i] = '\xFF';
    } else {
        writeU32(pack, packed, 0x7FFFFFF0);
    }
    QVERIFY(!SplitPicturePack::fileIsSound(pack, path, cap));
    QVERIFY(SplitPicturePack::readFile(pack, path, cap).isEmpty());
}

void TestSplitPack::programResourcesStayTheirs()
{
    QFile list(QStringLiteral(":/image/GB.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QByteArray before = list.readAll();
    list.close();
    const QByteArray shadow = buildResourcePack(
        { { QStringLiteral("image/GB.txt"), QByteArrayLiteral("中") }, { QStringLiteral("86cf/工.gif"), gong } },
        { QStringLiteral("--no-compress") });
    QVERIFY2(!shadow.isEmpty(), qPrintable(lastRccError()));
    QCOMPARE(SplitPicturePack::readFile(shadow, QStringLiteral("86cf/工.gif"), 1 << 20), gong);
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), before);
    // Nothing of the pack stays registered.
    QVERIFY(!QFile::exists(QStringLiteral(":/86cf/工.gif")));
    QVERIFY(!QFile::exists(QStringLiteral(":/xs-split-pack/86cf/工.gif")));
}

QTEST_GUILESS_MAIN(TestSplitPack)
#include "tst_splitpack.moc"
