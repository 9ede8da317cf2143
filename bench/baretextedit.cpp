// The yardstick of the per-key benchmark: the smallest Qt Widgets program that takes typed
// text, one QTextEdit, started the same way as the program. XS_BARE_SIZE=WIDTHxHEIGHT gives it
// another size (the program's entry pane, for the keystroke-to-pixels benchmark).
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <QtCore/QStringList>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QTextEdit edit;
    edit.setWindowTitle(QStringLiteral("bare text edit"));
    const QStringList size = qEnvironmentVariable("XS_BARE_SIZE").split(QLatin1Char('x'));
    if (size.size() == 2)
        edit.resize(size[0].toInt(), size[1].toInt());
    else
        edit.resize(600, 300);
    edit.show();
    return app.exec();
}
