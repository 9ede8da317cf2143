#pragma once

#include "mainwindow/core/typingmodes.h"
#include "mainwindow/feature.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>

class AppearanceFeature;
class QAction;
class QActionGroup;
class QTimer;
struct SkinSwitches;
struct SwitchChange;

// The skin menu (功能 → 皮肤), the random skin of the next start and the rotation of skins or
// background pictures. A skin goes onto the window through the appearance.
class SkinFeature : public Feature
{
    Q_OBJECT

public:
    SkinFeature(MainWindowContext &context, AppearanceFeature &appearance);
    void attach(FeatureStage stage) override;

    // The random source of one choice of skin or picture, seeded from the time of day. Tests
    // replace it so that a choice repeats exactly.
    static std::function<RandomDraw()> randomSource;

    // The rotation timer, started only while a rotation is on.
    void createWindowTimers();
    void startImageRotation();
    void stopImageRotation();
    // No skin entry checked: after a rotation tick the skin is none the user chose.
    void uncheckSkinActions();
    void buildSkinNameMap();
    // The pool of skins with the custom ones, the random skin of the next start, the pictures
    // of the rotation, and the entries of the skin menu when the window has one (replacing
    // what it held).
    void buildSkinMenu();

    // Skin name -> display name of the built-in skins, ordered by skin name.
    QMap<QString, QString> skinDisplayNames;
    QTimer *imageRotationTimer = nullptr; // child of the feature
    QActionGroup *skinActionGroup = nullptr; // the skin entries; child of the skin menu

public slots:
    void skinActionClick(QAction *action);
    void authChangeStyleSlot();

private:
    // A toggle of the menu: refused with its error box, or the switches taken over, the entry's
    // text, the settings written.
    bool changeSwitch(QAction *action, SwitchChange (*toggle)(const SkinSwitches &));
    void writeSettings() const;

    AppearanceFeature &m_appearance;
};
