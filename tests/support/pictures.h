#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

// Pictures for the tests of what the program shows from outside.

// A PNG of side x side pixels in one colour.
bool writePicture(const QString &path, int side, const QColor &colour);

// A picture bomb: a PNG of a few dozen kilobytes whose header states side x side pixels (one
// bit each, all zero), which Qt would decode whole, at four bytes a pixel for the screen.
bool writePictureBomb(const QString &path, int side = 20000);
