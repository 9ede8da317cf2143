// The program's composition: which features the main window has, in the order their stages
// run. Every feature's header is included here and nowhere in the main window.
#include "mainwindow/featureset.h"

#include "features/appearancefeature.h"
#include "features/bosskey.h"
#include "features/frame.h"
#include "features/mediafeature.h"
#include "features/menus.h"
#include "features/shortcuts.h"
#include "features/skinfeature.h"
#include "features/chatwindowfeature.h"
#include "features/titlenotice.h"
#include "features/tray.h"
#include "features/updatefeature.h"
#include "mainwindow/chartfeature.h"
#include "online/cloudtextfeature.h"
#include "online/competitionfeature.h"
#include "online/gamemapfeature.h"
#include "online/onlinefeature.h"
#include "online/sectchallengefeature.h"
#include "online/uploadfeature.h"
#include "online/webpagefeature.h"
#include "practice/bmcx.h"
#include "practice/cftj.h"
#include "practice/toolwindowfeature.h"
#include "practice/zigen.h"
#include "settings/settingsfeature.h"
#include "sending/sendingfeature.h"

// Creates one object per entry for the given context and returns them in a list whose order
// matters, so a new feature belongs where its stages should run and not simply at the end.
QList<Feature *> attachFeatures(MainWindowContext &context)
{
    // These two are created ahead of the list because other entries need them: SkinFeature is
    // given the appearance feature, and SectChallengeFeature the result of competitions(). Their
    // constructors therefore run before that of TitleNoticeFeature, although they stand second and
    // thirteenth in the list.
    auto *appearance = new AppearanceFeature(context);
    auto *competitions = new CompetitionFeature(context);
    // A braced list is evaluated from left to right, so the remaining constructors run in the
    // order written. ToolWindowFeature appears three times, each with its own command and a
    // function that makes a new window whenever it is called; no tool window is created here.
    return {
        new TitleNoticeFeature(context),
        appearance,
        new SkinFeature(context, *appearance),
        new BossKeyFeature(context),
        new ChartFeature(context),
        new MenuFeature(context),
        new ShortcutFeature(context),
        new FrameFeature(context),
        new TrayFeature(context),
        new SettingsFeature(context),
        new OnlineFeature(context),
        new UploadFeature(context),
        competitions,
        new SectChallengeFeature(context, competitions->competitions()),
        new GameMapFeature(context),
        new CloudTextFeature(context),
        new WebPageFeature(context),
        new ChatWindowFeature(context),
        new SendingFeature(context),
        new ToolWindowFeature(context, Command::CodeLookup, []() { return new bmcx; }),
        new ToolWindowFeature(context, Command::CharacterSplit, []() { return new cftj; }),
        new ToolWindowFeature(context, Command::RadicalPractice, []() { return new zigen; }),
        new MediaFeature(context),
        new UpdateFeature(context),
    };
}
