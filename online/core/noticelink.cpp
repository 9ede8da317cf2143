#include "online/core/noticelink.h"

#include <QtCore/QUrl>

QString noticeLink(const QString &address, const QString &text)
{
    // What a URL keeps as it is: its reserved characters and "%" of what is encoded already.
    const QString attribute = QString::fromLatin1(QUrl::toPercentEncoding(address, "!#$%&()*+,-./:;=?@[]_~"));
    return QStringLiteral("<a href='%1'>%2</a>").arg(attribute, text.toHtmlEscaped());
}
