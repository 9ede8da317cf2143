#include "start/appstart.h"

#include "app/frmmessagebox.h"
#include "app/core/myapp.h"
#include "features/skinsheet.h"

#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace AppStart
{

void loadSkinSheet(QApplication &app)
{
    applySkinSheet(app, myApp::Style, QCoreApplication::applicationDirPath());
}

void installTranslator(QApplication &app)
{
    // Qt's own texts (file dialogs, standard buttons, the edit menus) in Chinese. The built-in
    // qt_zh_CN.qm only names the catalogues of Qt's modules, which a translator does not find
    // inside the resources: the catalogue of Qt's widgets and dialogs, qtbase_zh_CN.qm, is
    // built in beside it and loaded directly.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/image/qt_zh_CN.qm"))
        || translator->load(QStringLiteral(":/image/qtbase_zh_CN.qm"))) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    qWarning("Qt's Chinese translations could not be loaded: Qt's own dialogs speak English");
    delete translator;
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
