#include "tests/support/uploadfixture.h"

#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace UploadFixture
{

QString secret()
{
    return QStringLiteral("upload test secret");
}

QByteArray path(const char *endpoint)
{
    return QByteArray("/index.php/Api/") + endpoint;
}

FakeHttpService::Fixture reply(int error, const QString &message, int delayMs)
{
    FakeHttpService::Fixture f;
    f.body = QJsonDocument(QJsonObject { { QStringLiteral("error"), error }, { QStringLiteral("msg"), message } })
                 .toJson(QJsonDocument::Compact);
    f.delayMs = delayMs;
    return f;
}

FakeHttpService::Fixture objectReply(const QJsonObject &object, int error)
{
    return reply(error, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

FakeHttpService::Fixture status(int code)
{
    FakeHttpService::Fixture f;
    f.status = code;
    f.body = "{\"error\":0,\"msg\":\"\"}";
    return f;
}

FakeHttpService::Fixture dropped()
{
    FakeHttpService::Fixture f;
    f.dropConnection = true;
    return f;
}

void logIn(const QString &userId)
{
    myApp::Token = QStringLiteral("token-") + userId;
    myApp::CurrentUserId = userId;
    myApp::CurrentUserName = QStringLiteral("user") + userId;
}

void logOut()
{
    myApp::Token.clear();
    myApp::CurrentUserId.clear();
    myApp::CurrentUserName.clear();
}

void finishServiceText(TypingSession &s, const QString &line)
{
    s.text.currentText = QStringLiteral("春眠不觉晓处处闻啼鸟");
    s.text.textTitle = QStringLiteral("春晓");
    s.text.systemText = true;
    s.text.segmentNumber = 1;
    s.text.airdropId = QStringLiteral("-1");
    s.textLength = 10;
    s.sending.wholeTextSent = true;
    s.resultUploadAllowed = true;
    s.progress.typedCount = 10;
    s.progress.textFinished = true;
    s.progress.keys.keyLog = QStringLiteral("chun mian");
    s.progress.histories.speedHistory = QStringLiteral("100.00 120.00 ");
    s.progress.histories.keystrokeHistory = QStringLiteral("4.00 5.00 ");
    s.progress.histories.codeLengthHistory = QStringLiteral("2.40 2.50 ");
    s.metrics.speedText = QStringLiteral("120.00");
    ResultFields &r = s.resultFields;
    r.resultSpeedDisplay = r.resultSpeed = QStringLiteral("120.00");
    r.resultKeystroke = QStringLiteral("5.00");
    r.resultCodeLength = QStringLiteral("2.50");
    r.resultCharCount = QStringLiteral("10");
    r.resultTime = QStringLiteral("00:05.000");
    r.resultCorrections = QStringLiteral("0");
    r.resultBackspaces = QStringLiteral("0");
    r.resultEnters = QStringLiteral("0");
    r.resultKeys = QStringLiteral("25");
    r.resultSelectRepeats = QStringLiteral("0");
    r.resultKeyAccuracy = QStringLiteral("100.00%");
    r.resultHandBalance = QStringLiteral("150.00%");
    r.resultRetypes = QStringLiteral("0");
    r.resultWordRate = QStringLiteral("0.00%");
    r.resultWrongCount = QStringLiteral("0");
    r.resultAccuracy = QStringLiteral("100.00");
    r.resultEndTime = QStringLiteral("1777600000");
    s.resultLine = line;
}

QStringList ownFields(const FakeHttpService::Request &request)
{
    static const QStringList common { QStringLiteral("from"), QStringLiteral("subVersion"), QStringLiteral("timestamp"),
        QStringLiteral("token"), QStringLiteral("uuid"), QStringLiteral("version"), QStringLiteral("sign") };
    QStringList own;
    for (const auto &field : request.fields) {
        if (!common.contains(field.first))
            own << field.first + QLatin1Char('=') + field.second;
    }
    own.sort();
    return own;
}

} // namespace UploadFixture
