/*
 * Builds a real main window on default settings and test-driven clocks, and passes on its session,
 * panes and text input. Construction and recreate() share one path, so every window has its start
 * request treated alike before it is shown.
 */
#include "tests/support/mainwindowfixture.h"

#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "online/core/httpapi.h"
#include "online/onlinefeature.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

bool MainWindowFixture::withdrawStartRequest = true;

MainWindowFixture::MainWindowFixture(bool show)
{
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    // Both clocks read the fixture's fields at each call, so a changed `now` or `wall` takes
    // effect at once. They are in place before the window is built.
    frmMain::monotonicMs = [this]() { return now; };
    frmMain::wallClock = [this]() { return wall; };
    recreate(show);
}

MainWindowFixture::~MainWindowFixture()
{
    // The window goes first, while the folder and the clock fields still exist.
    m_window.reset();
}

TypingSession &MainWindowFixture::session() const
{
    return m_window->session();
}

TextProgress &MainWindowFixture::progress() const
{
    return m_window->session().progress;
}

MainWindowContext &MainWindowFixture::context() const
{
    return m_window->context();
}

QTextEdit *MainWindowFixture::referencePane() const
{
    return m_window->ui->textEdit;
}

QTextEdit *MainWindowFixture::entryPane() const
{
    return m_window->ui->textEdit2;
}

void MainWindowFixture::recreate(bool show)
{
    // The old window is destroyed before the new one is built, so two never coexist; pointers to
    // its panes or session end here.
    m_window.reset();
    m_window = std::make_unique<frmMain>();
    OnlineFeature *online = feature<OnlineFeature>();
    if (withdrawStartRequest && online) {
        // Nothing has been asked yet: the request waits for the window's first paint.
        QObject::disconnect(&online->startRequest, &QTimer::timeout, nullptr, nullptr);
    }
    if (show)
        m_window->show();
}

void MainWindowFixture::setText(const QString &text)
{
    m_window->resetSlot();
    m_window->setTypingText(text);
}

void MainWindowFixture::commit(const QString &text)
{
    commitText(m_window->ui->textEdit2, text);
}
