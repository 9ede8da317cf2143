#include "practice/core/imewindowrules.h"

#include "mainwindow/core/codetablereader.h"

#include <QtCore/QCoreApplication>

namespace ImeWindowRules
{

std::optional<QRect> placement(const QString &mode, const QSize &screen, const QSize &window, const QPoint &belowWidget)
{
    if (mode == QLatin1String("center"))
        return QRect(screen.width() / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2, window.width(),
            window.height());
    if (mode == QLatin1String("bottom"))
        return QRect(0, screen.height() - window.height(), screen.width(), window.height());
    if (mode == QLatin1String("control"))
        return QRect(belowWidget, window);
    return std::nullopt;
}

std::optional<Colours> colourScheme(const QString &name)
{
    struct Scheme {
        const char *name;
        Colours colours;
    };
    // White and silvery white carry a ";" in their border colour, as they always have: the
    // sheet then holds an empty declaration, which changes nothing.
    static const Scheme schemes[] = {
        { "淡蓝色",
            { QStringLiteral("#DEF0FE"), QStringLiteral("#C0DEF6"), QStringLiteral("#C0DCF2"),
                QStringLiteral("#386487") } },
        { "蓝色",
            { QStringLiteral("#C0D3EB"), QStringLiteral("#BCCFE7"), QStringLiteral("#B4C2D7"),
                QStringLiteral("#324C6C") } },
        { "灰色",
            { QStringLiteral("#E4E4E4"), QStringLiteral("#A2A2A2"), QStringLiteral("#DCDCDC"),
                QStringLiteral("#000000") } },
        { "黑色",
            { QStringLiteral("#4D4D4D"), QStringLiteral("#292929"), QStringLiteral("#C2CCD8"),
                QStringLiteral("#F0F0F0") } },
        { "灰黑色",
            { QStringLiteral("#667481"), QStringLiteral("#566373"), QStringLiteral("#C2CCD8"),
                QStringLiteral("#E7ECF0") } },
        { "白色",
            { QStringLiteral("#EEEEEE"), QStringLiteral("#E5E5E5"), QStringLiteral("#DCDCDC;"),
                QStringLiteral("#000000") } },
        { "银白色",
            { QStringLiteral("#E1E4E6"), QStringLiteral("#CCD3D9"), QStringLiteral("#B2B6B9;"),
                QStringLiteral("#000000") } },
    };
    for (const Scheme &scheme : schemes) {
        if (name == QString::fromUtf8(scheme.name))
            return scheme.colours;
    }
    return std::nullopt;
}

QString styleSheet(const Colours &c, int fontSize)
{
    return QStringLiteral(
               "QWidget#frmInput{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);}")
               .arg(c.top, c.bottom)
        + QStringLiteral("QPushButton{padding:5px;border-radius:3px;}")
        + QStringLiteral(
            "QPushButton:hover{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);}")
              .arg(c.top, c.bottom)
        + QStringLiteral("QLabel,QPushButton{font-size:%1pt;color:%2;}").arg(fontSize).arg(c.text)
        + QStringLiteral("QMenu{color:%1;background-color:%2;}").arg(c.text, c.top)
        + QStringLiteral("QMenu::item{padding:3px 10px 3px 10px;}")
        + QStringLiteral("QMenu::item:selected{background-color:%1;}").arg(c.bottom)
        + QStringLiteral("QPushButton#btnPre,QPushButton#btnNext,QPushButton#btnClose{padding:5px;}")
        + QStringLiteral("QPushButton{border:1px solid %1;}").arg(c.border)
        + QStringLiteral("QLineEdit{border:1px solid %1;border-radius:5px;padding:2px;background:none;selection-"
                         "background-color:%2;selection-color:%3;}")
              .arg(c.border, c.bottom, c.top);
}

std::function<QString()> tableFolder
    = []() -> QString { return QCoreApplication::applicationDirPath() + QStringLiteral("/mb"); };

QStringList tableNames()
{
    // A table opens as its name + ".txt", case-sensitive: "A.TXT" would offer a table that
    // opens "A.TXT.txt", and only that one suffix goes ("x.txt.txt" is the table "x.txt").
    QStringList names;
    for (const QString &file : codeTableNames(tableFolder())) {
        if (file.endsWith(QLatin1String(".txt")))
            names << file.chopped(4);
    }
    return names;
}

} // namespace ImeWindowRules
