/*
 * Creates the one shared KeyCapturer on first request; exists() lets callers ask without creating
 * it.
 */
#include "mainwindow/core/keycapturer.h"

namespace
{
KeyCapturer *theCapturer = nullptr;
}

KeyCapturer::KeyCapturer() = default;

KeyCapturer::~KeyCapturer() = default;

KeyCapturer *KeyCapturer::instance()
{
    if (!theCapturer)
        theCapturer = new KeyCapturer;
    return theCapturer;
}

bool KeyCapturer::exists()
{
    return theCapturer != nullptr;
}
