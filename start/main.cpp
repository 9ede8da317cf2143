#include "start/appstart.h"
#include "app/core/deployconfig.h"
#include "app/core/logmessage.h"
#include "app/core/myapp.h"
#include "app/core/singleinstance.h"
#include "app/core/startup.h"
#include "features/core/skins.h"
#include "mainwindow/frmmain.h"
#include "online/core/webservice.h"
#include "resources/resources.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    // The program draws no OpenGL; Qt's GL probe would cost most of a bare window's start-up.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    // The log first: what reading the settings has to say (a settings file that is refused)
    // belongs there too.
    qInstallMessageHandler(logMessageHandler);
    myApp::ReadConfig();
    applyHighDpiSetting(myApp::SupportHighDpiScalingMode);
    QApplication app(argc, argv);
    XsResources::init();
    // Read once, after the log is in place: a deployment without a site root or signing
    // material says so there, once.
    WebService::configureFromDeployment(DeployConfig::defaultPath());
    myApp::ReadAccountRecord();
    myApp::ReadProgress();
    initSkinLists();
    if (myApp::RandomChangeSkinFlag)
        myApp::Style = myApp::RandomSkinStyle;
    AppStart::loadSkinSheet(app);
    QCoreApplication::setApplicationName(QStringLiteral("XS"));
    QCoreApplication::setApplicationVersion(QStringLiteral("V201505"));
    AppStart::installTranslator(app);

    SingleInstance guard(QStringLiteral("XS"));
    if (!guard.tryAcquire()) {
        AppStart::showAlreadyRunning();
        return 1;
    }
    if (myApp::Opensrf)
        AppStart::openInputWindowIfWanted();
    appFilePath = QCoreApplication::applicationFilePath();

    frmMain window;
    window.show();
    const int exitCode = app.exec();
    AppStart::closeInputWindow();
    return exitCode;
}
