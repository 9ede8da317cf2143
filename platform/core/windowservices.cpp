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

QString decodeWindowTitle(
    const TitleProperty &netWmName, const TitleProperty &wmName, const CompoundTextDecoder &compound)
{
    if (netWmName.type == TitleProperty::Utf8 && netWmName.format == 8)
        return boundedWindowTitle(QString::fromUtf8(netWmName.bytes));
    if (wmName.type == TitleProperty::Missing || wmName.format != 8)
        return QString();
    switch (wmName.type) {
    case TitleProperty::Utf8:
        return boundedWindowTitle(QString::fromUtf8(wmName.bytes));
    case TitleProperty::CompoundText: {
        // Compound text without escape sequences is Latin-1.
        if (!wmName.bytes.contains('\x1b') || !compound)
            return boundedWindowTitle(QString::fromLatin1(wmName.bytes));
        const std::optional<QString> text = compound(wmName.bytes);
        return boundedWindowTitle(text ? *text : QString::fromLatin1(wmName.bytes));
    }
    default:
        return boundedWindowTitle(QString::fromLatin1(wmName.bytes));
    }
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
