/*
 * Checks that myApp turns text into a JSON object, an object into text, and strings into UTF-8
 * bytes and back. Unusable text must give an empty object, so the log lines are compared as well
 * to tell the cases apart. The slots share no state and can run in any order.
 */
#include "app/core/myapp.h"
#include "tests/support/logcapture.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

// Texts to JSON objects and back, and the UTF-8 conversions of the service replies.
class TestJsonText : public QObject
{
    Q_OBJECT

private slots:
    void jsonFromText();
    void jsonToText();
    void utf8Conversions();
};

void TestJsonText::jsonFromText()
{
    {
        LogCapture log;
        QVERIFY(myApp::QStringToJson(QString()).isEmpty());
        QCOMPARE(log.lines, QStringList { QStringLiteral("String NULL, 0 characters: illegal value at offset 0") });
    }
    {
        LogCapture log;
        // A reply cut short: its length and the parse error are logged, never the text.
        QVERIFY(myApp::QStringToJson(QStringLiteral("{\"token\":\"s3cr3t\"")).isEmpty());
        // The missing closing brace leaves 1 + 7 + 1 + 8 = 17 characters, and parsing stops at
        // their end, hence offset 17.
        QCOMPARE(
            log.lines, QStringList { QStringLiteral("String NULL, 17 characters: unterminated string at offset 17") });
    }
    {
        LogCapture log;
        // An array is valid JSON but not an object: the result is empty and nothing is logged.
        QVERIFY(myApp::QStringToJson(QStringLiteral("[1,2,3]")).isEmpty());
        QVERIFY(log.lines.isEmpty());
    }
    const QJsonObject object
        = myApp::QStringToJson(QStringLiteral("{\"error\":0,\"msg\":\"登录成功\",\"data\":{\"name\":\"星梭\"}}"));
    QCOMPARE(object.value(QStringLiteral("error")).toInt(), 0);
    QCOMPARE(object.value(QStringLiteral("msg")).toString(), QStringLiteral("登录成功"));
    QCOMPARE(object.value(QStringLiteral("data")).toObject().value(QStringLiteral("name")).toString(),
        QStringLiteral("星梭"));
    // The text ends at the first NUL.
    QString withNul = QStringLiteral("{\"a\":1}");
    withNul += QChar(0);
    withNul += QStringLiteral("garbage");
    // Parsed as a whole, the trailing garbage would be an error and the value 0.
    QCOMPARE(myApp::QStringToJson(withNul).value(QStringLiteral("a")).toInt(), 1);
}

void TestJsonText::jsonToText()
{
    QJsonObject object;
    object.insert(QStringLiteral("msg"), QStringLiteral("中文"));
    object.insert(QStringLiteral("n"), 3);
    const QString text = myApp::JsonToQString(object);
    QVERIFY(text.contains(QStringLiteral("\"msg\": \"中文\"")));
    QVERIFY(text.contains(QLatin1Char('\n')));
    QCOMPARE(myApp::QStringToJson(text), object);
    QCOMPARE(myApp::JsonToQString(QJsonObject()), QStringLiteral("{\n}\n"));
}

void TestJsonText::utf8Conversions()
{
    // The literal is split because a hex escape takes in every hex digit that follows, so the "a"
    // would join the last byte.
    QCOMPARE(myApp::StringToUtf8(QStringLiteral("中a")),
        QByteArray("\xE4\xB8\xAD"
                   "a"));
    QCOMPARE(myApp::Utf8ToString(QByteArray("\xE4\xB8\xAD"
                                            "a")),
        QStringLiteral("中a"));
    QVERIFY(myApp::Utf8ToString(QByteArray()).isEmpty());
    QVERIFY(myApp::StringToUtf8(QString()).isEmpty());
    // The first character lies beyond U+FFFF: two QChars, but four UTF-8 bytes.
    QCOMPARE(myApp::Utf8ToString(myApp::StringToUtf8(QStringLiteral("𠀀 ✓"))), QStringLiteral("𠀀 ✓"));
}

QTEST_GUILESS_MAIN(TestJsonText)
#include "tst_jsontext.moc"
