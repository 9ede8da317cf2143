#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// The input method window's rules that are not the engine's: where it goes when the focus
// moves, its colour schemes and style sheet, and the tables it offers.
namespace ImeWindowRules
{

// Where the window goes for a position mode: "center" of the screen's available area,
// "bottom" across its whole width, "control" one pixel below the focused widget at its left
// edge (`belowWidget` is that point on the screen); none for any other mode.
std::optional<QRect> placement(
    const QString &mode, const QSize &screen, const QSize &window, const QPoint &belowWidget);

// The four colours of a colour scheme: gradient top and bottom, border, text.
struct Colours {
    QString top;
    QString bottom;
    QString border;
    QString text;
};
// The seven named schemes; none for any other name (among them "black", which the window's
// creators set: the form and the skin decide its look).
std::optional<Colours> colourScheme(const QString &name);
// The window's style sheet for the colours and the font size of its labels and buttons.
QString styleSheet(const Colours &colours, int fontSize);

// The folder whose "*.txt" files are the tables offered for choice: the application folder's
// "mb" (tests point it elsewhere).
extern std::function<QString()> tableFolder;
// Their names without ".txt", sorted by name ignoring case.
QStringList tableNames();

} // namespace ImeWindowRules
