/*
 * Locates and reads skin sheets and switches on high-DPI scaling. skinSheetPath() yields a
 * resource path or a disk path, and readSkinSheet() opens either one and derives its flags and
 * colour from the raw text, without parsing the CSS.
 */
#include "app/startup.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

QString appFilePath;
bool skinStylesPaneBackground = false;
bool skinStylesTableBackground = false;

QString skinSheetPath(const QString &name, const QStringList &builtInNames, const QString &appDir)
{
    if (builtInNames.contains(name, Qt::CaseSensitive))
        return QStringLiteral(":/qss/") + name + QStringLiteral(".css");
    // The three-argument arg() substitutes in one pass, so a "%1" inside the folder or the name
    // stays as it is.
    return QStringLiteral("%1%2%3.css").arg(appDir, QStringLiteral("/skin/"), name);
}

SkinSheet readSkinSheet(const QString &path)
{
    SkinSheet sheet;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    sheet.opened = true;
    sheet.text = QString::fromLatin1(bytes);
    // An exact substring test: a blank or line break before the brace makes it false.
    sheet.stylesPaneBackground = sheet.text.contains(QStringLiteral("QTextEdit{background-color"));
    sheet.stylesTableBackground = sheet.text.contains(QStringLiteral("QTableView{background-color"));
    // For "QPalette{background:#EAF7FF" the first 20 characters are skipped and "#EAF7FF" remains;
    // a text of 20 characters or fewer gives an empty name.
    sheet.paletteColorName = sheet.text.mid(20, 7);
    return sheet;
}

void applyHighDpiSetting(int supportHighDpiScalingMode)
{
    if (supportHighDpiScalingMode == 0)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
}
