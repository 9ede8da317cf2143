#pragma once

#include "tests/support/testfolder.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class frmMain;
class MainWindowContext;
class QTextEdit;
class TypingSession;
struct TextProgress;

// The real main window of a window test: a sealed working folder, the settings at their
// defaults, clocks that only the test moves, and the window with all of its features.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(bool show = true);
    ~MainWindowFixture();

    frmMain &window() const { return *m_window; }
    TypingSession &session() const;
    TextProgress &progress() const;
    MainWindowContext &context() const;
    QTextEdit *referencePane() const;
    QTextEdit *entryPane() const;
    const TestFolder &folder() const { return m_folder; }
    // A feature of the window, found among its children.
    template <class F>
    F *feature() const
    {
        return findFeature<F>(m_window.get());
    }

    // A fresh window in place of this one, for what a window reads when it is built.
    void recreate(bool show = false);
    // The current text anew, from its start.
    void setText(const QString &text);
    // What an input method sends when it commits text into the entry pane.
    void commit(const QString &text);
    // The clocks the window reads: a monotonic one in milliseconds and the wall clock.
    qint64 now = 1000;
    // The window asks the web service for its base information once it is painted. By default the
    // fixture withdraws that request at once, so a test sees the window as it is before any
    // reply (and no network failure's notice waits in the middle of a test); tests of the
    // online account clear it and serve their own service.
    static bool withdrawStartRequest;
    QDateTime wall = QDateTime(QDate(2026, 5, 1), QTime(10, 0));

private:
    template <class F>
    static F *findFeature(QObject *window);

    TestFolder m_folder;
    std::unique_ptr<frmMain> m_window;
};

template <class F>
F *MainWindowFixture::findFeature(QObject *window)
{
    return window->findChild<F *>(QString(), Qt::FindDirectChildrenOnly);
}

// The base of a test class of the main window: a fresh fixture for each test function (made
// in init(), gone in cleanup()) and short names for what the tests read.
class MainWindowTest : public QObject
{
protected:
    void makeWindow(bool show = true) { m_fixture = std::make_unique<MainWindowFixture>(show); }
    void dropWindow() { m_fixture.reset(); }
    frmMain &window() const { return m_fixture->window(); }
    TypingSession &session() const { return m_fixture->session(); }
    TextProgress &progress() const { return m_fixture->progress(); }
    MainWindowContext &context() const { return m_fixture->context(); }
    QTextEdit *entryPane() const { return m_fixture->entryPane(); }
    QTextEdit *referencePane() const { return m_fixture->referencePane(); }
    void setText(const QString &text) { m_fixture->setText(text); }
    void commit(const QString &text) { m_fixture->commit(text); }

    std::unique_ptr<MainWindowFixture> m_fixture;
};
