#include "start/appstart.h"

#include "app/frmmessagebox.h"
#include "app/core/myapp.h"
#include "features/skinsheet.h"
#include "practice/frminput.h"

#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace AppStart
{

void loadSkinSheet(QApplication &app)
{
    applySkinSheet(app, myApp::Style, QCoreApplication::applicationDirPath());
}

void reloadSkinSheet()
{
    loadSkinSheet(*qApp);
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
    // Hidden, with its tray icon; it follows the focus only after 打开自带输入法.
    frmInput::skinReload = &reloadSkinSheet;
    openInputWindow();
}

void closeInputWindow()
{
    delete inputWindow;
}

} // namespace AppStart
