/*
 * Runs Characters::count, left and mid over one table of texts, in which each row gives the text,
 * its expected count, a start, a length and the two expected cuts.
 */
#include "app/core/characters.h"

#include <QtTest/QtTest>

// Counting and cutting by characters: a character outside the basic plane is one character
// and is never split.
class TestCharacters : public QObject
{
    Q_OBJECT

private slots:
    void countAndCut_data();
    void countAndCut();
};

void TestCharacters::countAndCut_data()
{
    // One code point outside the basic plane, stored as two UTF-16 units; cutting by QString units
    // could split it.
    const QString wide = QString::fromUcs4(U"𠀀");
    const QString lone = QString(QChar(0xD800));
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("left"); // the first n
    QTest::addColumn<QString>("mid"); // n from `from`
    QTest::newRow("plain") << QStringLiteral("春眠不觉晓") << 5 << 1 << 2 << QStringLiteral("春眠")
                           << QStringLiteral("眠不");
    // Seven UTF-16 units but four characters: mid from 1 for 2 has to skip both units of the first
    // character and return three units.
    QTest::newRow("wide characters") << wide + QStringLiteral("a") + wide + wide << 4 << 1 << 2
                                     << wide + QStringLiteral("a") << QStringLiteral("a") + wide;
    QTest::newRow("lone surrogate counts once")
        << QStringLiteral("a") + lone + QStringLiteral("b") << 3 << 1 << 1 << QStringLiteral("a") << lone;
    QTest::newRow("beyond the end") << QStringLiteral("ab") << 2 << 5 << 3 << QStringLiteral("ab") << QString();
    // A length of -1 means the rest for mid and gives an empty result for left.
    QTest::newRow("to the end") << QStringLiteral("abc") << 3 << 1 << -1 << QString() << QStringLiteral("bc");
    QTest::newRow("nothing") << QString() << 0 << 0 << 0 << QString() << QString();
}

void TestCharacters::countAndCut()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, n);
    QFETCH(QString, left);
    QFETCH(QString, mid);
    QCOMPARE(Characters::count(text), count);
    QCOMPARE(Characters::left(text, n), left);
    QCOMPARE(Characters::mid(text, from, n), mid);
}

QTEST_GUILESS_MAIN(TestCharacters)
#include "tst_characters.moc"
