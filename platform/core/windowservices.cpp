#include "platform/core/windowservices.h"

QString boundedWindowTitle(const QString &title)
{
    if (title.size() <= maxWindowTitleLength)
        return title;
    int length = maxWindowTitleLength;
    if (title.at(length - 1).isHighSurrogate())
        --length;
    return title.left(length);
}

WindowServices::~WindowServices() = default;

QVector<TopLevelWindow> UnavailableWindowServices::topLevelWindows()
{
    return {};
}

std::optional<QString> UnavailableWindowServices::windowTitle(WindowHandle)
{
    return std::nullopt;
}

bool UnavailableWindowServices::isVisible(WindowHandle)
{
    return false;
}

bool UnavailableWindowServices::isEnabled(WindowHandle)
{
    return false;
}

WindowHandle UnavailableWindowServices::activeWindow()
{
    return 0;
}

bool UnavailableWindowServices::showNormal(WindowHandle)
{
    return false;
}

bool UnavailableWindowServices::minimize(WindowHandle)
{
    return false;
}

bool UnavailableWindowServices::activate(WindowHandle)
{
    return false;
}

bool UnavailableWindowServices::keyDown(int)
{
    return false;
}

bool UnavailableWindowServices::keyUp(int)
{
    return false;
}

bool UnavailableWindowServices::setCursorPosition(const QPoint &)
{
    return false;
}

bool UnavailableWindowServices::leftButtonDown()
{
    return false;
}

bool UnavailableWindowServices::leftButtonUp()
{
    return false;
}

std::optional<QRect> UnavailableWindowServices::windowRect(WindowHandle)
{
    return std::nullopt;
}

std::optional<QRect> UnavailableWindowServices::clientRect(WindowHandle)
{
    return std::nullopt;
}
