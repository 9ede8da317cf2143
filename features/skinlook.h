#pragma once

#include <QtCore/QString>

class QAbstractItemView;
class QApplication;
class QTextEdit;
class QWidget;

// The parts of the main window that a skin and the appearance settings style beyond the
// application's sheet.
struct SkinnedParts {
    QWidget *window = nullptr; // carries the background picture in its own sheet
    QWidget *titleBar = nullptr; // widget_title
    QTextEdit *referencePane = nullptr;
    QTextEdit *entryPane = nullptr;
    QAbstractItemView *table = nullptr;
};

// Applying a skin up to the appearance: the title bar's gradient, no background picture, the
// panes' and the table's own sheets cleared, then the skin's sheet (applySkinSheet). False when
// the sheet could not be read: the application keeps its sheet; the parts are reset all the same.
bool applySkinLook(QApplication &app, const SkinnedParts &parts, const QString &style, const QString &appDir);

// Gives a widget a style sheet unless it has that one already: setting a sheet styles the
// widget and everything under it anew, even when nothing changed.
void setStyleSheetIfNew(QWidget *widget, const QString &sheet);
// The same for the window's sheet of the background picture, whose picture is checked before
// Qt decodes it (left out, with a line in the log, when it may not be shown).
void setPictureSheet(QWidget *window, const QString &sheet);

// The pane rule on the reference pane (Ztcd, Dbj) and on the entry pane (Ztcg, Gbj), and the
// table rule (Tbj), from the settings and the current skin; a pane whose rule says "unchanged"
// keeps its sheet.
void applyReferencePaneStyle(QTextEdit *pane);
void applyEntryPaneStyle(QTextEdit *pane);
void applyResultsTableStyle(QAbstractItemView *table);

// The background styles: both pane rules and the table rule, with the table see-through while
// the picture fills the whole window.
void applyBackgroundStyles(const SkinnedParts &parts);
