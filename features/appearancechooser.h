#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <functional>

class QWidget;

// The colour and font dialogs of the appearance entries. The window asks its chooser, so tests
// put in one that answers at once.
class AppearanceChooser
{
public:
    virtual ~AppearanceChooser();
    // A colour, or an invalid colour when the dialog was cancelled.
    virtual QColor chooseColor(QWidget *parent) = 0;
    // A font and true, or false when the dialog was cancelled.
    virtual bool chooseFont(const QFont &initial, QWidget *parent, QFont *chosen) = 0;
};

// Qt's own dialogs, not the desktop's (whose look the skins cannot reach), titled "颜色" and
// "字体"; the colour starts at pure green.
class DialogAppearanceChooser : public AppearanceChooser
{
public:
    QColor chooseColor(QWidget *parent) override;
    bool chooseFont(const QFont &initial, QWidget *parent, QFont *chosen) override;
};

// The font of the two panes: Font1 when it holds a font, else "微软雅黑" at 26 points.
QFont paneFont(const QString &font1);
