/*
 * Runs the block cipher class CRijndael and the text layer over it, AesTextCipher and
 * myApp::AesDecrypt, through Qt Test. The tests of CRijndael work on raw bytes with fixed key,
 * plain and chaining patterns, so an expected value depends only on the lengths and the mode. The
 * text tests build their cipher text with CRijndael directly where the padding must be chosen, and
 * with encryptToHexText where only the round trip matters. A CRijndael object keeps its chaining
 * block from one call to the next, so tests that need a known start key a new object or reset the
 * chain.
 */
#include "app/core/myapp.h"
#include "app/core/aestextcipher.h"
#include "app/core/crijndael.h"

#include <QtTest/QtTest>

// Block cipher against published and independently computed vectors, the text cipher's
// keying, padding and refusals.
class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name plus "_data": the data slot runs first
    // and fills a table, then the test runs once for each row. The two names must stay in step, or
    // QFETCH finds no data.
    void blockVectors_data();
    void blockVectors();
    void chainingCarriesOverBetweenCalls();
    void errors_data();
    void errors();
    void passPhraseKey_data();
    void passPhraseKey();
    void decryptHexText_data();
    void decryptHexText();
    void roundTripThroughAesDecrypt();
    void threeStepSecret();
};

namespace
{

// Gives the bytes 0x00, 0x01, 0x02 and so on, n of them. For 16, 24 and 32 bytes these are the
// keys of the FIPS-197 appendix C examples, so the published cipher blocks apply.
QByteArray countingKey(int n)
{
    QByteArray key;
    for (int i = 0; i < n; ++i)
        key.append(static_cast<char>(i));
    return key;
}

// Bytes 0x00, 0x11, 0x22, ...: the FIPS-197 plain text 00112233...ff as its first block.
QByteArray plainBlocks(int n)
{
    QByteArray data;
    // The cast keeps the low eight bits: i = 15 gives 255, and i = 16 gives 272, stored as 0x10.
    // The second block therefore differs from the first.
    for (int i = 0; i < n; ++i)
        data.append(static_cast<char>(i * 17));
    return data;
}

// Bytes 0xa0 to 0xbf, enough for the largest block of 32 bytes. setKey gets no length for the
// chaining block, so the buffer must hold at least blockSize bytes.
QByteArray chainBlock()
{
    QByteArray chain;
    for (int i = 0; i < 32; ++i)
        chain.append(static_cast<char>(0xa0 + i));
    return chain;
}

// Enciphers whole 16-byte blocks without adding any padding, so a caller decides exactly which
// bytes end the plain text. ECB uses no chaining block, hence the nullptr. The length of data must
// be a multiple of 16.
QByteArray ecbOne(const QByteArray &key, const QByteArray &data)
{
    CRijndael c;
    c.setKey(key.constData(), nullptr, key.size(), 16);
    QByteArray out(data.size(), '\0');
    c.encrypt(data.constData(), out.data(), static_cast<unsigned>(data.size()), CRijndael::ECB);
    return out;
}

} // namespace

void TestCipher::blockVectors_data()
{
    // Each row's cipherHex must cover two blocks, that is 4 * blockSize hex digits: 64 for a block
    // of 16 bytes, 96 for 24 and 128 for 32. The mode number goes to encrypt and decrypt as it is:
    // 0 for ECB, 1 for CBC, 2 for CFB.
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("cipherHex");
    // First block of each 16-byte-block ECB row: FIPS-197 appendix C; the rest were computed
    // with an independent Rijndael implementation (two blocks each, chaining block a0 a1 ...).
    QTest::newRow("aes128 ecb") << 16 << 16 << 0
                                << QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a41c73eec27e5a1f85e2fde8d5309eb3e");
    QTest::newRow("aes192 ecb") << 24 << 16 << 0
                                << QByteArray("dda97ca4864cdfe06eaf70a0ec0d719191d5f412b4e5f4601f5f2c7138a6a930");
    QTest::newRow("aes256 ecb") << 32 << 16 << 0
                                << QByteArray("8ea2b7ca516745bfeafc49904b4960893e8d8922af24ef5657968429fe01cda0");
    // AES fixes the block at 16 bytes; the rows with blocks of 24 and 32 bytes exercise the wider
    // Rijndael sizes, with key and block lengths varied separately.
    QTest::newRow("block24 key16 ecb") << 16 << 24 << 0
                                       << QByteArray("e64018d211d8349b350f38893d7d23899fece7a9aca7c6ba901994cff6dc4685"
                                                     "c521518770e64326cca4a314e3f513eb");
    QTest::newRow("block24 key32 ecb") << 32 << 24 << 0
                                       << QByteArray("65d851df8d04b5cbb510935fdd1eb17b33efb8cb255ee712984ace23c793adc4"
                                                     "7d797f574fa7b7061e891e86e2399262");
    QTest::newRow("block32 key24 ecb") << 24 << 32 << 0
                                       << QByteArray(
                                              "3c386395e910345a59a7dd165dcbda604bf072f0a03a6b0055a79b734e668868"
                                              "bd28b609eb23ab6e0b037b7c895c4ae37f9654f74b1d0e3fcaa15cb00365965f");
    QTest::newRow("block32 key32 ecb") << 32 << 32 << 0
                                       << QByteArray(
                                              "288fa9d23d00d9dc0a39b33fa92867c6488b5e0f18a6f74c072078ec815462e6"
                                              "6fbf043c0a06e14972945570452a48b2a1fd2e3fc34b7e394cc6574589b47384");
    QTest::newRow("aes128 cbc") << 16 << 16 << 1
                                << QByteArray("c196d7dd2ce48e256413e116a787ea90993ff623ffcaa03364651a86939e7278");
    QTest::newRow("block24 cbc") << 24 << 24 << 1
                                 << QByteArray("96d3043cfc70504989630512540c6cf2af1521c36c2d4436ce96328f65a1babb"
                                               "1ffd83f48f464663e94ff7b9b3e7f4fa");
    QTest::newRow("block32 cbc") << 32 << 32 << 1
                                 << QByteArray("595f7b1bd854025a2bc5343fe9bc50fbdc05dd9557ccafd56cba1d6845625e1c"
                                               "ac355567d7d5a0a0caa958bbb8863509ee43dbf952bc884a7305078edf5b29d9");
    QTest::newRow("aes128 cfb") << 16 << 16 << 2
                                << QByteArray("5e09f3cdb2486e09483a946cf87a7f7014b1883f404fac2c60c476a0e7a2d6ed");
    QTest::newRow("block32 cfb") << 32 << 32 << 2
                                 << QByteArray("41d5a946a778257b7d2e235eeebf9184a737caf91a66706aa20fd0b05361d8ca"
                                               "77c0bc09562b8b7ae71c1c5147d11870e611195d36af743e448c30712b89d222");
}

void TestCipher::blockVectors()
{
    QFETCH(int, keyLength);
    QFETCH(int, blockSize);
    QFETCH(int, mode);
    QFETCH(QByteArray, cipherHex);
    const QByteArray key = countingKey(keyLength);
    const QByteArray plain = plainBlocks(2 * blockSize);
    const QByteArray expected = QByteArray::fromHex(cipherHex);

    CRijndael enc;
    // The array returned by chainBlock() lives only until the end of this statement, so its
    // pointer may be used during the setKey call but not after it.
    enc.setKey(key.constData(), chainBlock().constData(), keyLength, blockSize);
    // The longer of key and block sets the number of rounds. A 16-byte key with a 24-byte block
    // gives 24 / 4 + 6 = 12, where the key alone would give 10.
    QCOMPARE(enc.rounds(), qMax(keyLength, blockSize) / 4 + 6);
    QByteArray out(plain.size(), '\0');
    enc.encrypt(plain.constData(), out.data(), static_cast<unsigned>(plain.size()), mode);
    QCOMPARE(out.toHex(), expected.toHex());

    // Decrypting in place must give the plain text back.
    CRijndael dec;
    // A second object is keyed from scratch because encrypting in CBC or CFB has moved the
    // chaining block of enc away from its starting value.
    dec.setKey(key.constData(), chainBlock().constData(), keyLength, blockSize);
    QByteArray back = expected;
    dec.decrypt(back.constData(), back.data(), static_cast<unsigned>(back.size()), mode);
    QCOMPARE(back.toHex(), plain.toHex());
}

void TestCipher::chainingCarriesOverBetweenCalls()
{
    const QByteArray key = countingKey(16);
    const QByteArray plain = plainBlocks(32);
    // The reference result: both blocks go through in a single call, so the chaining between them
    // happens inside encrypt.
    CRijndael whole;
    whole.setKey(key.constData(), chainBlock().constData(), 16, 16);
    QByteArray once(32, '\0');
    whole.encrypt(plain.constData(), once.data(), 32, CRijndael::CBC);

    CRijndael split;
    split.setKey(key.constData(), chainBlock().constData(), 16, 16);
    QByteArray twice(32, '\0');
    // The same 32 bytes in two calls. The second call must start from the cipher block that the
    // first one left behind; starting again from chainBlock() would change the last 16 bytes.
    split.encrypt(plain.constData(), twice.data(), 16, CRijndael::CBC);
    split.encrypt(plain.constData() + 16, twice.data() + 16, 16, CRijndael::CBC);
    QCOMPARE(twice.toHex(), once.toHex());

    // After the reset the chaining block is again the one given to setKey, so the first plain
    // block yields the first 16 bytes of the reference. Without it, this block would be chained to
    // the second cipher block.
    split.resetChain();
    QByteArray again(16, '\0');
    split.encrypt(plain.constData(), again.data(), 16, CRijndael::CBC);
    QCOMPARE(again.toHex(), once.left(16).toHex());
}

void TestCipher::errors_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<QString>("message");
    QTest::newRow("no key") << false << 16 << 16 << 16 << QStringLiteral("Empty key");
    QTest::newRow("key 20") << true << 20 << 16 << 16 << QStringLiteral("Incorrect key length");
    // Both lengths are wrong here, and the expected message fixes the order of the checks: key
    // length before block length.
    QTest::newRow("key and block wrong") << true << 8 << 8 << 16 << QStringLiteral("Incorrect key length");
    QTest::newRow("block 20") << true << 16 << 20 << 16 << QStringLiteral("Incorrect block length");
    QTest::newRow("15 bytes") << true << 16 << 16 << 15 << QStringLiteral("Data not multiple of Block Size");
    // Zero is arithmetically a multiple of any block size, yet empty input must be refused too, so
    // a plain remainder test would not satisfy this row.
    QTest::newRow("0 bytes") << true << 16 << 16 << 0 << QStringLiteral("Data not multiple of Block Size");
    // The length is measured against the block size that was set: 16 bytes are a whole block
    // elsewhere, but not when the block is 24.
    QTest::newRow("16 bytes, block 24") << true << 16 << 24 << 16 << QStringLiteral("Data not multiple of Block Size");
}

void TestCipher::errors()
{
    QFETCH(bool, withKey);
    QFETCH(int, keyLength);
    QFETCH(int, blockSize);
    QFETCH(int, dataLength);
    QFETCH(QString, message);
    // The key buffer is always 32 bytes, so the lengths in the table, right or wrong, never reach
    // past its end. The data buffer likewise keeps one byte when dataLength is 0.
    const QByteArray key = countingKey(32);
    QByteArray data(qMax(dataLength, 1), 'x');
    CRijndael c;
    QString caught;
    // Either call may throw, and the message tells which check refused. If neither throws, caught
    // stays empty and the comparison fails.
    try {
        c.setKey(withKey ? key.constData() : nullptr, nullptr, keyLength, blockSize);
        c.decrypt(data.constData(), data.data(), static_cast<unsigned>(dataLength), CRijndael::ECB);
    } catch (const RijndaelError &e) {
        caught = e.message();
    }
    QCOMPARE(caught, message);
}

void TestCipher::passPhraseKey_data()
{
    QTest::addColumn<QString>("passPhrase");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("16 unchanged") << QStringLiteral("0123456789abcdef") << QByteArray("0123456789abcdef");
    // A short phrase is repeated until 16 bytes are filled: twelve letters, then the first four
    // again.
    QTest::newRow("12 repeats") << QStringLiteral("abcdefghijkl") << QByteArray("abcdefghijklabcd");
    QTest::newRow("longer cut") << QStringLiteral("0123456789abcdefXYZ") << QByteArray("0123456789abcdef");
    QTest::newRow("one byte") << QStringLiteral("z") << QByteArray(16, 'z');
    // With nothing to repeat, the key stays empty instead of becoming 16 zero bytes; AesTextCipher
    // then has no key to work with.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestCipher::passPhraseKey()
{
    QFETCH(QString, passPhrase);
    QFETCH(QByteArray, key);
    QCOMPARE(AesTextCipher::keyFromPassPhrase(passPhrase), key);
}

void TestCipher::decryptHexText_data()
{
    QTest::addColumn<QString>("hexText");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");
    // Cipher blocks of "abcd…" padded as named, under the key "abcdefghijklabcd".
    const QByteArray key("abcdefghijklabcd");
    auto enc = [&](const QByteArray &plain) { return QString::fromLatin1(ecbOne(key, plain).toHex()); };
    QTest::newRow("zero padding") << enc(QByteArray("secret") + QByteArray(10, '\0')) << true
                                  << QStringLiteral("secret");
    // Ten bytes are missing from the block, so PKCS padding adds ten bytes of value 10.
    QTest::newRow("pkcs padding") << enc(QByteArray("secret") + QByteArray(10, '\x0a')) << true
                                  << QStringLiteral("secret");
    // Trailing bytes up to value 16 count as padding whatever their origin, so a text that really
    // ends in tab, line feed or carriage return loses them.
    QTest::newRow("tab, lf, cr lost") << enc(QByteArray("secret\t\n\r") + QByteArray(7, '\0')) << true
                                      << QStringLiteral("secret");
    // The upper edge of that range: the nine bytes of 0x10 go, and removal stops at 0x11, which
    // belongs to the text.
    QTest::newRow("byte 17 kept") << enc(QByteArray("secret\x11") + QByteArray(9, '\x10')) << true
                                  << QStringLiteral("secret\x11");
    QTest::newRow("upper-case hex") << enc(QByteArray("ABCDEFGHIJKLMNOP")).toUpper() << true
                                    << QStringLiteral("ABCDEFGHIJKLMNOP");
    // A block of nothing but padding is still a success: the optional holds an empty text, unlike
    // the refused rows below.
    QTest::newRow("all padding") << enc(QByteArray(16, '\x01')) << true << QString();
    // 30 digits are 15 bytes, valid hex but not a whole block.
    QTest::newRow("30 digits") << enc(QByteArray(16, 'a')).left(30) << false << QString();
    QTest::newRow("odd digit count") << enc(QByteArray(16, 'a')).left(31) << false << QString();
    // QByteArray::fromHex skips characters that are not hex digits, so it reports no error for
    // this row or the next; the cipher has to refuse such input itself.
    QTest::newRow("not hex") << enc(QByteArray(16, 'a')).replace(0, 2, QStringLiteral("zz")) << false << QString();
    QTest::newRow("blank inside") << enc(QByteArray(16, 'a')).replace(4, 2, QStringLiteral(" 1")) << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
}

void TestCipher::decryptHexText()
{
    QFETCH(QString, hexText);
    QFETCH(bool, hasText);
    QFETCH(QString, text);
    AesTextCipher cipher(QStringLiteral("abcdefghijkl"));
    const std::optional<QString> result = cipher.decryptHexText(hexText);
    QCOMPARE(result.has_value(), hasText);
    if (hasText)
        QCOMPARE(*result, text);
    // AesDecrypt returns a plain QString, so a refusal and a text that is truly empty look the
    // same to its caller. Rows without a text therefore expect an empty string here.
    QCOMPARE(myApp::AesDecrypt(QStringLiteral("abcdefghijkl"), hexText), text);
}

void TestCipher::roundTripThroughAesDecrypt()
{
    const QString text = QStringLiteral("a text of exactly thirty-two by");
    AesTextCipher cipher(QStringLiteral("pass"));
    const QString hex = cipher.encryptToHexText(text).value();
    // The text has 31 characters, one short of two blocks. Padded to 32 bytes it makes 64 hex
    // digits.
    QCOMPARE(hex.size(), 64);
    QCOMPARE(myApp::AesDecrypt(QStringLiteral("pass"), hex), text);
    // A wrong pass phrase is only required to give a different text, not to be reported as an
    // error.
    QVERIFY(myApp::AesDecrypt(QStringLiteral("other"), hex) != text);
    // An empty pass phrase leaves the cipher unkeyed: no text, no crash.
    QCOMPARE(myApp::AesDecrypt(QString(), hex), QString());
    QVERIFY(!AesTextCipher(QString()).encryptToHexText(text).has_value());
}

void TestCipher::threeStepSecret()
{
    // How the result line's secret is stored: the first stored text deciphers to another hex
    // text, which the result of the second stored text deciphers.
    const QString secret = QStringLiteral("the check secret");
    const QString innerKey = QStringLiteral("inner pass");
    // The inner cipher text is itself enciphered as text, digit by digit. Hex digits lie far above
    // the byte values removed as padding, so it comes back from the outer step unchanged.
    const QString inner = AesTextCipher(innerKey).encryptToHexText(secret).value();
    const QString text1 = AesTextCipher(QStringLiteral("phrase one")).encryptToHexText(inner).value();
    const QString text2 = AesTextCipher(QStringLiteral("phrase two")).encryptToHexText(innerKey).value();
    const QString r1 = myApp::AesDecrypt(QStringLiteral("phrase one"), text1);
    const QString r2 = myApp::AesDecrypt(QStringLiteral("phrase two"), text2);
    // The pass phrase comes first: r2 is "inner pass" and r1 is the inner hex text. Swapping them
    // would use the hex text as the key.
    QCOMPARE(myApp::AesDecrypt(r2, r1), secret);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and the generated code needs its
// full definition.
QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
