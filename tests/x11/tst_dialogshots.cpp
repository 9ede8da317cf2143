#include "app/frminputbox.h"
#include "app/frmmessagebox.h"
#include "app/frmmessagebox2.h"
#include "app/frmmessagebox3.h"
#include "app/core/programinfo.h"
#include "features/core/programupdate.h"
#include "resources/resources.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <functional>
#include <memory>

// Each dialog as it shows on a real display, saved as a picture beside the test program
// ("screenshots/" in the build folder) for a look by eye; the test itself checks that the
// Chinese texts have a font that holds their characters, so nothing shows as empty boxes.
class TestDialogShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogShowsChineseText_data();
    void dialogShowsChineseText();

private:
    QString m_folder;
};

Q_DECLARE_METATYPE(std::function<QDialog *()>)

void TestDialogShots::initTestCase()
{
    XsResources::init();
    m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_folder));
}

void TestDialogShots::dialogShowsChineseText_data()
{
    QTest::addColumn<std::function<QDialog *()>>("make");
    const auto box = [](int kind, const QString &text) {
        return std::function<QDialog *()>([kind, text]() {
            auto *dialog = new frmMessageBox;
            dialog->setContent(text, kind);
            return static_cast<QDialog *>(dialog);
        });
    };
    const auto box2 = [](int kind, const QString &text) {
        return std::function<QDialog *()>([kind, text]() {
            auto *dialog = new frmMessageBox2;
            dialog->setContent(text, kind);
            return static_cast<QDialog *>(dialog);
        });
    };
    QTest::newRow("messagebox-info") << box(0, QStringLiteral("成绩已复制到剪切板"));
    QTest::newRow("messagebox-question") << box(1, QStringLiteral("确定要清空打字记录吗？"));
    QTest::newRow("messagebox-error") << box(2, QStringLiteral("文件写入失败"));
    QTest::newRow("messagebox2-send") << box2(0, QStringLiteral("第1段 速度120.00 击键5.00 码长2.50 星梭跟打器v1.82"));
    QTest::newRow("messagebox2-about") << box2(
        3, QStringLiteral("星梭跟打器 v1.82<br>中文打字练习：<a href=\"https://example.com\">主页</a>"));
    QTest::newRow("messagebox2-program-about") << box2(3, ProgramUpdate::aboutText(appTitle()));
    QTest::newRow("messagebox2-download-address")
        << box2(2, ProgramUpdate::downloadAddressText(QStringLiteral("https://xs.example"), QDate(2022, 10, 1)));
    QTest::newRow("messagebox2-notice") << box2(1, QStringLiteral("已发送到群"));
    QTest::newRow("messagebox3") << std::function<QDialog *()>([]() {
        auto *dialog = new frmMessageBox3;
        dialog->setContent(QStringLiteral("感谢支持星梭跟打器"), 0);
        return static_cast<QDialog *>(dialog);
    });
    QTest::newRow("inputbox") << std::function<QDialog *()>([]() {
        auto *dialog = new frmInputBox;
        dialog->setParameter(QStringLiteral("请输入群名称"));
        return static_cast<QDialog *>(dialog);
    });
}

void TestDialogShots::dialogShowsChineseText()
{
    QFETCH(std::function<QDialog *()>, make);
    std::unique_ptr<QDialog> dialog(make());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::qWait(50);

    int chineseLabels = 0;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        const QString text = label->text();
        if (!label->isVisible() || text.isEmpty() || text.at(0).unicode() < 0x3000)
            continue;
        ++chineseLabels;
        const QFontMetrics metrics(label->font());
        for (const QChar c : text) {
            if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
                QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));
        }
    }
    QVERIFY(chineseLabels > 0);

    const QImage shot = dialog->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(m_folder + QLatin1Char('/') + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
}

QTEST_MAIN(TestDialogShots)
#include "tst_dialogshots.moc"
