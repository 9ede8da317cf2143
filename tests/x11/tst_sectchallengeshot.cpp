#include "app/core/myapp.h"
#include "features/core/skins.h"
#include "online/core/webservice.h"
#include "online/sectchallenge.h"
#include "platform/core/credentials.h"
#include "resources/resources.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/testfolder.h"
#include "tests/support/uploadfixture.h"
#include "tests/support/windowshots.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <memory>

using namespace UploadFixture;

// The sect-challenge window on a real display with its list filled from the test service, in
// the default skin and a dark one, saved beside the test program ("screenshots/" in the build
// folder) for a look by eye. Every text must have a font that holds it and lie inside the window.
class TestSectChallengeShot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shots_data();
    void shots();

private:
    QString m_folder;
    FakeHttpService m_service;
    std::unique_ptr<TestFolder> m_working;
};

void TestSectChallengeShot::initTestCase()
{
    XsResources::init();
    Credentials::setSecretServiceAllowed(false);
    m_working = std::make_unique<TestFolder>();
    initSkinLists();
    m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(m_service.start());
    m_service.serveAsWebService(secret());
    const QJsonArray entries {
        QJsonObject { { QStringLiteral("userId"), QStringLiteral("7") },
            { QStringLiteral("sectName"), QStringLiteral("峨眉派") },
            { QStringLiteral("specialTitle"), QStringLiteral("剑仙") },
            { QStringLiteral("showUsername"), QStringLiteral("乙") } },
        QJsonObject { { QStringLiteral("userId"), QStringLiteral("8") },
            { QStringLiteral("sectName"), QStringLiteral("武当派") }, { QStringLiteral("specialTitle"), QString() },
            { QStringLiteral("showUsername"), QStringLiteral("丙") } },
    };
    m_service.setFixture("/index.php/Api/Rank/getSectChallengeList",
        reply(0,
            QString::fromUtf8(QJsonDocument(QJsonObject { { QStringLiteral("rankResult"), entries } })
                                  .toJson(QJsonDocument::Compact))));
    myApp::ResetConfigToDefaults();
    logIn();
}

void TestSectChallengeShot::cleanupTestCase()
{
    logOut();
    qApp->setStyleSheet(QString());
}

void TestSectChallengeShot::shots_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("textName");
    QTest::newRow("sectchallenge-cup") << QStringLiteral("silverywhite") << 0 << QString();
    QTest::newRow("sectchallenge-text-black") << QStringLiteral("black") << -1 << QStringLiteral("春江花月夜");
}

void TestSectChallengeShot::shots()
{
    QFETCH(QString, skin);
    QFETCH(int, kind);
    QFETCH(QString, textName);
    qApp->setStyleSheet(readSkinSheetFor(skin, QCoreApplication::applicationDirPath()).text);
    SectChallengeTexts texts;
    texts.rule = QStringLiteral("挑战规则：发起挑战需消耗10积分，挑战成功可获得对方20积分，失败则扣除10积分。"
                                "每人每天最多发起5次挑战。");
    texts.airdropHint = kind == -1 ? QStringLiteral("（完成挑战，即可获取空投物资）") : QString();
    texts.rulesAddress = WebService::siteRoot() + QStringLiteral("/index.php/Home/Post/index/tid/2862");
    sectChallenge window({ kind, textName }, texts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QComboBox *>(QStringLiteral("comboBox"));
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, 8000);
    QTest::qWait(100);
    QCOMPARE(window.size(), QSize(489, 392));

    checkShownTexts(&window);
    if (QTest::currentTestFailed())
        return;

    const QImage shot = window.grab().toImage();
    QVERIFY(shot.save(m_folder + QLatin1Char('/') + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
    window.close();
}

QTEST_MAIN(TestSectChallengeShot)
#include "tst_sectchallengeshot.moc"
