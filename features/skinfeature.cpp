/*
 * Runs the skin menu, the random skin and the timed rotation from the switches kept in myApp.
 * Attaching goes in stages: the timer is created at Timers, the display names at Menus, and the
 * pool of skins with the menu at Tray. A click is turned back into a command by the text of its
 * entry, and a timer tick asks rotationTick what to show. New skins and pictures go to
 * AppearanceFeature. Accepted clicks also write the settings; ticks do not.
 */
#include "features/skinfeature.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "features/appearancefeature.h"
#include "features/core/skinmenu.h"
#include "features/core/skins.h"
#include "mainwindow/context.h"

#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QMenu>

// The clock is read at each call, not when this static is set up, so every choice draws from a
// newly seeded source.
std::function<RandomDraw()> SkinFeature::randomSource = []() { return skinRandomSource(QTime::currentTime()); };

namespace
{

SkinSwitches currentSwitches()
{
    // A snapshot: the rules work on this copy, and a change reaches the program through
    // changeSwitch, which copies the flags back.
    SkinSwitches switches;
    switches.randomSkin = myApp::RandomChangeSkinFlag;
    switches.skinRotation = myApp::SkinRotationFlag;
    switches.imageRotation = myApp::ImageRotationFlag;
    switches.openBackground = myApp::OpenBackground;
    return switches;
}

} // namespace

SkinFeature::SkinFeature(MainWindowContext &context, AppearanceFeature &appearance)
    : Feature(context)
    , m_appearance(appearance)
{
}

void SkinFeature::attach(FeatureStage stage)
{
    switch (stage) {
    case FeatureStage::Timers:
        createWindowTimers();
        break;
    case FeatureStage::Menus:
        buildSkinNameMap();
        break;
    case FeatureStage::Tray:
        // The menus have made the skin menu by now.
        buildSkinMenu();
        break;
    default:
        break;
    }
}

void SkinFeature::writeSettings() const
{
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("皮肤设置"));
}

void SkinFeature::createWindowTimers()
{
    // Created even with no rotation on, because startImageRotation and stopImageRotation use the
    // pointer without a null check.
    imageRotationTimer = new QTimer(this);
    // A timer with no rotation on would only wake the program for nothing.
    if (rotationTimerRuns(currentSwitches()))
        startImageRotation();
}

void SkinFeature::startImageRotation()
{
    // Starting twice must not connect twice. With one connection in place, a second start first
    // drops it and then makes one again; two connections would run authChangeStyleSlot twice per
    // timeout.
    stopImageRotation();
    connect(imageRotationTimer, &QTimer::timeout, this, &SkinFeature::authChangeStyleSlot);
    imageRotationTimer->start(rotationIntervalMs(myApp::SkinRotationTime));
}

void SkinFeature::stopImageRotation()
{
    // The connection exists just while the timer is active, so an idle timer has nothing to
    // disconnect.
    if (!imageRotationTimer->isActive())
        return;
    imageRotationTimer->stop();
    disconnect(imageRotationTimer, &QTimer::timeout, this, &SkinFeature::authChangeStyleSlot);
}

void SkinFeature::uncheckSkinActions()
{
    // The group is null until buildSkinMenu has run with a menu.
    if (!skinActionGroup)
        return;
    // An exclusive group lets the program uncheck its entry; only a click checks one again.
    for (QAction *action : skinActionGroup->actions())
        action->setChecked(false);
}

void SkinFeature::buildSkinNameMap()
{
    skinDisplayNames = ::skinDisplayNames();
}

void SkinFeature::buildSkinMenu()
{
    const QString folder = AppearanceFeature::applicationFolder();
    const QStringList custom = listCustomSkinNames(folder);
    // Filled before the check for a menu below, since the rotation ticks draw from this pool
    // whether or not the window has a skin menu.
    availableSkinNames = availableSkins(allSkinNames, custom);
    if (myApp::RandomChangeSkinFlag) {
        const QString next = pickRandomEntry(availableSkinNames, randomSource());
        // With nothing to pick, the earlier RandomSkinStyle stays and no settings are written.
        if (!next.isEmpty()) {
            myApp::RandomSkinStyle = next;
            writeSettings();
        }
    }
    if (myApp::ImageRotationFlag)
        listBackgroundImages(folder);

    QMenu *menu = context().skinMenu;
    if (!menu)
        return;
    // Clearing deletes the old actions the menu owns; the group that held them is then replaced.
    // On the first build the group is null, and deleting null does nothing.
    menu->clear();
    delete skinActionGroup;
    skinActionGroup = new QActionGroup(menu);
    skinActionGroup->setExclusive(true);
    const QList<SkinMenuEntry> entries
        = skinMenuEntries(skinDisplayNames, menuSkinNames, allSkinNames, custom, myApp::Style, currentSwitches());
    for (const SkinMenuEntry &entry : entries) {
        if (entry.kind == SkinMenuEntry::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(entry.text);
        // Skins are checkable and share the exclusive group. The switch entries stay outside it
        // and show their state through their text.
        if (entry.kind == SkinMenuEntry::Skin) {
            action->setCheckable(true);
            action->setChecked(entry.checked);
            skinActionGroup->addAction(action);
        }
    }
    // The menu outlives a rebuild, so a plain connect would add a second connection and one click
    // would flip a switch twice.
    connect(menu, &QMenu::triggered, this, &SkinFeature::skinActionClick, Qt::UniqueConnection);
}

// Refuses with an error box or takes the new switches over. Writing the settings is left to the
// caller, which does it after a true result.
bool SkinFeature::changeSwitch(QAction *action, SwitchChange (*toggle)(const SkinSwitches &))
{
    const SwitchChange change = toggle(currentSwitches());
    if (!change.changed) {
        showErrorBox(change.error);
        return false;
    }
    // The three flags are copied whichever toggle ran, so a toggle that alters more than its own
    // switch is carried over whole. OpenBackground is not changed from here.
    myApp::RandomChangeSkinFlag = change.after.randomSkin;
    myApp::SkinRotationFlag = change.after.skinRotation;
    myApp::ImageRotationFlag = change.after.imageRotation;
    // The next click is recognised by this text, so it must be one that skinCommandOf maps to the
    // same command.
    action->setText(change.text);
    return true;
}

void SkinFeature::skinActionClick(QAction *action)
{
    switch (skinCommandOf(action->text())) {
    case SkinCommand::RandomSkin:
        if (changeSwitch(action, toggleRandomSkin))
            writeSettings();
        break;
    case SkinCommand::SkinRotation:
        if (!changeSwitch(action, toggleSkinRotation))
            break;
        writeSettings();
        myApp::SkinRotationFlag ? startImageRotation() : stopImageRotation();
        break;
    case SkinCommand::ImageRotation:
        if (!changeSwitch(action, toggleImageRotation))
            break;
        // The pictures are listed before the timer may start, so the first tick already works on
        // the current folder.
        listBackgroundImages(AppearanceFeature::applicationFolder());
        writeSettings();
        myApp::ImageRotationFlag ? startImageRotation() : stopImageRotation();
        break;
    case SkinCommand::RotationTime: {
        bool ok = false;
        const QString text = askText(rotationTimePrompt(myApp::SkinRotationTime), &ok);
        // A cancelled prompt leaves the interval as it was and shows no error.
        if (!ok)
            break;
        const RotationTimeChange change = parseRotationTime(text);
        if (!change.accepted) {
            showErrorBox(change.error);
            break;
        }
        // A running timer keeps its interval until the rotation starts again.
        myApp::SkinRotationTime = change.seconds;
        writeSettings();
        break;
    }
    case SkinCommand::ChooseSkin:
        // The entry shows a display name, which is mapped back to the skin name. Style is set
        // before applySkin, which takes no name.
        myApp::Style = skinNameForText(action->text(), skinDisplayNames);
        writeSettings();
        m_appearance.applySkin();
        break;
    }
}

void SkinFeature::authChangeStyleSlot()
{
    // Switches and pools are read at each tick, so a change made between two ticks counts at the
    // next one.
    const RotationTick tick = rotationTick(currentSwitches(), availableSkinNames, backgroundImages, randomSource());
    switch (tick.kind) {
    case RotationTick::Skin:
        // The tick itself writes nothing.
        myApp::Style = tick.name;
        m_appearance.applySkin();
        uncheckSkinActions();
        break;
    case RotationTick::Picture:
        m_appearance.showRotationPicture(tick.name);
        break;
    case RotationTick::Nothing:
        break;
    }
}
