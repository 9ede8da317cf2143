#pragma once

#include "platform/core/windowservices.h"
#include "tests/support/windowmanager.h"
#include "tests/support/x11typist.h"

#include <QtCore/QString>

#include <memory>

typedef struct _XDisplay Display;

// What a test of the whole program on the display needs besides the program: an X connection
// of its own (its X errors counted), a typist on it, the window services and openbox.
struct X11Desktop {
    ~X11Desktop(); // stops it

    // Empty when all of it is ready; otherwise what is missing.
    QString start();
    void stop();

    Display *x = nullptr;
    std::unique_ptr<X11Typist> typist;
    std::unique_ptr<WindowServices> services;
    WindowManager manager;
};
