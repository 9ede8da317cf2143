#pragma once

#include <QtCore/QString>

class QWidget;

// What a screenshot test checks before it saves its picture: every visible label's, button's
// and combo box's text (a rich-text label's shown text) has a glyph in its widget's font, so
// nothing shows as empty boxes. The first character without one, as "name: no glyph for U+xxxx",
// or the empty text.
QString missingGlyph(QWidget *window);
