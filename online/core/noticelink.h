#pragma once

#include <QtCore/QString>

// A link in a title notice: "<a href='address'>text</a>". Qt's rich text takes an attribute
// as it stands (it decodes no entities there), so the address goes in as it is, only what
// could end the attribute or the tag (a quote, a space, "<", ">") percent-encoded; the link
// opens that address. The text is shown as it is.
QString noticeLink(const QString &address, const QString &text);
