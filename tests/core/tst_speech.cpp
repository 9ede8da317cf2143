#include "features/core/filedownload.h"
#include "features/core/speech.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

// The rules of listen-and-type: the speech request, what may be spoken, the notices of the
// download and the countdown, the names of the speech files.
class TestSpeech : public QObject
{
    Q_OBJECT

private slots:
    void requestAddress_data();
    void requestAddress();
    void textIsSentAsItsOwnBytes_data();
    void textIsSentAsItsOwnBytes();
    void entry_data();
    void entry();
    void progressNotice_data();
    void progressNotice();
    void countdownNotice_data();
    void countdownNotice();
    void countdownOfYearsStaysAnInt();
    void voiceFileNames();
};

namespace
{

Speech::Request defaults()
{
    Speech::Request r;
    r.voiceUrl = QStringLiteral("http://127.0.0.1:1/text2audio");
    r.token = QStringLiteral("T0K");
    r.userName = QStringLiteral("abc");
    r.per = QStringLiteral("小梭");
    r.text = QStringLiteral("a中");
    return r;
}

} // namespace

void TestSpeech::requestAddress_data()
{
    QTest::addColumn<int>("spd");
    QTest::addColumn<int>("pit");
    QTest::addColumn<int>("vol");
    QTest::addColumn<QString>("per");
    QTest::addColumn<QByteArray>("tail");
    const QByteArray md5 = "cuid=900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("defaults") << 5 << 5 << 5 << "小梭" << md5 + "&spd=5&pit=5&vol=5&per=1&tex=a%E4%B8%AD";
    QTest::newRow("Spd 0 speaks at 5") << 0 << 5 << 5 << "小梭" << md5 + "&spd=5&pit=5&vol=5&per=1&tex=a%E4%B8%AD";
    QTest::newRow("Pit and Vol 0") << 9 << 0 << 0 << "小梭" << md5 + "&spd=9&pit=5&vol=5&per=1&tex=a%E4%B8%AD";
    QTest::newRow("小丫") << 5 << 5 << 5 << "小丫" << md5 + "&spd=5&pit=5&vol=5&per=0&tex=a%E4%B8%AD";
    QTest::newRow("小小") << 5 << 5 << 5 << "小小" << md5 + "&spd=5&pit=5&vol=5&per=3&tex=a%E4%B8%AD";
    QTest::newRow("小美") << 5 << 5 << 5 << "小美" << md5 + "&spd=5&pit=5&vol=5&per=4&tex=a%E4%B8%AD";
    QTest::newRow("unknown announcer") << 5 << 5 << 5 << "度丫丫" << md5 + "&spd=5&pit=5&vol=5&per=4&tex=a%E4%B8%AD";
}

void TestSpeech::requestAddress()
{
    QFETCH(int, spd);
    QFETCH(int, pit);
    QFETCH(int, vol);
    QFETCH(QString, per);
    QFETCH(QByteArray, tail);
    Speech::Request r = defaults();
    r.spd = spd;
    r.pit = pit;
    r.vol = vol;
    r.per = per;
    QCOMPARE(Speech::requestAddress(r), "http://127.0.0.1:1/text2audio?lan=zh&tok=T0K&ctp=1&" + tail);
}

void TestSpeech::textIsSentAsItsOwnBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("tex");
    QTest::newRow("ampersand and hash") << "a&b#c" << QByteArray("a%26b%23c");
    QTest::newRow("percent and a placeholder's look") << "%1 %2C" << QByteArray("%251%20%252C");
    QTest::newRow("line breaks") << "一\r\n二" << QByteArray("%E4%B8%80%0D%0A%E4%BA%8C");
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("%F0%9F%98%80");
    QTest::newRow("unreserved stay") << "A-z.0_~" << QByteArray("A-z.0_~");
    QTest::newRow("plus and equals") << "1+1=2" << QByteArray("1%2B1%3D2");
}

void TestSpeech::textIsSentAsItsOwnBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, tex);
    Speech::Request r = defaults();
    r.text = text;
    const QByteArray address = Speech::requestAddress(r);
    QVERIFY(address.endsWith("&per=1&tex=" + tex));
    // Nothing in the text adds a key of its own.
    QCOMPARE(address.count('&'), 8);
}

void TestSpeech::entry_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<int>("expected");
    using E = Speech::Entry;
    const QString url = QStringLiteral("https://music.example/a.mp3");
    QTest::newRow("900 characters") << 1 << 900 << false << QString() << false << int(E::Speak);
    QTest::newRow("901 characters") << 1 << 901 << false << QString() << false << int(E::RefuseLength);
    QTest::newRow("master competition keeps its mode") << 100005 << 10 << true << url << false << int(E::RefuseMaster);
    QTest::newRow("master before the length") << 100005 << 5000 << true << QString() << false << int(E::RefuseMaster);
    QTest::newRow("listen competition") << 100001 << 10 << true << url << false << int(E::CompetitionAudio);
    QTest::newRow("its audio still loading") << 100001 << 10 << true << url << true << int(E::WaitForLoading);
    QTest::newRow("audio of a text no longer the service's") << 1 << 10 << false << url << false << int(E::Speak);
    QTest::newRow("service text without audio") << 1 << 10 << true << QString() << false << int(E::Speak);
}

void TestSpeech::entry()
{
    QFETCH(int, segment);
    QFETCH(int, length);
    QFETCH(bool, systemText);
    QFETCH(QString, audio);
    QFETCH(bool, loading);
    QFETCH(int, expected);
    QCOMPARE(int(Speech::entry(segment, length, 900, systemText, audio, loading)), expected);
    QCOMPARE(Speech::lengthRefusal(900), QStringLiteral("听打模式发文字数不能超过900字哦！"));
}

void TestSpeech::progressNotice_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("notice");
    QTest::newRow("a quarter") << qint64(50) << qint64(200) << "下载进度：25.00%";
    QTest::newRow("a third, not rounded to whole percents") << qint64(1) << qint64(3) << "下载进度：33.33%";
    QTest::newRow("all") << qint64(7) << qint64(7) << "下载进度：100.00%";
    QTest::newRow("total unknown") << qint64(4096) << qint64(-1) << "";
    QTest::newRow("total 0") << qint64(0) << qint64(0) << "";
    QTest::newRow("beyond 32 bits") << qint64(3) * 1024 * 1024 * 1024 << qint64(6) * 1024 * 1024 * 1024
                                    << "下载进度：50.00%";
}

void TestSpeech::progressNotice()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(QString, notice);
    QCOMPARE(downloadProgressNotice(QStringLiteral("下载进度："), received, total), notice);
}

void TestSpeech::countdownNotice_data()
{
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("notice");
    const QString start = QStringLiteral("听打3秒后开始，请做好准备！");
    const QString speed = QStringLiteral("（当前语速为7，设置中可调整听打语速哦！）");
    QTest::newRow("a local text") << false << false << start + speed;
    const QString tips = QStringLiteral("a&lt;b&gt;");
    QTest::newRow("a service text without audio, then its tips") << true << false << start + speed + tips;
    QTest::newRow("competition audio: the contribution link, then the tips") << true << true
                                                                             << start
            + QStringLiteral(
                "<a href='https://x.example/index.php/Home/MusicContribution/index?a=1&amp;b=2'>点击音乐赛投稿</a> ")
            + tips;
    QTest::newRow("audio of a text no longer the service's") << false << true << start + speed;
}

void TestSpeech::countdownNotice()
{
    QFETCH(bool, systemText);
    QFETCH(bool, audio);
    QFETCH(QString, notice);
    const QString link = QStringLiteral("https://x.example/index.php/Home/MusicContribution/index?a=1&b=2");
    QCOMPARE(Speech::countdownNotice(3, systemText, audio, link, 7, QStringLiteral("a<b>")), notice);
}

void TestSpeech::countdownOfYearsStaysAnInt()
{
    QCOMPARE(Speech::countdownMs(1), 1000);
    QCOMPARE(Speech::countdownMs(0), 0);
    QCOMPARE(Speech::countdownMs(999999999), std::numeric_limits<int>::max());
}

void TestSpeech::voiceFileNames()
{
    QSet<QString> taken;
    const auto isTaken = [&taken](const QString &name) { return taken.contains(name); };
    QCOMPARE(Speech::voiceFileName(1700000000, isTaken), QStringLiteral("Sound/1700000000"));
    taken << QStringLiteral("Sound/1700000000");
    QCOMPARE(Speech::voiceFileName(1700000000, isTaken), QStringLiteral("Sound/1700000000-1"));
    taken << QStringLiteral("Sound/1700000000-1");
    QCOMPARE(Speech::voiceFileName(1700000000, isTaken), QStringLiteral("Sound/1700000000-2"));
    QCOMPARE(Speech::voiceFileName(1700000001, isTaken), QStringLiteral("Sound/1700000001"));
    QCOMPARE(Speech::voiceFileName(1, [](const QString &) { return true; }), QString());
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
