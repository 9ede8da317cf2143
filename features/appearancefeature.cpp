/*
 * Turns the appearance settings in myApp into style sheets, fonts and menu texts on the widgets
 * that the context points to. The constructor binds the menu commands, the context's restyling
 * requests and the two colour callbacks that the typing code reads; attach() fills in menu texts
 * at one stage and puts on the whole look at another. A slot that changes a setting first lets a
 * helper or a dialog decide, stops on a refusal or a cancel, then stores the value, writes the
 * settings and restyles what depends on it. The reference page is refreshed where the pane's
 * colour may change, because its characters carry that colour themselves.
 */
#include "features/appearancefeature.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "features/appearancechooser.h"
#include "features/core/appearance.h"
#include "features/core/skinmenu.h"
#include "features/core/skins.h"
#include "features/skinlook.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingmodes.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/typingwindow.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

#include <algorithm>

// A function and not a stored string: applicationDirPath() needs the application object, which
// does not exist yet when statics are initialised.
std::function<QString()> AppearanceFeature::applicationFolder = []() { return QCoreApplication::applicationDirPath(); };

namespace
{
// The title bar's sheet while a picture is shown, in place of the skin's gradient.
const QString noTitleBackground = titleBarSheet(QStringLiteral("background:none"));
} // namespace

AppearanceFeature::AppearanceFeature(MainWindowContext &context)
    : Feature(context)
    , m_chooser(std::make_unique<DialogAppearanceChooser>())
{
    // The skins draw the frame of every window that says it is one of the program's own; the
    // window is not polished yet, so the sheet sees the property from the start.
    context.window()->setProperty("Form", true);

    CommandTable &c = context.commands();
    c.setHandler(Command::ResetAppearance, [this]() { resetAppearanceSlot(); });
    c.setHandler(Command::Font, [this]() { fontSlot(); });
    c.setHandler(Command::BackgroundImage, [this]() { backgroundImageSlot(); });
    c.setHandler(Command::FullScreenBackground, [this]() { fullScreenBackgroundSlot(); });
    c.setHandler(Command::StylePriority, [this]() { stylePrioritySlot(); });
    c.setHandler(Command::HighDpiScaling, [this]() { isSupportHighDpiScalingSlot(); });
    c.setHandler(Command::ReferenceFontColour, [this]() { ztcdSlot(); });
    c.setHandler(Command::EntryFontColour, [this]() { ztcgSlot(); });
    c.setHandler(Command::ReferenceBackground, [this]() { dbjSlot(); });
    c.setHandler(Command::EntryBackground, [this]() { gbjSlot(); });
    c.setHandler(Command::ResultsBackground, [this]() { cbjSlot(); });
    c.setHandler(Command::TypedColour, [this]() { rcSlot(); });
    c.setHandler(Command::WrongColour, [this]() { wcSlot(); });
    c.setHandler(Command::PhraseColourOne, [this]() { bjoneSlot(); });
    c.setHandler(Command::PhraseColourTwo, [this]() { bjtwoSlot(); });
    c.setHandler(Command::CodeHintColour, [this]() { bmcolorSlot(); });
    c.setHandler(Command::StretchFactor, [this]() { stretchFactorSlot(); });

    // Code that holds only the context can ask for a restyle through these signals, without
    // knowing this class.
    connect(&context, &MainWindowContext::entryStyleRequested, this, &AppearanceFeature::applyTextBoxStyle);
    connect(&context, &MainWindowContext::entryFontRequested, this, &AppearanceFeature::applyTextFont);
    connect(&context, &MainWindowContext::colorReloadRequested, this, &AppearanceFeature::colorReload);
    // Read at each call, so a changed setting or picture counts without registering the callback
    // again. An empty string means that the characters get no background of their own.
    context.referencePanelColour = []() {
        // A skin or a full-window picture that paints the pane leaves the characters without.
        if (skinStylesPaneBackground || pictureFillsWindow(currentAppearanceState()))
            return QString();
        return myApp::StylePriorityFlag ? myApp::Dbj : skinPanelColor;
    };
    // No empty case for a picture here: hell mode hides the typed text in this colour, so it needs
    // one even with a picture behind the pane.
    context.entryPanelColour = []() { return myApp::StylePriorityFlag ? myApp::Gbj : skinPanelColor; };
}

AppearanceFeature::~AppearanceFeature() = default;

// Stages other than these two are ignored.
void AppearanceFeature::attach(FeatureStage stage)
{
    if (stage == FeatureStage::Tray) {
        // The two entries whose texts name what they would do.
        setCommandText(Command::StylePriority, priorityActionText(myApp::StylePriorityFlag));
        setCommandText(Command::HighDpiScaling, highDpiActionText(myApp::SupportHighDpiScalingMode));
    } else if (stage == FeatureStage::Appearance) {
        applyAppearance();
    }
}

// Must not be null: chooseColour() and fontSlot() use the chooser without a check. The previous
// one is destroyed here.
void AppearanceFeature::setChooser(std::unique_ptr<AppearanceChooser> chooser)
{
    m_chooser = std::move(chooser);
}

// Collected from the context at each call and not kept, so the context's widgets must be set
// before a skin is applied.
SkinnedParts AppearanceFeature::parts() const
{
    return { context().window(), context().titleBar, context().referencePane, context().entryPane,
        context().resultsTable };
}

// A command can have several actions and each gets the text; with none registered nothing happens.
void AppearanceFeature::setCommandText(Command command, const QString &text) const
{
    for (QAction *action : context().commandActions.values(command))
        action->setText(text);
}

// The values in myApp have already changed when this runs, so a failed write brings a warning but
// the running window keeps the new look.
void AppearanceFeature::writeSettings() const
{
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("外观设置"));
}

// The order matters: applySkinLook() resets the sheets, so the appearance has to go on after it,
// and the page is refreshed last to pick up the resulting pane colour.
void AppearanceFeature::applySkin()
{
    applySkinLook(*qApp, parts(), myApp::Style, applicationFolder());
    applyAppearance();
    context().typing().refreshReferencePage();
}

void AppearanceFeature::applyTitleBarGradient()
{
    context().titleBar->setStyleSheet(titleBarSheet(titleBarGradient(myApp::Style)));
}

void AppearanceFeature::applyAppearance()
{
    applyEntryColours();
    applyTextBoxStyle();
    // With a built-in skin the picture's styles give the table its sheet again at once.
    if (!skinSupportsPicture(myApp::Style))
        applyTableStyle();
    applyFullScreenBackground();
    // After the sheets, since QTextEdit gives its document the widget's font again when a sheet
    // changes that font.
    applyTextFont();
}

// Set on the documents, not on the widgets. An empty or unreadable Font1 yields paneFont()'s
// default, so both panes still get the same font.
void AppearanceFeature::applyTextFont()
{
    const QFont font = paneFont(myApp::Font1);
    context().referencePane->document()->setDefaultFont(font);
    context().entryPane->document()->setDefaultFont(font);
}

void AppearanceFeature::applyTextBoxStyle()
{
    // A change of skin or colours in hell mode must not show what was typed.
    if (TypingModes::hidesEntryText(context().session().typingMode))
        context().typing().hideEntryText();
    else
        applyEntryPaneStyle(context().entryPane);
}

// Styles the reference pane in spite of the name; the entry pane belongs to applyTextBoxStyle().
void AppearanceFeature::applyEntryColours()
{
    applyReferencePaneStyle(context().referencePane);
}

void AppearanceFeature::applyTableStyle()
{
    applyResultsTableStyle(context().resultsTable);
}

// The counterpart of the pane and table steps for when a picture may be behind them: the table's
// sheet is worked out from the picture's state together with Tbj, not by applyTableStyle().
void AppearanceFeature::applyBackgroundStyles()
{
    applyEntryColours();
    applyTextBoxStyle();
    setStyleSheetIfNew(context().resultsTable, backgroundTableStyle(currentAppearanceState(), myApp::Tbj));
}

void AppearanceFeature::applyFullScreenBackground()
{
    // Works from the stored settings and changes none of them, unlike the two toggling slots. A
    // skin that is not built in is left entirely alone.
    const PictureRestore restore = restoredPicture(myApp::Style, currentAppearanceState(), backgroundPicture());
    if (!restore.builtIn)
        return;
    // With no picture to show, the title bar, the window's sheet and the picture entry's text stay
    // as they are; the steps after this block still run.
    if (restore.showPicture) {
        setStyleSheetIfNew(context().titleBar, noTitleBackground);
        setCommandText(Command::BackgroundImage, backgroundActionText(true));
        setPictureSheet(context().window(), restore.windowSheet);
    }
    setCommandText(Command::FullScreenBackground, restore.fullScreenText);
    applyBackgroundStyles();
}

// Touches no setting and writes nothing; only the running window changes.
void AppearanceFeature::showRotationPicture(const QString &fileName)
{
    setPictureSheet(context().window(), backgroundImageSheet(fileName));
    applyBackgroundStyles();
    applyTextFont();
}

void AppearanceFeature::backgroundImageSlot()
{
    const PictureToggle toggle = toggleBackgroundPicture(myApp::Style, myApp::OpenBackground, backgroundPicture());
    // A notice is a refusal, and it comes before anything has been changed.
    if (!toggle.notice.isEmpty()) {
        context().showTitleNotice(toggle.notice, -1);
        return;
    }
    // Stored before the restyling below, because currentAppearanceState() takes no arguments and
    // goes by the settings as they stand.
    myApp::OpenBackground = toggle.openBackground;
    setCommandText(Command::BackgroundImage, toggle.actionText);
    if (toggle.titleGradient)
        applyTitleBarGradient();
    else
        context().titleBar->setStyleSheet(noTitleBackground);
    setPictureSheet(context().window(), toggle.windowSheet);
    applyBackgroundStyles();
    applyTextFont();
    // Whether the characters carry the pane's colour follows the picture.
    context().typing().refreshReferencePage();
    writeSettings();
}

// The window's own sheet is not touched: the switch only changes what the panes, the table and the
// characters paint over the picture.
void AppearanceFeature::fullScreenBackgroundSlot()
{
    const FullScreenToggle toggle = toggleFullScreenBackground(myApp::Style, myApp::FullScreenBackground);
    if (!toggle.notice.isEmpty()) {
        context().showTitleNotice(toggle.notice, -1);
        return;
    }
    myApp::FullScreenBackground = toggle.fullScreenBackground;
    setCommandText(Command::FullScreenBackground, toggle.actionText);
    applyBackgroundStyles();
    applyTextFont();
    context().typing().refreshReferencePage();
    writeSettings();
}

void AppearanceFeature::stylePrioritySlot()
{
    // The answer depends on how much has been typed, since a successful switch ends in
    // resetSlot().
    const QString refusal = priorityRefusal(context().session().progress.typedCount);
    if (!refusal.isEmpty()) {
        showErrorBox(refusal);
        return;
    }
    // With the flag off both panes take skinPanelColor; one use turns it on and Dbj and Gbj take
    // over, the next use goes back.
    myApp::StylePriorityFlag = !myApp::StylePriorityFlag;
    setCommandText(Command::StylePriority, priorityActionText(myApp::StylePriorityFlag));
    writeSettings();
    applySkin();
    context().typing().resetSlot();
}

// Qt settles high-DPI scaling before the application object is created, so only the setting and
// the entry's text change now and the box announces that a restart is needed.
void AppearanceFeature::isSupportHighDpiScalingSlot()
{
    myApp::SupportHighDpiScalingMode = toggledHighDpiMode(myApp::SupportHighDpiScalingMode);
    setCommandText(Command::HighDpiScaling, highDpiActionText(myApp::SupportHighDpiScalingMode));
    writeSettings();
    showInfoBox(QStringLiteral("重启软件生效！"));
}

void AppearanceFeature::chooseColour(const QString &slot)
{
    // Kept in a named list because the iterator found below points into it until the end of the
    // method.
    const QList<ColourEntry> entries = colourEntries();
    const auto entry
        = std::find_if(entries.cbegin(), entries.cend(), [&slot](const ColourEntry &e) { return e.slot == slot; });
    // The slot name has to match an entry exactly; an unknown one is a programming error, and
    // entry is dereferenced from here on.
    Q_ASSERT(entry != entries.cend());
    const QString refusal = colourRefusal(*entry, myApp::StylePriorityFlag);
    if (!refusal.isEmpty()) {
        showErrorBox(refusal);
        return;
    }
    const QColor colour = m_chooser->chooseColor(context().window());
    // Cancelling keeps the old setting. A chosen colour is stored as "#rrggbb", so the dialog's
    // starting green becomes "#00ff00".
    if (!colour.isValid())
        return;
    *entry->setting = colour.name();
    writeSettings();
    // Restyles only the part that shows the changed colour. The setting is already stored, so the
    // apply methods find the new value there.
    switch (entry->followUp) {
    case ColourFollowUp::ReferencePane:
        applyEntryColours();
        applyTextFont();
        // The characters carry the pane's colour too.
        context().typing().refreshReferencePage();
        break;
    case ColourFollowUp::EntryPane:
        applyTextBoxStyle();
        applyTextFont();
        break;
    case ColourFollowUp::Table:
        applyTableStyle();
        break;
    case ColourFollowUp::TextColours:
        colorReload();
        break;
    }
}

// This slot and the nine after it only pass their own name as the key into colourEntries(), so
// renaming one means changing the key there as well.
void AppearanceFeature::ztcdSlot()
{
    chooseColour(QStringLiteral("ztcdSlot"));
}

void AppearanceFeature::ztcgSlot()
{
    chooseColour(QStringLiteral("ztcgSlot"));
}

void AppearanceFeature::dbjSlot()
{
    chooseColour(QStringLiteral("dbjSlot"));
}

void AppearanceFeature::gbjSlot()
{
    chooseColour(QStringLiteral("gbjSlot"));
}

void AppearanceFeature::cbjSlot()
{
    chooseColour(QStringLiteral("cbjSlot"));
}

void AppearanceFeature::rcSlot()
{
    chooseColour(QStringLiteral("rcSlot"));
}

void AppearanceFeature::wcSlot()
{
    chooseColour(QStringLiteral("wcSlot"));
}

void AppearanceFeature::bjoneSlot()
{
    chooseColour(QStringLiteral("bjoneSlot"));
}

void AppearanceFeature::bjtwoSlot()
{
    chooseColour(QStringLiteral("bjtwoSlot"));
}

void AppearanceFeature::bmcolorSlot()
{
    chooseColour(QStringLiteral("bmcolorSlot"));
}

// The phrases are redone in every mode, while richSlot() is left out in FreeMode.
void AppearanceFeature::colorReload()
{
    context().typing().taggedPhrase();
    if (context().session().typingMode != FreeMode)
        context().typing().richSlot();
}

void AppearanceFeature::fontSlot()
{
    QFont font;
    if (!m_chooser->chooseFont(context().referencePane->font(), context().window(), &font))
        return;
    context().referencePane->document()->setDefaultFont(font);
    context().entryPane->document()->setDefaultFont(font);
    // toString() writes the form that paneFont() reads back with fromString(). Without storing it,
    // the next applyTextFont() would bring the old font back.
    myApp::Font1 = font.toString();
    writeSettings();
}

void AppearanceFeature::resetAppearanceSlot()
{
    resetAppearanceSettings();
    writeSettings();
    // The texts are set here because applySkin() does not cover them: it never sets the priority
    // entry's text, and sets the two picture entries' only for a built-in skin, the first of them
    // only while a picture shows.
    setCommandText(Command::BackgroundImage, backgroundActionText(false));
    setCommandText(Command::FullScreenBackground, fullScreenActionText(false));
    setCommandText(Command::StylePriority, priorityActionText(false));
    applySkin();
    colorReload();
}

void AppearanceFeature::stretchFactorSlot()
{
    bool ok = false;
    const QString text = askText(stretchPrompt(myApp::Dheight, myApp::Gheight, myApp::Theight), &ok);
    if (!ok)
        return;
    // All or nothing: unless the whole answer parses, the error is shown and the three old factors
    // stay.
    const StretchFactors factors = parseStretchFactors(text);
    if (!factors.ok) {
        showErrorBox(factors.error);
        return;
    }
    myApp::Dheight = factors.reference;
    myApp::Gheight = factors.entry;
    myApp::Theight = factors.table;
    writeSettings();
}
