#include "app/core/helpers.h"
#include "features/titlenotice.h"
#include "mainwindow/frmmain.h"
#include "online/core/noticelink.h"
#include "online/core/uploadlinks.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// The title notice in the title bar and the status bar's text information labels.
class TestTitleNotice : public MainWindowTest
{
    Q_OBJECT

public slots:
    // The system browser, as QDesktopServices would start it.
    void openUrl(const QUrl &url) { m_opened << url; }

private slots:
    void init();
    void cleanup();
    void noticeTimes_data();
    void noticeTimes();
    void nestedNotices();
    void noNoticeHoldsTheClosing();
    void waitKeepsEventsRunning();
    void linkOpensThroughTheDesktop_data();
    void linkOpensThroughTheDesktop();
    void windowTitleSuffix_data();
    void windowTitleSuffix();
    void textInfoLabels_data();
    void textInfoLabels();
    void outsideTextShownAsItIs();
    void megabyteNotice();

private:
    TitleNoticeFeature *notices() const { return m_fixture->feature<TitleNoticeFeature>(); }
    QString title() const { return window().ui->lab_Title->text(); }
    QList<QUrl> m_opened;
};

namespace
{

QString notice(const QString &text)
{
    return QStringLiteral("星梭跟打器[<font color='red';>%1</font>]").arg(text);
}

const QString plainTitle = QStringLiteral("星梭跟打器");

} // namespace

void TestTitleNotice::init()
{
    makeWindow();
    m_opened.clear();
}

void TestTitleNotice::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    dropWindow();
}

void TestTitleNotice::noticeTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QList<int>>("waits");
    QTest::addColumn<QString>("after");
    QTest::newRow("stays: -1") << QStringLiteral("正在加载……") << -1 << QList<int>()
                               << notice(QStringLiteral("正在加载……"));
    QTest::newRow("0 ms") << QStringLiteral("载文成功！") << 0 << QList<int> { 0 } << plainTitle;
    QTest::newRow("1500 ms") << QStringLiteral("网络错误！") << 1500 << QList<int> { 1500 } << plainTitle;
    QTest::newRow("empty") << QString() << -1 << QList<int>()
                           << QStringLiteral("星梭跟打器[<font color='red';></font>]");
}

void TestTitleNotice::noticeTimes()
{
    QFETCH(QString, text);
    QFETCH(int, ms);
    QFETCH(QList<int>, waits);
    QFETCH(QString, after);
    QList<int> waited;
    QStringList shownWhileWaiting;
    notices()->wait = [&](int time) {
        waited << time;
        shownWhileWaiting << title();
    };
    window().showTitleNotice(text, ms);
    QCOMPARE(waited, waits);
    for (const QString &shown : shownWhileWaiting)
        QCOMPARE(shown, notice(text));
    QCOMPARE(title(), after);
}

// Once the window closes, the quit follows within its own time: a failed closing upload's
// notice, which nobody sees on the hidden window, must not keep the event loop running
// past it.
void TestTitleNotice::noNoticeHoldsTheClosing()
{
    QList<int> waited;
    notices()->wait = [&](int ms) { waited << ms; };
    window().showTitleNotice(QStringLiteral("网络错误！"), 1500);
    QCOMPARE(waited, QList<int> { 1500 });
    emit m_fixture->context().windowClosing();
    window().showTitleNotice(QStringLiteral("网络错误！"), 1500);
    window().showTitleNotice(QStringLiteral("上传失败"), -1);
    QCOMPARE(waited, QList<int> { 1500 });
    QCOMPARE(title(), plainTitle);
}

void TestTitleNotice::nestedNotices()
{
    QStringList log;
    int depth = 0;
    notices()->wait = [&](int ms) {
        log << QStringLiteral("wait %1: %2").arg(ms).arg(title());
        ++depth;
        // Inside the outer wait: a timed notice, then one that stays.
        if (depth == 1) {
            window().showTitleNotice(QStringLiteral("里"), 1000);
            log << QStringLiteral("inner done: ") + title();
            window().showTitleNotice(QStringLiteral("站"), -1);
            log << QStringLiteral("standing: ") + title();
        }
        --depth;
    };
    window().showTitleNotice(QStringLiteral("外"), 3000);
    log << QStringLiteral("outer done: ") + title();
    QCOMPARE(log,
        (QStringList { QStringLiteral("wait 3000: ") + notice(QStringLiteral("外")),
            QStringLiteral("wait 1000: ") + notice(QStringLiteral("里")), QStringLiteral("inner done: ") + plainTitle,
            QStringLiteral("standing: ") + notice(QStringLiteral("站")),
            QStringLiteral("outer done: ") + plainTitle }));
}

void TestTitleNotice::waitKeepsEventsRunning()
{
    // The program's own wait, timed by a clock of the test's that moves 50 ms each time a timer
    // of the program fires: events keep running while the notice is up, and it is taken down on
    // the tick that brings its time, whatever the pace of the machine.
    qint64 now = 1000;
    notices()->clock = [&now]() { return now; };
    QStringList shownAtEachTick;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&]() {
        shownAtEachTick << title();
        now += 50;
    });
    ticker.start(1);
    window().showTitleNotice(QStringLiteral("稍等"), 150);
    ticker.stop();
    const QString shown = notice(QStringLiteral("稍等"));
    QCOMPARE(shownAtEachTick, (QStringList { shown, shown, shown }));
    QCOMPARE(now, qint64(1150));
    QCOMPARE(title(), plainTitle);
}

void TestTitleNotice::linkOpensThroughTheDesktop_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("opened"); // fully encoded
    const QString activity = QStringLiteral("https://example.invalid/activity?id=7");
    QTest::newRow("the activity link") << noticeLink(activity, QStringLiteral("参与打字活动")) << activity;
    // The signed query's "&" reach the page as they are, so the service finds its sign.
    const QString ranking = QStringLiteral("https://site.example/index.php/Home/Rank/resultSearch?from=pc&token=t0"
                                           "&sign=00ff&ranktext=%E6%98%A5%E6%99%93&phbj=%E9%80%9F%E5%BA%A6&type=pc");
    QTest::newRow("the ranking link") << rankingLink(ranking) << ranking;
    // What would end the attribute or the tag is encoded, and the link opens that address.
    QTest::newRow("an address with a quote and markup")
        << rankingLink(QStringLiteral("https://a.example/it's?x=1&y=<b>"))
        << QStringLiteral("https://a.example/it%27s?x=1&y=%3Cb%3E");
}

void TestTitleNotice::linkOpensThroughTheDesktop()
{
    QFETCH(QString, markup);
    QFETCH(QString, opened);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    window().showTitleNotice(markup, -1);
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QLabel *label = window().ui->lab_Title;
    // Click along the label until the link answers.
    for (int x = 2; x < label->width() && m_opened.isEmpty(); x += 4)
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(x, label->height() / 2));
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().toString(QUrl::FullyEncoded), opened);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestTitleNotice::windowTitleSuffix_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << plainTitle;
    QTest::newRow("code hint") << QStringLiteral("编码提示: ab") << QStringLiteral("星梭跟打器[编码提示: ab]");
}

void TestTitleNotice::windowTitleSuffix()
{
    QFETCH(QString, suffix);
    QFETCH(QString, shown);
    window().showTitleNotice(QStringLiteral("站着的"), -1);
    window().updateWindowTitle(suffix);
    QCOMPARE(title(), shown);
}

void TestTitleNotice::textInfoLabels_data()
{
    QTest::addColumn<QString>("cloudGroup");
    QTest::addColumn<QString>("groupDisplay");
    QTest::addColumn<QString>("source");
    QTest::newRow("chat group") << QString() << QStringLiteral("<span>打字群</span>")
                                << QStringLiteral("QQ群: <span>打字群</span>");
    QTest::newRow("lurking") << QString() << QStringLiteral("星梭潜水中……") << QStringLiteral("星梭潜水中……");
    // A chosen cloud group wins over a chat group that is remembered too.
    QTest::newRow("cloud group") << QStringLiteral("云群一") << QStringLiteral("<span>打字群</span>")
                                 << QStringLiteral("云跟打：云群一");
    QTest::newRow("nothing chosen") << QString() << QString() << QStringLiteral("QQ群: ");
}

void TestTitleNotice::textInfoLabels()
{
    QFETCH(QString, cloudGroup);
    QFETCH(QString, groupDisplay);
    QFETCH(QString, source);
    session().origin.cloudGroupName = cloudGroup;
    session().origin.groupDisplayText = groupDisplay;
    session().sending.segmentLabel = QStringLiteral("第3段");
    session().text.textTitle = QStringLiteral("春晓");
    window().showTitleNotice(QStringLiteral("站着的"), -1);
    window().refreshTextInfoLabels();
    const StatusLabels &labels = context().statusLabels;
    QCOMPARE(labels.source->text(), source);
    QCOMPARE(labels.segmentInfo->text(), QStringLiteral("段号: 第3段"));
    QCOMPARE(labels.titleInfo->text(), QStringLiteral("标题: 春晓"));
    QCOMPARE(labels.titleInfo->toolTip(), QStringLiteral("春晓"));
    // The standing notice is taken down.
    QCOMPARE(title(), plainTitle);
}

void TestTitleNotice::outsideTextShownAsItIs()
{
    const QString outside = QStringLiteral("<b>粗</b> &amp; <a href='https://x.invalid'>链</a>");
    session().text.textTitle = outside;
    session().sending.segmentLabel = outside;
    session().origin.cloudGroupName = outside;
    window().refreshTextInfoLabels();
    const StatusLabels &labels = context().statusLabels;
    QCOMPARE(labels.titleInfo->textFormat(), Qt::PlainText);
    QCOMPARE(labels.titleInfo->text(), QStringLiteral("标题: ") + outside);
    QCOMPARE(labels.segmentInfo->textFormat(), Qt::PlainText);
    // The source label holds markup of the program's own; the group's name is escaped in it.
    QCOMPARE(labels.source->textFormat(), Qt::RichText);
    QCOMPARE(labels.source->text(), QStringLiteral("云跟打：") + plainText(outside));
    QTextDocument shown;
    shown.setHtml(labels.source->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("云跟打：") + outside);
    shown.setHtml(labels.titleInfo->toolTip());
    QCOMPARE(shown.toPlainText(), outside);
    // A notice made with the helper shows the outside text, not its markup.
    window().showTitleNotice(QStringLiteral("正在播放：") + plainText(outside), -1);
    shown.setHtml(title());
    QCOMPARE(shown.toPlainText(), QStringLiteral("星梭跟打器[正在播放：") + outside + QLatin1Char(']'));
}

void TestTitleNotice::megabyteNotice()
{
    const QString big(1024 * 1024, QChar(0x5B57));
    QElapsedTimer clock;
    clock.start();
    window().showTitleNotice(big, -1);
    // What the title bar can show of it, marked as cut.
    QVERIFY(title().startsWith(notice(QString()).left(25) + big.left(100)));
    QVERIFY(title().endsWith(QChar(0x2026) + QStringLiteral("</font>]")));
    QVERIFY(title().size() < 5000);
    QApplication::processEvents();
    window().updateWindowTitle(QString());
    QCOMPARE(title(), plainTitle);
    qInfo("a notice of a megabyte shown and taken down in %lld ms", clock.elapsed());
}

XS_WINDOW_TEST_MAIN(TestTitleNotice)

#include "tst_titlenotice.moc"
