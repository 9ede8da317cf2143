#pragma once

#include "platform/core/windowservices.h"

#include <QtCore/QStringList>

#include <functional>

// Window services over a list of made-up windows that write down every step that acts
// ("show 7", "activate 7", "key down 17", "cursor 150,120", "button down", "minimize 7"), so a
// test compares a whole sequence with a table. Queries (titles, state, rectangles) are answered
// from the list and not written down.
class RecordingWindowServices final : public WindowServices
{
public:
    struct Window {
        WindowHandle handle = 0;
        QString title;
        bool visible = true;
        bool enabled = true;
        QRect frame;
        QRect client;
        bool takesFocus = true; // false: activation leaves the focus where it was
        // The title length the list reports; -1: the title's UTF-16 length.
        int titleLength = -1;
    };

    QVector<Window> windows; // top of the stacking order first
    WindowHandle active = 0;
    QStringList steps;
    // Runs after each step is written down, so a test can close or rename a window in the
    // middle of a sequence.
    std::function<void(const QString &step)> afterStep;

    Window *find(WindowHandle handle);
    void remove(WindowHandle handle);
    // Writes down a step of the test's own (a wait, a notice) in the same list.
    void record(const QString &step);

    QVector<TopLevelWindow> topLevelWindows() override;
    std::optional<QString> windowTitle(WindowHandle window) override;
    bool isVisible(WindowHandle window) override;
    bool isEnabled(WindowHandle window) override;
    WindowHandle activeWindow() override;
    bool showNormal(WindowHandle window) override;
    bool minimize(WindowHandle window) override;
    bool activate(WindowHandle window) override;
    bool keyDown(int virtualKey) override;
    bool keyUp(int virtualKey) override;
    bool setCursorPosition(const QPoint &position) override;
    bool leftButtonDown() override;
    bool leftButtonUp() override;
    std::optional<QRect> windowRect(WindowHandle window) override;
    std::optional<QRect> clientRect(WindowHandle window) override;
};
