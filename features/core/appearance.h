#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The main window's look beyond the skin: the style sheets of the two panes and the results
// table, the background picture, the texts of the appearance entries and the checks of
// their slots, as rules the window's glue calls.

// What decides a pane's or the table's sheet: S (the skin paints the panes), T (the skin
// paints the table), O (background picture), F (picture behind the whole window), P (the
// user's colours take priority over the skin's) and the skin's panel colour.
struct AppearanceState {
    bool skinStylesPane = false;
    bool skinStylesTable = false;
    bool openBackground = false;
    bool fullScreenBackground = false;
    bool stylePriority = false;
    QString panelColor;
};

// A pane's style sheet, or no change (`change` false): the skin's own rule then applies.
struct PaneStyle {
    bool change = false;
    QString sheet;
};
// The pane rule for either pane, with its text colour (Ztcd / Ztcg) and background (Dbj / Gbj).
PaneStyle paneStyle(const AppearanceState &state, const QString &textColor, const QString &background);
// The results table's sheet, with its background Tbj.
QString tableStyle(const AppearanceState &state, const QString &tableBackground);

// The sheets that the background styles give while the picture fills the whole window
// (O and F): both panes and the table see through.
QString seeThroughPaneStyle(bool stylePriority, const QString &textColor);
QString seeThroughTableStyle();
// The table's sheet set just before the table rule replaces it.
QString opaqueTableStyle();
bool pictureFillsWindow(const AppearanceState &state);

// The background picture, relative to the working directory: "./images/background.jpg", else
// "./images/background.png", else empty; `folder` is where "./" stands.
QString backgroundPicture(const QString &folder = QStringLiteral("."));
// The main window's sheet with the picture, and without one.
QString backgroundPictureSheet(const QString &picture);
QString noBackgroundPictureSheet();
// Only the built-in skins have a background picture and a full-window picture.
QString customSkinPictureNotice();
QString missingPictureNotice();

// Whether a skin has the background picture: the built-in skins only.
bool skinSupportsPicture(const QString &style);

// 打开背景图: a title notice and nothing else (a custom skin, no picture), or the switch
// turned over with what it shows: the picture in the window's sheet and a title bar without
// its gradient, or no picture and the skin's title gradient again.
struct PictureToggle {
    QString notice;
    bool openBackground = false;
    QString windowSheet;
    bool titleGradient = false; // the skin's gradient; else "background:none"
    QString actionText;
};
PictureToggle toggleBackgroundPicture(const QString &style, bool openBackground, const QString &picture);

// 开启背景图全屏: a title notice for a custom skin, else the switch turned over.
struct FullScreenToggle {
    QString notice;
    bool fullScreenBackground = false;
    QString actionText;
};
FullScreenToggle toggleFullScreenBackground(const QString &style, bool fullScreenBackground);

// The picture as the settings have it, after a start or a change of skin: nothing for a custom
// skin; the picture shown when O is on and a picture exists; the full-window entry's text.
struct PictureRestore {
    bool builtIn = false;
    bool showPicture = false;
    QString windowSheet;
    QString fullScreenText;
};
PictureRestore restoredPicture(const QString &style, const AppearanceState &state, const QString &picture);

// The table's sheet after the background styles: see-through while the picture fills the
// window, else the table rule.
QString backgroundTableStyle(const AppearanceState &state, const QString &tableBackground);

// Texts of the appearance entries for the state of their switch.
QString backgroundActionText(bool openBackground);
QString fullScreenActionText(bool fullScreenBackground);
QString priorityActionText(bool stylePriority);
QString highDpiActionText(int supportHighDpiScalingMode);
// The setting SupportHighDpiScalingMode after its entry was chosen: 1 after 0, else 0.
int toggledHighDpiMode(int supportHighDpiScalingMode);

// The priority switch is refused while a text is being typed (typed count above 0); empty
// when allowed.
QString priorityRefusal(int typedCount);

// The colour entries: which setting each stores, whether it needs the priority switch on
// and what follows a change.
enum class ColourFollowUp { ReferencePane, EntryPane, Table, TextColours };
struct ColourEntry {
    QString slot;
    QString *setting = nullptr; // a member of myApp
    bool needsPriority = false;
    ColourFollowUp followUp = ColourFollowUp::TextColours;
};
QList<ColourEntry> colourEntries();
// The refusal of a colour entry that needs the priority switch while it is off; empty when allowed.
QString colourRefusal(const ColourEntry &entry, bool stylePriority);

// The pane font: "微软雅黑" at 26 points unless Font1 holds a font's text.
QString defaultPaneFontFamily();
constexpr int defaultPaneFontPoints = 26;

// 外观重置: the appearance settings back to their reset values (the skin, the rotations and
// the high-DPI choice stay). The caller writes the settings.
void resetAppearanceSettings();

// 界面比例设置: "D:G:T" (full-width colons too) for the stretch factors of the reference
// pane, the entry pane and the results table.
QString stretchPrompt(int reference, int entry, int table);
struct StretchFactors {
    bool ok = false;
    QString error;
    int reference = 0;
    int entry = 0;
    int table = 0;
};
StretchFactors parseStretchFactors(const QString &text);

// The state of the rules now: the settings and the current skin's flags and panel colour.
AppearanceState currentAppearanceState();
