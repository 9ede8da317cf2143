#include "app/core/myapp.h"
#include "online/core/httpapi.h"
#include "online/core/webservice.h"
#include "tests/support/fakehttpservice.h"

#include <QtTest/QtTest>

Q_DECLARE_METATYPE(Endpoint)
Q_DECLARE_METATYPE(EndpointSources)

namespace
{

const QString secret = QStringLiteral("endpoint test secret");

// Distinct values for every source, so that a field filled from the wrong source shows.
EndpointSources sources()
{
    EndpointSources s;
    s.currentUserName = QStringLiteral("小梭");
    s.currentUserPwd = QStringLiteral("p&ss=word+1");
    s.bb = QStringLiteral("86");
    s.shuRuFa = QStringLiteral("五笔86");
    s.jpname = QStringLiteral("樱桃");
    s.textTitle = QStringLiteral("春晓");
    s.currentText = QStringLiteral("春眠不觉晓，处处闻啼鸟。");
    s.keyLog = QStringLiteral("A|B|Space");
    s.speedHistory = QStringLiteral("100 110");
    s.keystrokeHistory = QStringLiteral("5.1 5.2");
    s.codeLengthHistory = QStringLiteral("2.5 2.6");
    s.resultLine = QStringLiteral("第1段 速度120.00 击键5.00");
    s.detailKey = QStringLiteral("abcdef0123456789");
    s.sendingWindowMode = QStringLiteral("挑战");
    s.formSourceTitle = QStringLiteral("跟打文章一");
    s.splitLookupWord = QStringLiteral("键");
    s.challengeTextName = QStringLiteral("挑战文本");
    s.competitionType = 2;
    s.challengeUserId = QStringLiteral("4242");
    s.cloudGroupNumber = QStringLiteral("123456");
    s.groupTextType = QStringLiteral("2");
    s.gameMapId = QStringLiteral("7");
    s.pendingLogText = QStringLiteral("Debug: line\r\n");
    s.incrDailyRecord = 12;
    s.incrTotalKeystrokes = 345;
    s.incrTotalTime = 67.8912;
    s.incrTotalWordNum = 90;
    return s;
}

const QStringList commonFields { QStringLiteral("from"), QStringLiteral("subVersion"), QStringLiteral("timestamp"),
    QStringLiteral("token"), QStringLiteral("uuid"), QStringLiteral("version"), QStringLiteral("sign") };

// The endpoint's own fields of a request as received, name=value in the order sent.
QStringList ownFields(const FakeHttpService::Request &request)
{
    QStringList own;
    for (const auto &field : request.fields) {
        if (!commonFields.contains(field.first))
            own << field.first + QLatin1Char('=') + field.second;
    }
    return own;
}

} // namespace

// Every endpoint as the service receives it: path, its own fields with their values, the
// common fields, the signature.
class TestEndpoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void received_data();
    void received();
    void sourcesAtTheCall_data();
    void sourcesAtTheCall();

private:
    void send(Endpoint endpoint, const EndpointSources &s);
    FakeHttpService service;
};

void TestEndpoints::initTestCase()
{
    QVERIFY(service.start());
    service.serveAsWebService(secret);
    myApp::Token = QStringLiteral("tok123");
    myApp::Uuid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    myApp::CurrentUserName = QStringLiteral("store user");
    myApp::CurrentUserPwd = QStringLiteral("store pass");
}

void TestEndpoints::cleanupTestCase()
{
    myApp::Token.clear();
    myApp::Uuid.clear();
    myApp::CurrentUserName.clear();
    myApp::CurrentUserPwd.clear();
}

void TestEndpoints::init()
{
    service.clearRequests();
}

void TestEndpoints::send(Endpoint endpoint, const EndpointSources &s)
{
    bool called = false;
    auto *api = new HttpAPI;
    api->call(
        endpoint, [&called](bool, QList<ApiResult>) { called = true; }, s);
    QTRY_VERIFY_WITH_TIMEOUT(called, 5000);
    delete api;
}

void TestEndpoints::received_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // The endpoint's own fields as received, in the order sent.
    QTest::addColumn<QStringList>("fields");

    int rows = 0;
    const auto row = [&rows](Endpoint e, const char *name, const char *path, const QStringList &fields) {
        QTest::newRow(name) << e << QString(QLatin1String(name)) << QString(QLatin1String(path)) << fields;
        ++rows;
    };
    const QStringList none;
    const auto getContent = [](const char *kind) {
        return QStringList { QStringLiteral("competitionType=") + QLatin1String(kind), QStringLiteral("snumflag=1") };
    };
    row(Endpoint::sign, "sign", "/Api/Sign/sign", none);
    row(Endpoint::loadTextFromWebGroup, "loadTextFromWebGroup", "/Api/Text/loadTextFromWebGroup", none);
    row(Endpoint::getBaseInfo, "getBaseInfo", "/Api/System/getBaseInfo", none);
    row(Endpoint::sendToWebGroup, "sendToWebGroup", "/Api/Rank/sendToWebGroup",
        { QStringLiteral("resultText=第1段 速度120.00 击键5.00"), QStringLiteral("title=春晓") });
    row(Endpoint::getNormalCompetitionText, "getNormalCompetitionText", "/Api/Text/getContent", getContent("0"));
    row(Endpoint::getVoiceCompetitionText, "getVoiceCompetitionText", "/Api/Text/getContent", getContent("1"));
    row(Endpoint::getTournamentText, "getTournamentText", "/Api/Text/getContent", getContent("2"));
    row(Endpoint::getKeyGodText, "getKeyGodText", "/Api/Text/getContent", getContent("4"));
    row(Endpoint::getMasterCompetitionText, "getMasterCompetitionText", "/Api/Text/getContent", getContent("5"));
    row(Endpoint::login, "login", "/Api/User/login",
        { QStringLiteral("password=p&ss=word+1"), QStringLiteral("username=小梭") });
    row(Endpoint::getTxt, "getTxt", "/Api/Text/getTxt", { QStringLiteral("getType=challenge") });
    row(Endpoint::getContentByOptions, "getContentByOptions", "/Api/Text/getContent",
        { QStringLiteral("options=跟打文章一") });
    // The code table's name is replaced by the program version.
    row(Endpoint::doSearch, "doSearch", "/Api/Bm/doSearch", { QStringLiteral("word=键") });
    row(Endpoint::updateSetting, "updateSetting", "/Api/Setting/updateSetting",
        { QStringLiteral("inputMethod=五笔86"), QStringLiteral("keyboard=樱桃") });
    row(Endpoint::getTextInfo, "getTextInfo", "/Api/Text/getTextInfo", { QStringLiteral("textTitle=春晓") });
    row(Endpoint::getRandomText, "getRandomText", "/Api/Text/getRandomText", none);
    row(Endpoint::getSectChallengeList, "getSectChallengeList", "/Api/Rank/getSectChallengeList",
        { QStringLiteral("challengeTextName=挑战文本"), QStringLiteral("competitionType=2") });
    row(Endpoint::sectChallenge, "sectChallenge", "/Api/Sect/sectChallenge",
        { QStringLiteral("challengeTextName=挑战文本"), QStringLiteral("challengeUserId=4242"),
            QStringLiteral("competitionType=2") });
    row(Endpoint::uploadLog, "uploadLog", "/Api/PcLog/uploadLog", { QStringLiteral("content=Debug: line\r\n") });
    row(Endpoint::loadQQGroupText, "loadQQGroupText", "/Api/Text/loadQQGroupText",
        { QStringLiteral("groupNumber=123456"), QStringLiteral("textType=2") });
    row(Endpoint::incrUserRecord, "incrUserRecord", "/Api/User/incrUserRecord",
        { QStringLiteral("incrDailyRecord=12"), QStringLiteral("incrTotalKeystrokes=345"),
            QStringLiteral("incrTotalTime=67.891"), QStringLiteral("incrTotalWordNum=90") });
    row(Endpoint::getCurrentAirdropText, "getCurrentAirdropText", "/Api/AirdropText/getCurrentAirdropText", none);
    row(Endpoint::getGameLevelText, "getGameLevelText", "/Api/GameLevel/getGameLevelText",
        { QStringLiteral("gameMapId=7") });
    row(Endpoint::skipGameLevel, "skipGameLevel", "/Api/GameLevel/skipGameLevel", none);
    row(Endpoint::addHeatMapInfo, "addHeatMapInfo", "/Api/HeatMap/addHeatMapInfo",
        { QStringLiteral("codeLengthCollection=2.5 2.6"), QStringLiteral("content=春眠不觉晓，处处闻啼鸟。"),
            QStringLiteral("heatMapCode=A|B|Space"), QStringLiteral("heatMapToken=abcdef0123456789"),
            QStringLiteral("keystrokesCollection=5.1 5.2"), QStringLiteral("rawResult=第1段 速度120.00 击键5.00"),
            QStringLiteral("speedCollection=100 110"), QStringLiteral("title=春晓") });
    row(Endpoint::getMusic, "getMusic", "/Api/Music/getMusic", none);
    // Without a result the figures are left out; a local text of a cloud group names the group.
    row(Endpoint::uploadResult, "uploadResult", "/Api/Rank/uploadResult",
        { QStringLiteral("groupNumber=123456"), QStringLiteral("heatMapToken=abcdef0123456789"),
            QStringLiteral("inputMethod=五笔86"), QStringLiteral("isGroupText=0"),
            QStringLiteral("rawResult=第1段 速度120.00 击键5.00"), QStringLiteral("segmentNumber=1"),
            QStringLiteral("skillHitNum=0"), QStringLiteral("textTitle=春晓"), QStringLiteral("typingPattern=0") });
    row(Endpoint::uploadRecord, "uploadRecord", "/Api/Record/uploadRecord",
        { QStringLiteral("codeLengthCollection=2.5 2.6"), QStringLiteral("content=春眠不觉晓，处处闻啼鸟。"),
            QStringLiteral("heatMapCode=A|B|Space"), QStringLiteral("heatMapToken=abcdef0123456789"),
            QStringLiteral("incrDailyRecord=12"), QStringLiteral("incrTotalKeystrokes=345"),
            QStringLiteral("incrTotalTime=67.891"), QStringLiteral("incrTotalWordNum=90"),
            QStringLiteral("inputMethod=五笔86"), QStringLiteral("isSystemText=0"),
            QStringLiteral("keystrokesCollection=5.1 5.2"), QStringLiteral("rawResult=第1段 速度120.00 击键5.00"),
            QStringLiteral("speedCollection=100 110"), QStringLiteral("textTitle=春晓") });
    // One row for every endpoint of the table.
    QCOMPARE(rows, endpointTable().size());
}

void TestEndpoints::received()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QCOMPARE(endpointSpec(endpoint).name, name);
    send(endpoint, sources());
    QCOMPARE(service.requests().size(), 1);
    const FakeHttpService::Request &request = service.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(QString::fromLatin1(request.path), QStringLiteral("/index.php") + path);
    QCOMPARE(request.signature, FakeHttpService::Signature::Valid);
    QCOMPARE(ownFields(request), fields);
    QCOMPARE(request.field(QStringLiteral("from")), QStringLiteral("pc"));
    QCOMPARE(request.field(QStringLiteral("version")), QStringLiteral("v1.82"));
    QCOMPARE(request.field(QStringLiteral("subVersion")), QStringLiteral("1664612550"));
    QCOMPARE(request.field(QStringLiteral("token")), QStringLiteral("tok123"));
    QCOMPARE(request.field(QStringLiteral("uuid")), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    QVERIFY(qAbs(request.field(QStringLiteral("timestamp")).toLongLong() - QDateTime::currentSecsSinceEpoch()) < 60);
}

void TestEndpoints::sourcesAtTheCall_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<EndpointSources>("sources");
    QTest::addColumn<QStringList>("fields");

    EndpointSources normal;
    normal.sendingWindowMode = QStringLiteral("分段练习");
    QTest::newRow("list of another mode is normal")
        << Endpoint::getTxt << normal << QStringList { QStringLiteral("getType=normal") };
    QTest::newRow("list without a mode is normal")
        << Endpoint::getTxt << EndpointSources() << QStringList { QStringLiteral("getType=normal") };
    EndpointSources search;
    search.splitLookupWord = QStringLiteral("码");
    search.bb = QStringLiteral("98");
    QTest::newRow("search sends the program version")
        << Endpoint::doSearch << search << QStringList { QStringLiteral("word=码") };
    EndpointSources list;
    list.competitionType = -1;
    QTest::newRow("challenge list without a text name")
        << Endpoint::getSectChallengeList << list << QStringList { QStringLiteral("competitionType=-1") };
    EndpointSources line;
    line.resultLine = QStringLiteral("a+b & c=d");
    QTest::newRow("site group gets the result line")
        << Endpoint::sendToWebGroup << line << QStringList { QStringLiteral("resultText=a+b & c=d") };
    EndpointSources record;
    record.incrTotalTime = 0.0005;
    QTest::newRow("record time in three decimals")
        << Endpoint::incrUserRecord << record
        << QStringList { QStringLiteral("incrDailyRecord=0"), QStringLiteral("incrTotalKeystrokes=0"),
               QStringLiteral("incrTotalTime=0.001"), QStringLiteral("incrTotalWordNum=0") };
    QTest::newRow("login from the store")
        << Endpoint::login << EndpointSources::fromStore()
        << QStringList { QStringLiteral("password=store pass"), QStringLiteral("username=store user") };
}

void TestEndpoints::sourcesAtTheCall()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(EndpointSources, sources);
    QFETCH(QStringList, fields);
    send(endpoint, sources);
    QCOMPARE(service.requests().size(), 1);
    const FakeHttpService::Request &request = service.requests().first();
    QCOMPARE(request.signature, FakeHttpService::Signature::Valid);
    QCOMPARE(ownFields(request), fields);
    QCOMPARE(request.field(QStringLiteral("version")), QStringLiteral("v1.82"));
}

QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_endpoints.moc"
