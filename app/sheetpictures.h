#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The pictures a style sheet names, found by Qt's own style-sheet scanner and parser exactly
// as Qt finds them when it applies the sheet (codes like "\75" for "u", backslashes before
// letters, quotes and blanks as Qt reads them), and the sheet without those that may not be
// shown. Qt decodes every picture a sheet names whole: one small file that claims a huge size
// would take gigabytes, and a FIFO would block the program for good.

// The path of every url(...) of a sheet as Qt would load it, in the order they stand, also
// those in a text of the sheet that is itself a sheet (qproperty-styleSheet), to a few levels.
QStringList sheetPicturePaths(const QString &sheet);

// An application sheet that begins with "file:///" names a file that Qt reads in its place.
bool namesSheetFile(const QString &sheet);

// Why a picture may not be shown (empty when it may be), for its path as the sheet names it.
using PictureRefusal = std::function<QString(const QString &path)>;

struct CheckedSheet {
    QString sheet; // what to hand to Qt
    QStringList refused; // each picture left out: "<path>: <why>"
};
// The sheet with every picture that `refusal` turns down named as url() (no picture) and the
// rest as it was; a sheet naming a sheet file is made one of no rules. A sheet with nothing to
// leave out comes back unchanged.
CheckedSheet checkSheetPictures(const QString &sheet, const PictureRefusal &refusal);
