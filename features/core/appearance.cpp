#include "features/core/appearance.h"

#include "app/core/myapp.h"
#include "features/core/skins.h"

#include <QtCore/QFileInfo>

namespace
{
const QString clearPane = QStringLiteral("QTextEdit{background-color: rgba(255, 255, 224, 0%);}");
const QString clearPaneWithColour = QStringLiteral("QTextEdit{background-color: rgba(255, 255, 224, 0%);color:%1;}");
} // namespace

AppearanceState currentAppearanceState()
{
    AppearanceState state;
    state.skinStylesPane = skinStylesPaneBackground;
    state.skinStylesTable = skinStylesTableBackground;
    state.openBackground = myApp::OpenBackground;
    state.fullScreenBackground = myApp::FullScreenBackground;
    state.stylePriority = myApp::StylePriorityFlag;
    state.panelColor = skinPanelColor;
    return state;
}

bool pictureFillsWindow(const AppearanceState &state)
{
    return state.openBackground && state.fullScreenBackground;
}

PaneStyle paneStyle(const AppearanceState &state, const QString &textColor, const QString &background)
{
    PaneStyle style;
    if (pictureFillsWindow(state)) {
        style.change = true;
        style.sheet = seeThroughPaneStyle(state.stylePriority, textColor);
    } else if (state.skinStylesPane) {
        // The skin's pane rule stays; only the user's text colour goes over it.
        style.change = state.stylePriority;
        if (style.change)
            style.sheet = QStringLiteral("QTextEdit{color:%1;}").arg(textColor);
    } else {
        style.change = true;
        style.sheet = state.stylePriority
            ? QStringLiteral("QTextEdit{background-color:%1;color:%2;}").arg(background, textColor)
            : QStringLiteral("QTextEdit{background-color:%1;}").arg(state.panelColor);
    }
    return style;
}

QString tableStyle(const AppearanceState &state, const QString &tableBackground)
{
    if (state.skinStylesTable)
        return seeThroughTableStyle();
    return QStringLiteral("QTableView{background-color:%1}")
        .arg(state.stylePriority ? tableBackground : state.panelColor);
}

QString seeThroughPaneStyle(bool stylePriority, const QString &textColor)
{
    return stylePriority ? clearPaneWithColour.arg(textColor) : clearPane;
}

QString seeThroughTableStyle()
{
    return QStringLiteral("QTableView{background-color: rgba(255, 255, 224, 0%);}");
}

QString opaqueTableStyle()
{
    return QStringLiteral("QTableView{background-color: rgba(255, 255, 224, 100%);}");
}

QString backgroundPicture(const QString &folder)
{
    for (const char *name : { "background.jpg", "background.png" }) {
        const QString relative = QStringLiteral("./images/") + QLatin1String(name);
        if (QFileInfo(folder + QLatin1Char('/') + relative).isFile())
            return relative;
    }
    return QString();
}

QString backgroundPictureSheet(const QString &picture)
{
    return QStringLiteral("#frmMain{background-image:url(") + picture + QStringLiteral(")}");
}

QString noBackgroundPictureSheet()
{
    return QStringLiteral("#frmMain{background-image:none}");
}

QString customSkinPictureNotice()
{
    return QStringLiteral("该功能仅自带皮肤支持，自定义皮肤请通过编辑皮肤源文件方式实现");
}

QString missingPictureNotice()
{
    return QStringLiteral("将背景图片命名为background.jpg放置于跟打器同目录images文件夹下");
}

bool skinSupportsPicture(const QString &style)
{
    return allSkinNames.contains(style, Qt::CaseSensitive);
}

PictureToggle toggleBackgroundPicture(const QString &style, bool openBackground, const QString &picture)
{
    PictureToggle toggle;
    toggle.openBackground = openBackground;
    if (!skinSupportsPicture(style)) {
        toggle.notice = customSkinPictureNotice();
        return toggle;
    }
    if (picture.isEmpty()) {
        toggle.notice = missingPictureNotice();
        return toggle;
    }
    toggle.openBackground = !openBackground;
    toggle.windowSheet = toggle.openBackground ? backgroundPictureSheet(picture) : noBackgroundPictureSheet();
    toggle.titleGradient = !toggle.openBackground;
    toggle.actionText = backgroundActionText(toggle.openBackground);
    return toggle;
}

FullScreenToggle toggleFullScreenBackground(const QString &style, bool fullScreenBackground)
{
    FullScreenToggle toggle;
    toggle.fullScreenBackground = fullScreenBackground;
    if (!skinSupportsPicture(style)) {
        toggle.notice = customSkinPictureNotice();
        return toggle;
    }
    toggle.fullScreenBackground = !fullScreenBackground;
    toggle.actionText = fullScreenActionText(toggle.fullScreenBackground);
    return toggle;
}

PictureRestore restoredPicture(const QString &style, const AppearanceState &state, const QString &picture)
{
    PictureRestore restore;
    restore.builtIn = skinSupportsPicture(style);
    if (!restore.builtIn)
        return restore;
    restore.showPicture = state.openBackground && !picture.isEmpty();
    if (restore.showPicture)
        restore.windowSheet = backgroundPictureSheet(picture);
    restore.fullScreenText = fullScreenActionText(state.fullScreenBackground);
    return restore;
}

QString backgroundTableStyle(const AppearanceState &state, const QString &tableBackground)
{
    return pictureFillsWindow(state) ? seeThroughTableStyle() : tableStyle(state, tableBackground);
}

QString backgroundActionText(bool openBackground)
{
    return openBackground ? QStringLiteral("关闭背景图") : QStringLiteral("打开背景图");
}

QString fullScreenActionText(bool fullScreenBackground)
{
    return fullScreenBackground ? QStringLiteral("关闭背景图全屏") : QStringLiteral("开启背景图全屏");
}

QString priorityActionText(bool stylePriority)
{
    return stylePriority ? QStringLiteral("开启系统优先") : QStringLiteral("开启自定义优先");
}

QString highDpiActionText(int supportHighDpiScalingMode)
{
    return supportHighDpiScalingMode == 0 ? QStringLiteral("关闭高分屏优化") : QStringLiteral("开启高分屏优化");
}

int toggledHighDpiMode(int supportHighDpiScalingMode)
{
    return supportHighDpiScalingMode == 0 ? 1 : 0;
}

QString priorityRefusal(int typedCount)
{
    return typedCount > 0 ? QStringLiteral("跟打过程中无法操作该功能！") : QString();
}

QList<ColourEntry> colourEntries()
{
    using F = ColourFollowUp;
    return {
        { QStringLiteral("ztcdSlot"), &myApp::Ztcd, true, F::ReferencePane },
        { QStringLiteral("ztcgSlot"), &myApp::Ztcg, true, F::EntryPane },
        { QStringLiteral("dbjSlot"), &myApp::Dbj, true, F::ReferencePane },
        { QStringLiteral("gbjSlot"), &myApp::Gbj, true, F::EntryPane },
        { QStringLiteral("cbjSlot"), &myApp::Tbj, true, F::Table },
        { QStringLiteral("rcSlot"), &myApp::Rc, false, F::TextColours },
        { QStringLiteral("wcSlot"), &myApp::Wc, false, F::TextColours },
        { QStringLiteral("bjoneSlot"), &myApp::Bjone, false, F::TextColours },
        { QStringLiteral("bjtwoSlot"), &myApp::Bjtwo, false, F::TextColours },
        { QStringLiteral("bmcolorSlot"), &myApp::Bmcolor, false, F::TextColours },
    };
}

QString colourRefusal(const ColourEntry &entry, bool stylePriority)
{
    return entry.needsPriority && !stylePriority ? QStringLiteral("请先开启自定义优先！") : QString();
}

QString defaultPaneFontFamily()
{
    return QStringLiteral("微软雅黑");
}

void resetAppearanceSettings()
{
    myApp::Font1.clear();
    myApp::Ztcd = myApp::Ztcg = QStringLiteral("#000000");
    myApp::Dbj = myApp::Gbj = myApp::Tbj = QStringLiteral("#f4f7fc");
    myApp::Rc = QStringLiteral("#ccc");
    myApp::Wc = QStringLiteral("#FF3030");
    myApp::Bjone = QStringLiteral("#0000ff");
    myApp::Bjtwo = QStringLiteral("#FFC125");
    myApp::Bmcolor = QStringLiteral("#FF3030");
    myApp::OpenBackground = false;
    myApp::Dheight = 6;
    myApp::Gheight = 2;
    myApp::Theight = 2;
    myApp::FullScreenBackground = false;
    myApp::StylePriorityFlag = false;
}

QString stretchPrompt(int reference, int entry, int table)
{
    return QStringLiteral("比例格式：") + QString::number(reference) + QLatin1Char(':') + QString::number(entry)
        + QLatin1Char(':') + QString::number(table) + QStringLiteral("，重启软件生效");
}

StretchFactors parseStretchFactors(const QString &text)
{
    StretchFactors factors;
    QString plain = text;
    plain.replace(QStringLiteral("："), QStringLiteral(":"));
    const QStringList parts = plain.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 3) {
        factors.error = QStringLiteral("比例格式不正确！");
        return factors;
    }
    int values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = parts.at(i).toInt();
        if (values[i] <= 0) {
            factors.error = QStringLiteral("比例必须为正整数！");
            return factors;
        }
    }
    factors.ok = true;
    factors.reference = values[0];
    factors.entry = values[1];
    factors.table = values[2];
    return factors;
}
