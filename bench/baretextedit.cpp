// The yardstick of the per-key benchmark: the smallest Qt Widgets program that takes typed
// text, one QTextEdit, started the same way as the program.
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QTextEdit edit;
    edit.setWindowTitle(QStringLiteral("bare text edit"));
    edit.resize(600, 300);
    edit.show();
    return app.exec();
}
