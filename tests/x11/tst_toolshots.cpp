#include "app/core/myapp.h"
#include "features/core/skins.h"
#include "features/skinsheet.h"
#include "practice/bmcx.h"
#include "practice/cftj.h"
#include "practice/zigen.h"
#include "resources/resources.h"
#include "tests/support/resourcepack.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowshots.h"
#include "tests/support/windowtest.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace
{

// A picture with a text on it, as the split and radical pictures are.
QByteArray picture(const QSize &size, const QString &text)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::darkRed);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(size.height() * 2 / 3);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The three practice tools on a real display in the program's default skin, saved in
// "screenshots/" of the build folder for a look by eye: 编码查询 after a search, 拆分图解 with
// a character looked up, 字根练习 with a radical shown. The test checks that their Chinese
// texts have glyphs and lie inside their windows, and that the pictures show.
class TestToolShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void codeLookup();
    void characterSplit();
    void radicalPractice();

private:
    void save(QWidget *window, const QString &name);

    QString m_shots;
    std::unique_ptr<TestFolder> m_folder;
};

void TestToolShots::initTestCase()
{
    XsResources::init();
    initSkinLists();
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_shots));
    myApp::ResetConfigToDefaults();
    QVERIFY(applySkinSheet(*qApp, myApp::Style, QCoreApplication::applicationDirPath()));
}

void TestToolShots::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), "中国\tkhlg\n中\tk\n国\tl\n人\tw\n工\ta\n王\tg\n"));
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/98.txt"), "工\ta\n"));
}

void TestToolShots::cleanup()
{
    m_folder.reset();
}

void TestToolShots::save(QWidget *window, const QString &name)
{
    QTest::qWait(100);
    QVERIFY(window->grab().save(m_shots + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void TestToolShots::codeLookup()
{
    bmcx window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTextEdit *>(QStringLiteral("txt1"))->setPlainText(QStringLiteral("中国人，工王。"));
    window.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    window.findChild<QPushButton *>(QStringLiteral("search"))->click();
    QCOMPARE(window.findChild<QTextEdit *>(QStringLiteral("txt2"))->toPlainText(),
        QStringLiteral("中国khlg 人w ，工a 王g 。"));
    checkShownTexts(&window);
    save(&window, QStringLiteral("code-lookup"));
}

void TestToolShots::characterSplit()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.rcc"),
        buildResourcePack(
            { { QStringLiteral("86cf/王.gif"), picture(QSize(231, 61), QStringLiteral("王 = 一 + 土")) } })));
    QGuiApplication::clipboard()->setText(QStringLiteral("王者"));
    cftj window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label3"))->text(), QStringLiteral("g"));
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("label5"))->pixmap(Qt::ReturnByValue).isNull());
    checkShownTexts(&window);
    save(&window, QStringLiteral("character-split"));
}

void TestToolShots::radicalPractice()
{
    for (const char *name : { "a1", "b", "c" })
        QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/全部字根/%1.png").arg(QLatin1String(name)),
            picture(QSize(100, 100), QStringLiteral("王"))));
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("字根/98/全部字根")));
    zigen window(nullptr, [] { return 0; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("jdlabel"))->text(), QStringLiteral("进度:33.33%"));
    checkShownTexts(&window);
    save(&window, QStringLiteral("radical-practice"));
}

XS_WINDOW_TEST_MAIN(TestToolShots)
#include "tst_toolshots.moc"
