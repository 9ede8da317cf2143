#pragma once

#include <functional>

class QWidget;

// Runs `then` once, in the event loop's next round after `window` has first been painted (and
// so shown on the screen): work the first window does not need waits until it is there.
void afterFirstPaint(QWidget *window, std::function<void()> then);
