#include "tests/support/fakechat.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

FakeChat::FakeChat() = default;

FakeChat::~FakeChat()
{
    close();
}

bool FakeChat::start(const QString &title, const QString &transcript, int timeoutMs, bool takesFocus)
{
    close();
    const QString program = qEnvironmentVariable("XS_FAKE_CHAT");
    if (program.isEmpty() || !m_dir.isValid())
        return false;
    auto write = [this](const char *name, const QString &text) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
    };
    if (!write("title.txt", title) || !write("transcript.txt", transcript))
        return false;
    QFile::remove(m_dir.filePath(QStringLiteral("nofocus")));
    if (!takesFocus && !write("nofocus", QString()))
        return false;
    QFile::remove(m_dir.filePath(QStringLiteral("log.jsonl")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path()); // private to its user, as Qt wants it
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, { m_dir.path() });
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    QDeadlineTimer deadline(timeoutMs);
    QByteArray out;
    while (!out.contains('\n')) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return false;
        if (m_process.waitForReadyRead(50))
            out += m_process.readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n'));
    if (!line.startsWith("window "))
        return false;
    m_window = line.mid(7).toULongLong();
    return m_window != 0;
}

void FakeChat::retitle(const QString &title)
{
    m_process.write(QByteArrayLiteral("title ") + title.toUtf8() + '\n');
    m_process.waitForBytesWritten(3000);
}

void FakeChat::close()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool FakeChat::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

quint64 FakeChat::window() const
{
    return m_window;
}

QStringList FakeChat::posted() const
{
    QStringList texts;
    QFile log(m_dir.filePath(QStringLiteral("log.jsonl")));
    if (!log.open(QIODevice::ReadOnly))
        return texts;
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            texts.append(QJsonDocument::fromJson(line).object().value(QStringLiteral("posted")).toString());
    }
    return texts;
}
