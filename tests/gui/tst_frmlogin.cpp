#include "app/core/myapp.h"
#include "app/frmmessagebox.h"
#include "app/iconhelper.h"
#include "features/core/skins.h"
#include "features/skinsheet.h"
#include "online/core/webservice.h"
#include "online/frmlogin.h"
#include "platform/core/credentials.h"
#include "resources/resources.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <memory>

namespace
{

const QString secret = QStringLiteral("login test secret");
const QByteArray loginPath = "/index.php/Api/User/login";
// The service's reply to a login it accepts.
const QByteArray accountReply = "{\"error\":0,\"msg\":\"{\\\"userId\\\":\\\"17\\\",\\\"username\\\":\\\"服务名\\\","
                                "\\\"token\\\":\\\"t-1\\\"}\"}";

// Answers every message box that shows while it lives and writes down what each one said.
class BoxWatcher
{
public:
    BoxWatcher()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<frmMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                auto *info = box->findChild<QLabel *>(QStringLiteral("labInfo"));
                auto *title = box->findChild<QLabel *>(QStringLiteral("lab_Title"));
                texts << title->text() + QLatin1Char(':') + info->text();
                formats << info->textFormat();
                box->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            }
        });
        timer.start();
    }
    QStringList texts;
    QList<Qt::TextFormat> formats;

private:
    QTimer timer;
};

QPushButton *key(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QPushButton *>(name);
}

QLineEdit *edit(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(QLatin1String(name));
}

} // namespace

// The login dialog: its form, the on-screen keyboard, the checks before sending and what each
// reply of the service leaves behind.
class TestFrmLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAsBuilt();
    void fieldPositions_data();
    void fieldPositions();
    void keyboardGrid_data();
    void keyboardGrid();
    void keyboardTypesThePassword_data();
    void keyboardTypesThePassword();
    void keyboardGrowsTheDialog();
    void emptyFieldSendsNothing_data();
    void emptyFieldSendsNothing();
    void replies_data();
    void replies();
    void oneLoginAtATime();
    void glyphButtonsShowTheirGlyphWhole_data();
    void glyphButtonsShowTheirGlyphWhole();

private:
    FakeHttpService service;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<frmLogin> dialog;
};

void TestFrmLogin::initTestCase()
{
    Credentials::setSecretServiceAllowed(false);
    QVERIFY(service.start());
    service.serveAsWebService(secret);
}

void TestFrmLogin::init()
{
    folder = std::make_unique<TestFolder>();
    service.clearRequests();
    myApp::CurrentUserId.clear();
    myApp::CurrentUserName.clear();
    myApp::CurrentUserPwd.clear();
    myApp::Token.clear();
    myApp::WriteAccountRecord();
    dialog = std::make_unique<frmLogin>();
}

void TestFrmLogin::cleanup()
{
    dialog.reset();
    folder.reset();
}

void TestFrmLogin::formAsBuilt()
{
    QCOMPARE(dialog->size(), QSize(431, 211));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog->property("Form").toBool());
    const Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint;
    QCOMPARE(dialog->windowFlags() & flags, flags);
    const QFont iconFont = IconHelper::instance()->iconFont;
    const auto glyph = [&](QWidget *widget, ushort code, int size) {
        const QString text = widget->property("text").toString();
        QCOMPARE(text, QString(QChar(code)));
        QCOMPARE(widget->font().family(), iconFont.family());
        QCOMPARE(widget->font().pointSize(), size);
    };
    glyph(dialog->findChild<QLabel *>(QStringLiteral("lab_Ico")), 0xF015, 12);
    glyph(key(dialog.get(), QStringLiteral("btnMenu_Close")), 0xF00D, 10);
    glyph(key(dialog.get(), QStringLiteral("btnKey")), 0xF11C, 13);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), QStringLiteral("登录"));
    auto *banner = dialog->findChild<QLabel *>(QStringLiteral("labTitle"));
    QCOMPARE(banner->text(), QStringLiteral("欢迎来到星梭中文网登录系统"));
    QVERIFY(banner->minimumHeight() >= 60);
    QVERIFY(banner->styleSheet().contains(QStringLiteral(":/image/banner.png")));
    QVERIFY(QFile::exists(QStringLiteral(":/image/banner.png")));
    QCOMPARE(key(dialog.get(), QStringLiteral("btnMenu_Close"))->toolTip(), QStringLiteral("关闭"));
    QCOMPARE(key(dialog.get(), QStringLiteral("btnKey"))->toolTip(), QStringLiteral("软键盘"));
    QCOMPARE(key(dialog.get(), QStringLiteral("btnLogin"))->text(), QStringLiteral("登录(&L)"));
    QCOMPARE(key(dialog.get(), QStringLiteral("btnClose"))->text(), QStringLiteral("关闭(&C)"));
    QVERIFY(!key(dialog.get(), QStringLiteral("btnLogin"))->icon().isNull());
    QCOMPARE(edit(dialog.get(), "txtUserPwd")->echoMode(), QLineEdit::Password);
    QVERIFY(dialog->findChild<QGroupBox *>(QStringLiteral("gboxSoftKey"))->isHidden());
    QCOMPARE(key(dialog.get(), QStringLiteral("btnCaps"))->text(), QStringLiteral("大"));

    // The stored account fills the fields.
    myApp::CurrentUserName = QStringLiteral("小梭");
    myApp::CurrentUserPwd = QStringLiteral("pw");
    frmLogin filled;
    QCOMPARE(edit(&filled, "lineEdit")->text(), QStringLiteral("小梭"));
    QCOMPARE(edit(&filled, "txtUserPwd")->text(), QStringLiteral("pw"));

    // The close buttons close it.
    dialog->show();
    key(dialog.get(), QStringLiteral("btnClose"))->click();
    QVERIFY(!dialog->isVisible());
    dialog->show();
    key(dialog.get(), QStringLiteral("btnMenu_Close"))->click();
    QVERIFY(!dialog->isVisible());
}

void TestFrmLogin::fieldPositions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("account label") << QStringLiteral("labUserName") << QRect(40, 20, 51, 31) << QStringLiteral("帐号:");
    QTest::newRow("account") << QStringLiteral("lineEdit") << QRect(120, 20, 161, 31) << QString();
    QTest::newRow("password label") << QStringLiteral("labUserPwd") << QRect(40, 60, 51, 31) << QStringLiteral("密码:");
    QTest::newRow("password") << QStringLiteral("txtUserPwd") << QRect(120, 60, 126, 28) << QString();
    QTest::newRow("keyboard button") << QStringLiteral("btnKey") << QRect(250, 60, 31, 28) << QString(QChar(0xF11C));
    QTest::newRow("login") << QStringLiteral("btnLogin") << QRect(300, 20, 101, 31) << QStringLiteral("登录(&L)");
    QTest::newRow("close") << QStringLiteral("btnClose") << QRect(300, 60, 101, 31) << QStringLiteral("关闭(&C)");
    QTest::newRow("keyboard") << QStringLiteral("gboxSoftKey") << QRect(20, 100, 381, 91) << QString();
}

void TestFrmLogin::fieldPositions()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto *widget = dialog->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), QStringLiteral("groupBox"));
    QCOMPARE(widget->geometry(), geometry);
    if (!text.isEmpty())
        QCOMPARE(widget->property("text").toString(), text);
}

void TestFrmLogin::keyboardGrid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("span");
    QTest::addColumn<bool>("letter");
    const QString top = QStringLiteral("QWERTYUIO");
    for (int i = 0; i < top.size(); ++i)
        QTest::newRow(qPrintable(top.mid(i, 1))) << QStringLiteral("btn") + top.at(i) << 1 << i << 1 << true;
    QTest::newRow("P") << QStringLiteral("btnP") << 1 << 10 << 1 << true;
    QTest::newRow("caps") << QStringLiteral("btnCaps") << 1 << 11 << 2 << false;
    QTest::newRow("delete") << QStringLiteral("btnDelete") << 1 << 13 << 2 << false;
    const QString middle = QStringLiteral("ASDFGHJKL");
    for (int i = 0; i < middle.size(); ++i)
        QTest::newRow(qPrintable(middle.mid(i, 1))) << QStringLiteral("btn") + middle.at(i) << 4 << i << 1 << true;
    const QString bottom = QStringLiteral("ZXCVBNM");
    for (int i = 0; i < bottom.size(); ++i)
        QTest::newRow(qPrintable(bottom.mid(i, 1))) << QStringLiteral("btn") + bottom.at(i) << 5 << i << 1 << true;
    const QList<QPair<int, int>> digits { { 4, 10 }, { 4, 12 }, { 4, 13 }, { 4, 14 }, { 5, 7 }, { 5, 8 }, { 5, 10 },
        { 5, 12 }, { 5, 13 }, { 5, 14 } };
    for (int d = 0; d < 10; ++d)
        QTest::newRow(qPrintable(QString::number(d)))
            << QStringLiteral("btn") + QString::number(d) << digits[d].first << digits[d].second << 1 << false;
}

void TestFrmLogin::keyboardGrid()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, span);
    QFETCH(bool, letter);
    auto *box = dialog->findChild<QGroupBox *>(QStringLiteral("gboxSoftKey"));
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    QVERIFY(grid);
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins());
    QCOMPARE(box->findChildren<QPushButton *>().size(), 38);
    QPushButton *button = key(box, name);
    QVERIFY(button);
    const int index = grid->indexOf(button);
    QVERIFY(index >= 0);
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(index, &r, &c, &rs, &cs);
    QCOMPARE(r, row);
    QCOMPARE(c, column);
    QCOMPARE(cs, span);
    QCOMPARE(button->property("btnLetter").toBool(), letter);
    if (letter)
        QCOMPARE(button->text(), name.mid(3).toLower());
}

void TestFrmLogin::keyboardTypesThePassword_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("caps");
    const auto keys = [](const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' ')); };
    QTest::newRow("大 Q A 1 ←") << keys("btnCaps btnQ btnA btn1 btnDelete") << QStringLiteral("QA")
                                << QStringLiteral("小");
    QTest::newRow("小 switches back") << keys("btnQ btnCaps btnQ btnCaps btnQ") << QStringLiteral("qQq")
                                      << QStringLiteral("大");
    QTest::newRow("digits keep their case")
        << keys("btnCaps btn5 btn0") << QStringLiteral("50") << QStringLiteral("小");
    QTest::newRow("← on an empty field") << keys("btnDelete btnDelete") << QString() << QStringLiteral("大");
    QTest::newRow("← after the prefill") << keys("btnDelete btnZ") << QStringLiteral("abz") << QStringLiteral("大");
}

void TestFrmLogin::keyboardTypesThePassword()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, password);
    QFETCH(QString, caps);
    if (QByteArray(QTest::currentDataTag()).contains("prefill")) {
        myApp::CurrentUserPwd = QStringLiteral("abc");
        dialog = std::make_unique<frmLogin>();
    }
    edit(dialog.get(), "lineEdit")->setText(QStringLiteral("account"));
    key(dialog.get(), QStringLiteral("btnKey"))->click();
    for (const QString &name : keys)
        key(dialog.get(), name)->click();
    QCOMPARE(edit(dialog.get(), "txtUserPwd")->text(), password);
    QCOMPARE(key(dialog.get(), QStringLiteral("btnCaps"))->text(), caps);
    // The keyboard writes only into the password field.
    QCOMPARE(edit(dialog.get(), "lineEdit")->text(), QStringLiteral("account"));
}

void TestFrmLogin::keyboardGrowsTheDialog()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->move(100, 120);
    const QPoint topLeft = dialog->pos();
    auto *box = dialog->findChild<QGroupBox *>(QStringLiteral("gboxSoftKey"));
    key(dialog.get(), QStringLiteral("btnKey"))->click();
    QCOMPARE(dialog->size(), QSize(431, 293));
    QCOMPARE(dialog->pos(), topLeft);
    QVERIFY(box->isVisible());
    QVERIFY(edit(dialog.get(), "lineEdit")->hasFocus());
    // All of the keyboard lies inside the grown dialog.
    QVERIFY(dialog->rect().contains(QRect(box->mapTo(dialog.get(), QPoint(0, 0)), box->size())));
    key(dialog.get(), QStringLiteral("btnKey"))->click();
    QCOMPARE(dialog->size(), QSize(431, 211));
    QCOMPARE(dialog->pos(), topLeft);
    QVERIFY(!box->isVisible());
}

void TestFrmLogin::emptyFieldSendsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("name, no password") << QStringLiteral("小梭") << QString();
    QTest::newRow("password, no name") << QString() << QStringLiteral("pw");
    QTest::newRow("neither") << QString() << QString();
}

void TestFrmLogin::emptyFieldSendsNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    edit(dialog.get(), "lineEdit")->setText(name);
    edit(dialog.get(), "txtUserPwd")->setText(password);
    dialog->show();
    BoxWatcher boxes;
    key(dialog.get(), QStringLiteral("btnLogin"))->click();
    QCOMPARE(boxes.texts, QStringList { QStringLiteral("错误:用户名或密码不能为空,请重新输入!") });
    QTest::qWait(100);
    QCOMPARE(service.requests().size(), 0);
    QVERIFY(dialog->loginApi == nullptr);
    QVERIFY(myApp::CurrentUserName.isEmpty() && myApp::CurrentUserPwd.isEmpty());
    QVERIFY(dialog->isVisible());
}

void TestFrmLogin::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("nameAfter");

    QTest::newRow("failure") << 500 << QByteArray("{}") << QStringLiteral("错误:网络错误！") << false << QString();
    QTest::newRow("error -1") << 200 << QByteArray("{\"error\":-1,\"msg\":\"x\"}") << QStringLiteral("错误:网络错误！")
                              << false << QString();
    QTest::newRow("accepted") << 200 << accountReply << QString() << true << QStringLiteral("服务名");
    QTest::newRow("accepted without token")
        << 200 << QByteArray("{\"error\":0,\"msg\":\"{\\\"userId\\\":\\\"17\\\",\\\"username\\\":\\\"服务名\\\"}\"}")
        << QStringLiteral("错误:网络错误！") << false << QString();
    QTest::newRow("refused") << 200 << QByteArray("{\"error\":1,\"msg\":\"密码错误<b>\"}")
                             << QStringLiteral("错误:密码错误<b>") << false << QString();
    QTest::newRow("other code") << 200 << QByteArray("{\"error\":2,\"msg\":\"稍后\"}") << QString() << false
                                << QStringLiteral("typed");
}

void TestFrmLogin::replies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, box);
    QFETCH(bool, loggedIn);
    QFETCH(QString, nameAfter);
    service.setReply(loginPath, body, status);
    QSignalSpy sent(dialog.get(), &frmLogin::loginSend);
    edit(dialog.get(), "lineEdit")->setText(QStringLiteral("typed"));
    edit(dialog.get(), "txtUserPwd")->setText(QStringLiteral("p+w&d"));
    dialog->show();
    BoxWatcher boxes;
    key(dialog.get(), QStringLiteral("btnLogin"))->click();
    QVERIFY(service.waitForRequests(1));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->loginApi == nullptr, 10000);
    QTest::qWait(50);

    const FakeHttpService::Request &request = service.requests().first();
    QCOMPARE(request.field(QStringLiteral("username")), QStringLiteral("typed"));
    QCOMPARE(request.field(QStringLiteral("password")), QStringLiteral("p+w&d"));
    QCOMPARE(request.signature, FakeHttpService::Signature::Valid);
    QCOMPARE(boxes.texts, box.isEmpty() ? QStringList() : QStringList { box });
    // The service's words are shown as they are, never as markup.
    if (!box.isEmpty() && box.contains(QLatin1Char('<')))
        QCOMPARE(boxes.formats.first(), Qt::PlainText);
    QCOMPARE(sent.size(), loggedIn ? 1 : 0);
    if (loggedIn)
        QCOMPARE(sent.first().first().toString(), QStringLiteral("1"));
    QCOMPARE(dialog->isVisible(), !loggedIn);
    QCOMPARE(myApp::CurrentUserName, nameAfter);
    QCOMPARE(myApp::Token, loggedIn ? QStringLiteral("t-1") : QString());
    QCOMPARE(myApp::CurrentUserId, loggedIn ? QStringLiteral("17") : QString());
    // The fields stay as typed for another try.
    if (!loggedIn)
        QCOMPARE(edit(dialog.get(), "lineEdit")->text(), QStringLiteral("typed"));
    // Only a login writes the account record.
    myApp::Token.clear();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Token, loggedIn ? QStringLiteral("t-1") : QString());
    QCOMPARE(myApp::CurrentUserPwd, loggedIn ? QStringLiteral("p+w&d") : QString());
}

void TestFrmLogin::oneLoginAtATime()
{
    // A slow service: the second click comes while the first login waits for its reply.
    FakeHttpService::Fixture slow;
    slow.body = accountReply;
    slow.delayMs = 400;
    service.setFixture(loginPath, slow);
    QSignalSpy sent(dialog.get(), &frmLogin::loginSend);
    edit(dialog.get(), "lineEdit")->setText(QStringLiteral("typed"));
    edit(dialog.get(), "txtUserPwd")->setText(QStringLiteral("secret"));
    dialog->show();
    key(dialog.get(), QStringLiteral("btnLogin"))->click();
    QVERIFY(service.waitForRequests(1));
    key(dialog.get(), QStringLiteral("btnLogin"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->loginApi == nullptr, 10000);
    QTest::qWait(600);
    QCOMPARE(service.requests().size(), 1);
    QCOMPARE(sent.size(), 1);
}

void TestFrmLogin::glyphButtonsShowTheirGlyphWhole_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("the skin of a first start") << QStringLiteral("silverywhite");
    QTest::newRow("黑色") << QStringLiteral("black");
}

void TestFrmLogin::glyphButtonsShowTheirGlyphWhole()
{
    QFETCH(QString, skin);
    XsResources::init();
    initSkinLists();
    QVERIFY(applySkinSheet(*qApp, skin, QCoreApplication::applicationDirPath()));
    frmLogin skinned;
    skinned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skinned));
    for (const char *name : { "btnKey", "btnMenu_Close" }) {
        QPushButton *button = key(&skinned, QLatin1String(name));
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int glyph = QFontMetrics(button->font()).horizontalAdvance(button->text());
        QVERIFY2(glyph <= room.width(),
            qPrintable(
                QStringLiteral("%1: glyph %2 in %3 pixels").arg(QLatin1String(name)).arg(glyph).arg(room.width())));
    }
    qApp->setStyleSheet(QString());
}

XS_WINDOW_TEST_MAIN(TestFrmLogin)
#include "tst_frmlogin.moc"
