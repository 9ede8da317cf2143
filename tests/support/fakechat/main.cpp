// A chat program for the tests of the chat-window integration, as small as a chat window can
// be: a message pane with the conversation and an input line under it.
//
//   fakechat FOLDER
//
// The window's title is the UTF-8 text of FOLDER/title.txt (a file, so that any title passes
// whatever the locale), and the pane starts with the text of FOLDER/transcript.txt. Tab, or a click in the middle
// of the window, puts the focus into the pane, where Ctrl+A and Ctrl+C copy the whole
// conversation. Whenever the window is activated the input line takes the focus; Ctrl+V
// pastes into it, and Alt+S sends it: its text is appended to the pane and, as one JSON line
// {"posted": text}, to FOLDER/log.jsonl, and the line is emptied. The window's id is printed as
// "window ID" once it is shown. With a file FOLDER/nofocus the window asks the window manager
// never to give it the focus (as a window that is busy elsewhere). A line "title TEXT" on the
// standard input gives the window the title TEXT.
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace
{

class ChatWindow : public QWidget
{
public:
    ChatWindow(const QString &transcript, const QString &logPath)
        : m_logPath(logPath)
    {
        auto *layout = new QVBoxLayout(this);
        m_pane = new QPlainTextEdit(this);
        m_pane->setObjectName(QStringLiteral("pane"));
        m_pane->setPlainText(transcript);
        m_pane->setReadOnly(true);
        m_pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_pane->setFocusPolicy(Qt::StrongFocus);
        m_pane->setTabChangesFocus(true);
        m_input = new QPlainTextEdit(this);
        m_input->setObjectName(QStringLiteral("input"));
        m_input->setTabChangesFocus(true);
        m_input->setFixedHeight(48);
        layout->addWidget(m_pane, 1);
        layout->addWidget(m_input);
        setTabOrder(m_input, m_pane);
        setTabOrder(m_pane, m_input);
        auto *send = new QShortcut(QKeySequence(Qt::ALT + Qt::Key_S), this);
        QObject::connect(send, &QShortcut::activated, this, [this] { sendInput(); });
        resize(420, 320);
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate)
            m_input->setFocus(Qt::ActiveWindowFocusReason);
        return QWidget::event(e);
    }

private:
    void sendInput()
    {
        const QString text = m_input->toPlainText();
        m_pane->appendPlainText(text);
        QFile log(m_logPath);
        if (log.open(QIODevice::Append)) {
            const QJsonObject line { { QStringLiteral("posted"), text } };
            log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
        m_input->clear();
    }

    QString m_logPath;
    QPlainTextEdit *m_pane = nullptr;
    QPlainTextEdit *m_input = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: fakechat FOLDER\n");
        return 2;
    }
    const QString folder = args.at(1) + QLatin1Char('/');
    QFile titleFile(folder + QStringLiteral("title.txt"));
    QFile transcriptFile(folder + QStringLiteral("transcript.txt"));
    if (!titleFile.open(QIODevice::ReadOnly) || !transcriptFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fakechat: cannot read the title or the transcript\n");
        return 2;
    }
    ChatWindow window(QString::fromUtf8(transcriptFile.readAll()), folder + QStringLiteral("log.jsonl"));
    window.setWindowTitle(QString::fromUtf8(titleFile.readAll()));
    if (QFile::exists(folder + QStringLiteral("nofocus")))
        window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window.show();
    QSocketNotifier input(0, QSocketNotifier::Read);
    QFile in;
    in.open(0, QIODevice::ReadOnly);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&window, &in, &input] {
        const QByteArray line = in.readLine().trimmed();
        if (line.isEmpty() && in.atEnd())
            input.setEnabled(false);
        else if (line.startsWith("title "))
            window.setWindowTitle(QString::fromUtf8(line.mid(6)));
    });
    QTimer::singleShot(0, &window, [&window] {
        std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
        std::fflush(stdout);
    });
    return app.exec();
}
