// A window title as another program sets it: _NET_WM_NAME and WM_NAME of any type and format,
// compound text with any escape sequences (converted by Xlib when a display is there).
#include "tests/fuzz/fuzzinput.h"

#include "platform/compoundtext.h"
#include "platform/core/windowservices.h"

#include <X11/Xlib.h>

namespace
{
Display *display = nullptr;

// A property from one byte of the input: its type (low bits) and its format.
TitleProperty property(uint8_t kind, const QByteArray &bytes)
{
    TitleProperty p;
    p.type = TitleProperty::Type(kind % 4);
    p.format = (kind & 0x10) ? 8 : (kind & 0x20) ? 16 : 32;
    p.bytes = bytes;
    return p;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    silenceLog();
    // The display of the test run, when there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        display = XOpenDisplay(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t split = in.byte();
    const uint8_t netWmKind = in.byte();
    const uint8_t wmKind = in.byte();
    const QByteArray bytes = in.restBytes();
    const QByteArray first = bytes.left(split);
    const QByteArray second = bytes.mid(split);
    const TitleProperty netWmName = property(netWmKind, first);
    const TitleProperty wmName = property(wmKind, second);
    const QString title = decodeWindowTitle(
        netWmName, wmName, [](const QByteArray &text) { return compoundTextToUtf8(display, text); });
    FUZZ_ASSERT(title.size() <= maxWindowTitleLength);
    // A title cut short never ends in half a pair.
    if (title.size() >= maxWindowTitleLength - 1)
        FUZZ_ASSERT(!title.at(title.size() - 1).isHighSurrogate());
    if (netWmName.type == TitleProperty::Utf8 && netWmName.format == 8)
        FUZZ_ASSERT(title == boundedWindowTitle(QString::fromUtf8(first)));
    return 0;
}
