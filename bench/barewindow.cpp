// The yardstick of the start-up benchmark: the smallest Qt Widgets program that shows a
// window with one Chinese label, started the same way as the program.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("星梭跟打器"));
    label.setWindowTitle(QStringLiteral("bare window"));
    label.resize(300, 100);
    label.show();
    return app.exec();
}
