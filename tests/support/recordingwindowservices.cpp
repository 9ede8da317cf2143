/*
 * Imitates a desktop with a plain list of windows that the test fills and may change at will.
 * Queries read the list, while acting calls go through record(), which writes the step down and
 * then runs the test's hook. Because the hook may close or rename windows, the acting calls look
 * up their window before recording, and their result describes the moment of the call.
 */
#include "tests/support/recordingwindowservices.h"

RecordingWindowServices::Window *RecordingWindowServices::find(WindowHandle handle)
{
    for (Window &w : windows) {
        // Handle 0 finds nothing, even if an entry still has its default handle of 0.
        if (w.handle == handle && handle != 0)
            return &w;
    }
    return nullptr;
}

void RecordingWindowServices::remove(WindowHandle handle)
{
    // Runs backwards so that a removal does not shift entries still to be visited; duplicates of
    // the handle all go.
    for (int i = windows.size() - 1; i >= 0; --i) {
        if (windows[i].handle == handle)
            windows.remove(i);
    }
    if (active == handle)
        active = 0;
}

void RecordingWindowServices::record(const QString &step)
{
    // Appended first, so the hook already sees the step in the list. A hook that calls record() is
    // run again for that inner step.
    steps.append(step);
    if (afterStep)
        afterStep(step);
}

QVector<TopLevelWindow> RecordingWindowServices::topLevelWindows()
{
    QVector<TopLevelWindow> list;
    for (const Window &w : qAsConst(windows)) {
        TopLevelWindow t;
        t.handle = w.handle;
        t.title = w.title;
        // With the title "abc", -1 reports 3, while 0 reports an empty title although the text is
        // still there.
        t.titleLength = w.titleLength < 0 ? int(w.title.size()) : w.titleLength;
        t.visible = w.visible;
        t.enabled = w.enabled;
        list.append(t);
    }
    return list;
}

std::optional<QString> RecordingWindowServices::windowTitle(WindowHandle window)
{
    if (const Window *w = find(window))
        return w->title;
    return std::nullopt;
}

bool RecordingWindowServices::isVisible(WindowHandle window)
{
    const Window *w = find(window);
    return w && w->visible;
}

bool RecordingWindowServices::isEnabled(WindowHandle window)
{
    const Window *w = find(window);
    return w && w->enabled;
}

WindowHandle RecordingWindowServices::activeWindow()
{
    return active;
}

bool RecordingWindowServices::showNormal(WindowHandle window)
{
    const bool known = find(window);
    record(QStringLiteral("show %1").arg(window));
    return known;
}

bool RecordingWindowServices::minimize(WindowHandle window)
{
    const bool known = find(window);
    record(QStringLiteral("minimize %1").arg(window));
    return known;
}

bool RecordingWindowServices::activate(WindowHandle window)
{
    const Window *w = find(window);
    // The focus moves before the step is recorded, so the hook sees the new active window. A
    // window that refuses focus still counts as known and gives true.
    if (w && w->takesFocus)
        active = window;
    record(QStringLiteral("activate %1").arg(window));
    // The hook may have removed the entry by now, so the pointer is just tested for null and not
    // followed.
    return w;
}

bool RecordingWindowServices::keyDown(int virtualKey)
{
    record(QStringLiteral("key down %1").arg(virtualKey));
    return true;
}

bool RecordingWindowServices::keyUp(int virtualKey)
{
    record(QStringLiteral("key up %1").arg(virtualKey));
    return true;
}

bool RecordingWindowServices::setCursorPosition(const QPoint &position)
{
    record(QStringLiteral("cursor %1,%2").arg(position.x()).arg(position.y()));
    return true;
}

bool RecordingWindowServices::leftButtonDown()
{
    record(QStringLiteral("button down"));
    return true;
}

bool RecordingWindowServices::leftButtonUp()
{
    record(QStringLiteral("button up"));
    return true;
}

std::optional<QRect> RecordingWindowServices::windowRect(WindowHandle window)
{
    if (const Window *w = find(window))
        return w->frame;
    return std::nullopt;
}

std::optional<QRect> RecordingWindowServices::clientRect(WindowHandle window)
{
    if (const Window *w = find(window))
        return w->client;
    return std::nullopt;
}
