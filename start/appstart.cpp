#include "start/appstart.h"

#include "app/frmmessagebox.h"
#include "app/core/myapp.h"
#include "features/skinsheet.h"

#include <QtCore/QLibraryInfo>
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
    // Qt's own texts (file dialogs, standard buttons, the edit menus) in Chinese: a catalogue
    // built in, else the one of the Qt installation (qttranslations5-l10n), which names the
    // catalogues of the modules it takes along.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/image/qt_zh_CN.qm"))
        || translator->load(QStringLiteral("qt_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    qWarning("Qt's Chinese translations were not found: Qt's own dialogs speak English");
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
