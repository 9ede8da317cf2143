#include "tests/support/skintable.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

QMap<QString, SkinTableRow> readSkinTable()
{
    QMap<QString, SkinTableRow> table;
    QFile file(QStringLiteral(XS_SOURCE_DIR "/resources/skins/colours.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QRegularExpression(QStringLiteral("\\s+")));
        SkinTableRow row;
        row.base = cols.value(1) == QStringLiteral("base");
        row.colours = cols.mid(2);
        table.insert(cols.value(0), row);
    }
    return table;
}

QByteArray binarySheet()
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(char(i * 131 % 255 + 1));
    return bytes;
}

QByteArray sheetWithNulAtByte3()
{
    QByteArray bytes("QPa");
    bytes.append('\0');
    bytes.append("lette{background:#123456;}");
    return bytes;
}
