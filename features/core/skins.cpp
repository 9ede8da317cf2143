/*
 * Turns a skin name into a style sheet and keeps what that sheet says of itself for the rest of
 * the program. A name passes through skinSheetPath and readSkinSheet into a SkinSheet value; only
 * adoptSkinSheet then carries its findings into the shared flags and the panel colour, so reading
 * a sheet changes nothing by itself. initSkinLists must run first: while allSkinNames is empty,
 * readSkinSheetFor would look for "white" in the skin folder instead of the resources. The title
 * bar rules and the random draw work from their arguments alone.
 */
#include "features/core/skins.h"

#include "app/core/textfile.h"

#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>

#include <memory>

QStringList allSkinNames;
QStringList menuSkinNames;
QStringList baseSkinNames;
QString skinPanelColor = QStringLiteral("#FFFFFF");
bool skinStylesPaneBackground = false;
bool skinStylesTableBackground = false;

void initSkinLists()
{
    allSkinNames = QStringList { QStringLiteral("white"), QStringLiteral("silverywhite"), QStringLiteral("black"),
        QStringLiteral("brown"), QStringLiteral("blue"), QStringLiteral("lightblue"), QStringLiteral("gray"),
        QStringLiteral("psblack"), QStringLiteral("yellow"), QStringLiteral("softgreen"), QStringLiteral("videoblack"),
        QStringLiteral("lightgray"), QStringLiteral("blackblue"), QStringLiteral("darkblue"),
        QStringLiteral("flatwhite"), QStringLiteral("softgreen"), QStringLiteral("darkgray"),
        QStringLiteral("darkblack"), QStringLiteral("lightbrown"), QStringLiteral("lightblack"),
        QStringLiteral("pureblack"), QStringLiteral("flatblack"), QStringLiteral("purple"), QStringLiteral("flatblue"),
        QStringLiteral("silvery") };
    // Both shorter lists are cut from the front of the pool, so its order carries meaning: the
    // first seven names end with "gray", the first ten with "softgreen". A name inserted among
    // them shifts both lists, and with baseSkinNames the choice of sheets whose colour comment is
    // ignored.
    menuSkinNames = allSkinNames.mid(0, 10);
    baseSkinNames = allSkinNames.mid(0, 7);
}

QMap<QString, QString> skinDisplayNames()
{
    return QMap<QString, QString> {
        { QStringLiteral("white"), QStringLiteral("白色") },
        { QStringLiteral("silverywhite"), QStringLiteral("银白色") },
        { QStringLiteral("black"), QStringLiteral("黑色") },
        { QStringLiteral("brown"), QStringLiteral("褐色") },
        { QStringLiteral("blue"), QStringLiteral("蓝色") },
        { QStringLiteral("lightblue"), QStringLiteral("浅蓝色") },
        { QStringLiteral("gray"), QStringLiteral("灰色") },
        { QStringLiteral("darkblack"), QStringLiteral("深黑色") },
        { QStringLiteral("videoblack"), QStringLiteral("视频黑") },
        { QStringLiteral("yellow"), QStringLiteral("黄色") },
        { QStringLiteral("softgreen"), QStringLiteral("柔绿色") },
        { QStringLiteral("lightgray"), QStringLiteral("浅灰色") },
        { QStringLiteral("blackblue"), QStringLiteral("黑蓝色") },
        { QStringLiteral("darkblue"), QStringLiteral("深蓝色") },
        { QStringLiteral("flatwhite"), QStringLiteral("白色扁平") },
        { QStringLiteral("darkgray"), QStringLiteral("深灰色") },
        { QStringLiteral("psblack"), QStringLiteral("PS黑色") },
        { QStringLiteral("lightblack"), QStringLiteral("浅黑色") },
        { QStringLiteral("pureblack"), QStringLiteral("纯黑色") },
        { QStringLiteral("flatblack"), QStringLiteral("黑色扁平") },
        { QStringLiteral("purple"), QStringLiteral("紫色") },
        { QStringLiteral("flatblue"), QStringLiteral("蓝色扁平") },
        { QStringLiteral("lightbrown"), QStringLiteral("浅褐色") },
        { QStringLiteral("silvery"), QStringLiteral("银色") },
    };
}

QString panelColorFromSheet(const QString &name, const QString &sheetText, const QString &previous)
{
    if (baseSkinNames.contains(name, Qt::CaseSensitive))
        return QStringLiteral("#FFFFFF");
    // The comment runs from the first "TextColor:" to the end of the sheet.
    const int start = sheetText.indexOf(QStringLiteral("TextColor:"));
    if (start < 0)
        return previous;
    QString comment = sheetText.mid(start);
    // Both line ends go: a sheet saved with "\n" alone must give the same colours as its
    // "\r\n" twin, or its last colour would keep a line break and the count stay right.
    comment.remove(QStringLiteral("\r\n"));
    comment.remove(QLatin1Char('\n'));
    comment.remove(QStringLiteral("/*"));
    comment.replace(QStringLiteral("*/"), QStringLiteral(","));
    // The keys are only stripped, not matched to their values: a colour is known by its position,
    // so the comment lines must keep this order.
    for (const char *key : { "TextColor:", "PanelColor:", "BorderColor:", "NormalColorStart:", "NormalColorEnd:",
             "DarkColorStart:", "DarkColorEnd:", "HighColor:" })
        comment.remove(QLatin1String(key));
    // Drops the comma left by the last closing mark. With it, eight colours would split into nine
    // parts, the last one empty, and the count below would refuse the sheet.
    if (comment.size() > 1)
        comment.chop(1);
    const QStringList parts = comment.split(QLatin1Char(','), Qt::KeepEmptyParts);
    return parts.size() == 8 ? parts.at(1) : previous;
}

void parseSkinPanelColor(const QString &name, const QString &sheetText)
{
    // The current colour goes in as the fallback, so a sheet without a usable comment keeps the
    // colour of the skin before it.
    skinPanelColor = panelColorFromSheet(name, sheetText, skinPanelColor);
}

QString skinSheetPath(const QString &name, const QStringList &builtInNames, const QString &appDir)
{
    // Built-in names are tested first, so a custom file called "white.css" is not reached by the
    // name "white"; "White" differs in case and does go to the skin folder.
    if (builtInNames.contains(name, Qt::CaseSensitive))
        return QStringLiteral(":/qss/") + name + QStringLiteral(".css");
    // The name comes from the settings file: "../x" or "/etc/x" must not pick a sheet
    // outside the skin folder.
    return containedPath(appDir + QStringLiteral("/skin"), name + QStringLiteral(".css"));
}

SkinSheet readSkinSheet(const QString &path)
{
    SkinSheet sheet;
    QByteArray bytes;
    const ReadRefusal refusal = readFileBytes(path, &bytes, maxSkinSheetBytes);
    if (refusal != ReadRefusal::None) {
        qWarning().noquote() << QStringLiteral("skin sheet not loaded (%1): %2").arg(refusalText(refusal), path);
        return sheet;
    }
    // indexOf gives -1 when there is no NUL, and the bytes then stay whole.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    sheet.opened = true;
    sheet.text = QString::fromLatin1(bytes);
    // Both flags come from a literal search: a sheet written with a space, as "QTextEdit
    // {background-color", leaves its flag false.
    sheet.stylesPaneBackground = sheet.text.contains(QStringLiteral("QTextEdit{background-color"));
    sheet.stylesTableBackground = sheet.text.contains(QStringLiteral("QTableView{background-color"));
    // "QPalette{background:" is 20 characters long, so a colour such as "#F0F0F0" fills positions
    // 20 to 26. The text is not checked to open that way, and a shorter sheet gives a shorter or
    // empty name.
    sheet.paletteColorName = sheet.text.mid(20, 7);
    return sheet;
}

SkinSheet readSkinSheetFor(const QString &name, const QString &appDir)
{
    return readSkinSheet(skinSheetPath(name, allSkinNames, appDir));
}

void adoptSkinSheet(const QString &name, const SkinSheet &sheet)
{
    // A sheet that was refused leaves both flags and the colour as they were instead of resetting
    // them.
    if (!sheet.opened)
        return;
    skinStylesPaneBackground = sheet.stylesPaneBackground;
    skinStylesTableBackground = sheet.stylesTableBackground;
    parseSkinPanelColor(name, sheet.text);
}

QString titleBarGradient(const QString &style)
{
    static const QMap<QString, QPair<QString, QString>> stops {
        { QStringLiteral("black"), { QStringLiteral("#4D4D4D"), QStringLiteral("#292929") } },
        { QStringLiteral("white"), { QStringLiteral("#EEEEEE"), QStringLiteral("#E5E5E5") } },
        { QStringLiteral("silverywhite"), { QStringLiteral("#E1E4E6"), QStringLiteral("#CCD3D9") } },
        { QStringLiteral("brown"), { QStringLiteral("#667481"), QStringLiteral("#566373") } },
        { QStringLiteral("blue"), { QStringLiteral("#C0D3EB"), QStringLiteral("#BCCFE7") } },
        { QStringLiteral("lightblue"), { QStringLiteral("#DEF0FE"), QStringLiteral("#C0DEF6") } },
        { QStringLiteral("gray"), { QStringLiteral("#E4E4E4"), QStringLiteral("#A2A2A2") } },
    };
    const auto it = stops.constFind(style);
    if (it == stops.constEnd())
        return QStringLiteral("background:none");
    // The gradient runs from top (y 0) to bottom (y 1): for "black" it starts at #4D4D4D and ends
    // at #292929.
    return QStringLiteral("background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);")
        .arg(it->first, it->second);
}

QString titleBarSheet(const QString &declarations)
{
    return QStringLiteral("QWidget#widget_title{%1}").arg(declarations);
}

quint32 skinRandomSeed(const QTime &now)
{
    // Hours and minutes do not count: 12:34:56.789 gives 56789, and so does the same second and
    // millisecond of any other minute.
    return static_cast<quint32>(now.msec() + 1000 * now.second());
}

RandomDraw skinRandomSource(const QTime &now)
{
    // The generator is held by a shared pointer, so copies of the returned function continue one
    // sequence instead of each repeating it.
    auto generator = std::make_shared<QRandomGenerator>(skinRandomSeed(now));
    return [generator]() { return static_cast<int>(generator->generate() & 0x7fffffff); };
}

QString pickRandomEntry(const QStringList &list, const RandomDraw &draw)
{
    if (list.isEmpty())
        return QString();
    const int n = list.size();
    // The remainder of a negative draw is negative in C++, so the length is added and the
    // remainder taken again: with 5 entries, a draw of -7 gives -2, then 3.
    return list.at((draw() % n + n) % n);
}
