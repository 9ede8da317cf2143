#include "app/appstart.h"

#include "app/frmmessagebox.h"
#include "app/myapp.h"
#include "app/startup.h"
#include "features/skins.h"

#include <QtCore/QTranslator>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

namespace AppStart
{

void loadSkinSheet(QApplication &app)
{
    const QString path = skinSheetPath(myApp::Style, allSkinNames, QCoreApplication::applicationDirPath());
    const SkinSheet sheet = readSkinSheet(path);
    if (!sheet.opened)
        return;
    skinStylesPaneBackground = sheet.stylesPaneBackground;
    skinStylesTableBackground = sheet.stylesTableBackground;
    parseSkinPanelColor(myApp::Style, sheet.text);
    app.setPalette(QPalette(QColor(sheet.paletteColorName)));
    app.setStyleSheet(sheet.text);
}

void installTranslator(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/image/qt_zh_CN.qm")))
        QCoreApplication::installTranslator(translator);
}

void showAlreadyRunning()
{
    frmMessageBox box;
    box.setContent(QStringLiteral("程序已运行,软件将自动关闭!"), 0);
    box.exec();
}

void openInputWindowIfWanted()
{
    // The built-in input method window is not part of this build.
}

} // namespace AppStart
