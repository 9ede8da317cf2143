/*
 * Styles the main window in two layers. applySkinLook resets the parts' own sheets and loads the
 * application's sheet; the pane, table and background functions then lay the user's rules over it.
 * Those read the settings at call time and keep nothing, so they have to run again after a skin or
 * a setting changes.
 */
#include "features/skinlook.h"

#include "app/core/myapp.h"
#include "app/picturefile.h"
#include "features/core/appearance.h"
#include "features/core/skins.h"
#include "features/skinsheet.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace
{
void applyPaneRule(QTextEdit *pane, const QString &textColor, const QString &background)
{
    const PaneStyle style = paneStyle(currentAppearanceState(), textColor, background);
    if (style.change)
        setStyleSheetIfNew(pane, style.sheet);
}
} // namespace

bool applySkinLook(QApplication &app, const SkinnedParts &parts, const QString &style, const QString &appDir)
{
    parts.titleBar->setStyleSheet(titleBarSheet(titleBarGradient(style)));
    parts.window->setStyleSheet(noBackgroundPictureSheet());
    // An empty sheet removes a part's own rules, so rules made for the previous skin cannot cover
    // the new one.
    parts.referencePane->setStyleSheet(QString());
    parts.entryPane->setStyleSheet(QString());
    parts.table->setStyleSheet(QString());
    return applySkinSheet(app, style, appDir);
}

void setStyleSheetIfNew(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void setPictureSheet(QWidget *window, const QString &sheet)
{
    // The comparison is with the sheet after its pictures were checked, so that check runs even
    // when the sheet turns out unchanged.
    setStyleSheetIfNew(window, sheetWithFitPictures(QStringLiteral("Background"), sheet));
}

void applyReferencePaneStyle(QTextEdit *pane)
{
    applyPaneRule(pane, myApp::Ztcd, myApp::Dbj);
}

void applyEntryPaneStyle(QTextEdit *pane)
{
    applyPaneRule(pane, myApp::Ztcg, myApp::Gbj);
}

void applyResultsTableStyle(QAbstractItemView *table)
{
    setStyleSheetIfNew(table, tableStyle(currentAppearanceState(), myApp::Tbj));
}

void applyBackgroundStyles(const SkinnedParts &parts)
{
    applyReferencePaneStyle(parts.referencePane);
    applyEntryPaneStyle(parts.entryPane);
    setStyleSheetIfNew(parts.table, backgroundTableStyle(currentAppearanceState(), myApp::Tbj));
}
