#include "app/core/myapp.h"
#include "features/core/skins.h"
#include "features/skinsheet.h"
#include "resources/resources.h"
#include "settings/setting.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include <memory>

// Each page of the settings dialog as it shows on a real display, saved as a picture beside the
// test program ("screenshots/" in the build folder) for a look by eye. The test checks what the
// eye would look for: every Chinese character has a glyph, and no label, button or combo-box item
// is too narrow for its text at the form's fixed geometry.
class TestSettingShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageShowsWholeTexts_data();
    void pageShowsWholeTexts();

private:
    QString m_folder;
    std::unique_ptr<TestFolder> folder;
    QPointer<Setting> dialog;
};

void TestSettingShots::initTestCase()
{
    m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_folder));
    XsResources::init();
    initSkinLists();
}

void TestSettingShots::init()
{
    folder = std::make_unique<TestFolder>();
    folder->writeFile(QStringLiteral("编码文件/86.txt"), "我 q\n");
    myApp::ResetConfigToDefaults();
    myApp::ShuRuFa = QStringLiteral("小鹤双拼");
    myApp::QianMing = QStringLiteral("星梭&lt;跟打&gt;");
}

void TestSettingShots::cleanup()
{
    delete dialog.data();
    qApp->setStyleSheet(QString());
    folder.reset();
    myApp::ResetConfigToDefaults();
}

void TestSettingShots::pageShowsWholeTexts_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    // The skin of a first start and a dark one: their padding is what the form must hold.
    for (const QString &skin : { QStringLiteral("silverywhite"), QStringLiteral("black") }) {
        for (const SettingsEditor::Page &page : SettingsEditor::pages())
            QTest::newRow(qPrintable(skin + QLatin1Char(' ') + page.page)) << skin << page.button << page.page;
    }
}

void TestSettingShots::pageShowsWholeTexts()
{
    QFETCH(QString, skin);
    QFETCH(QString, button);
    QFETCH(QString, page);
    QVERIFY(applySkinSheet(*qApp, skin, QCoreApplication::applicationDirPath()));
    dialog = new Setting;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->findChild<QPushButton *>(button)->click();
    QTest::qWait(50);

    QWidget *shown = dialog->findChild<QWidget *>(page);
    QVERIFY(shown->isVisible());
    QStringList clipped;
    const auto fits = [&clipped](QWidget *widget, const QString &text, int room) {
        const QFontMetrics metrics(widget->font());
        for (const QChar c : text) {
            if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
                QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));
        }
        if (metrics.horizontalAdvance(text) > room)
            clipped << widget->objectName();
    };
    for (QLabel *label : shown->findChildren<QLabel *>())
        fits(label, label->text(), label->contentsRect().width());
    for (QCheckBox *box : shown->findChildren<QCheckBox *>())
        fits(box, box->text(), box->width() - 24); // the indicator and its spacing
    for (QComboBox *combo : shown->findChildren<QComboBox *>()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = true;
        const int room
            = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        for (int i = 0; i < combo->count(); ++i)
            fits(combo, combo->itemText(i), room);
    }
    for (QPushButton *pageButton :
        dialog->findChild<QWidget *>(QStringLiteral("gboxLeft"))->findChildren<QPushButton *>())
        fits(pageButton, pageButton->text(), pageButton->width() - 8);
    // The buttons below the pages, their pictures included, under the skin's padding.
    for (const char *name : { "btnMoren", "btnOk", "btnClose" }) {
        auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
        if (button->width() < button->sizeHint().width())
            clipped << button->objectName();
    }
    // The page lies whole in the body, its right border included.
    const QWidget *body = dialog->findChild<QWidget *>(QStringLiteral("widget_main"));
    if (!body->rect().contains(shown->geometry()))
        clipped << shown->objectName();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));

    const QImage shot = dialog->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(
        shot.save(m_folder + QStringLiteral("/setting-") + skin + QLatin1Char('-') + page + QStringLiteral(".png")));
}

XS_WINDOW_TEST_MAIN(TestSettingShots)
#include "tst_settingshots.moc"
