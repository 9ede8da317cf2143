#include "platform/compoundtext.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::optional<QString> compoundTextToUtf8(Display *display, const QByteArray &bytes)
{
    if (!display)
        return std::nullopt;
    XTextProperty property;
    property.value = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.constData()));
    property.encoding = XInternAtom(display, "COMPOUND_TEXT", False);
    property.format = 8;
    property.nitems = static_cast<unsigned long>(bytes.size());
    char **list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < 0 || !list)
        return std::nullopt;
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8(list[i]);
    XFreeStringList(list);
    return text;
}
