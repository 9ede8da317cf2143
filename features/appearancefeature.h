#pragma once

#include "mainwindow/core/commandtable.h"
#include "mainwindow/feature.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class AppearanceChooser;
struct ColourEntry;
struct SkinnedParts;

// The main window's look: the skin applied to the running window, the panes' font and colours,
// the results table, the background picture and the entries of 功能 → 外观. The pane colours
// that the typing code paints with (the reference characters' background, the colour that
// hides the entry text in hell mode) come from here as well.
class AppearanceFeature : public Feature
{
    Q_OBJECT

public:
    explicit AppearanceFeature(MainWindowContext &context);
    ~AppearanceFeature() override;
    void attach(FeatureStage stage) override;

    // The program's folder, which holds the custom skins ("skin/") and the pictures of the
    // rotation ("images/"). Tests point it at a folder of their own.
    static std::function<QString()> applicationFolder;

    // The colour and font dialogs; tests put in a chooser that answers at once.
    void setChooser(std::unique_ptr<AppearanceChooser> chooser);

    // myApp::Style on the running window: the title bar, the window's picture and the panes'
    // and the table's sheets reset, the skin's sheet (an unreadable one leaves the previous),
    // then the appearance and the page in the new colours.
    void applySkin();
    // The title bar's gradient of the current skin (base skins only).
    void applyTitleBarGradient();

    // The appearance in its order: reference pane, entry pane, table, picture, font.
    void applyAppearance();
    void applyTextFont();
    // The entry pane's rule; in a mode that hides the typed text, the hiding in the current colour.
    void applyTextBoxStyle();
    void applyEntryColours();
    void applyTableStyle();
    void applyBackgroundStyles();
    // The picture as the settings have it (built-in skins only) and the full-window entry's text.
    void applyFullScreenBackground();
    // A picture of the rotation behind the window, from the "images" folder.
    void showRotationPicture(const QString &fileName);

public slots:
    void resetAppearanceSlot();
    void fontSlot();
    void backgroundImageSlot();
    void fullScreenBackgroundSlot();
    void stylePrioritySlot();
    void isSupportHighDpiScalingSlot();
    void ztcdSlot();
    void ztcgSlot();
    void dbjSlot();
    void gbjSlot();
    void cbjSlot();
    void rcSlot();
    void wcSlot();
    void bjoneSlot();
    void bjtwoSlot();
    void bmcolorSlot();
    void stretchFactorSlot();
    void colorReload();

private:
    SkinnedParts parts() const;
    // The colour entry of a slot: refused while its switch is off, else the dialog, the setting
    // and what follows it.
    void chooseColour(const QString &slot);
    void setCommandText(Command command, const QString &text) const;
    void writeSettings() const;

    std::unique_ptr<AppearanceChooser> m_chooser;
};
