/*
 * Asks for a colour or a font through Qt's modal dialogs, and turns the stored font string back
 * into the font that both panes use.
 */
#include "features/appearancechooser.h"

#include "features/core/appearance.h"

#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>

AppearanceChooser::~AppearanceChooser() = default;

QColor DialogAppearanceChooser::chooseColor(QWidget *parent)
{
    return QColorDialog::getColor(Qt::green, parent, QStringLiteral("颜色"), QColorDialog::DontUseNativeDialog);
}

// *chosen is written only after OK, so a cancelled dialog leaves the caller's font as it was.
bool DialogAppearanceChooser::chooseFont(const QFont &initial, QWidget *parent, QFont *chosen)
{
    bool ok = false;
    const QFont font
        = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("字体"), QFontDialog::DontUseNativeDialog);
    if (ok)
        *chosen = font;
    return ok;
}

QFont paneFont(const QString &font1)
{
    QFont font(defaultPaneFontFamily(), defaultPaneFontPoints);
    if (!font1.isEmpty()) {
        // A damaged setting keeps the default font rather than some arbitrary one.
        QFont stored;
        if (stored.fromString(font1))
            font = stored;
    }
    return font;
}
