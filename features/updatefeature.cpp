/*
 * Offers the program update and the help entries as command handlers. The feature is itself the
 * host of its ProgramUpdater: the updater decides what to do and calls back through the private
 * overrides at the end for notices, questions and closing the window. Texts, paths and the
 * first-start test come from ProgramUpdate, while the online state is read from the context when
 * needed.
 */
#include "features/updatefeature.h"

#include "app/core/deployconfig.h"
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "app/dialogs.h"
#include "app/frmmessagebox2.h"
#include "features/core/deployedaddress.h"
#include "mainwindow/context.h"
#include "online/core/onlinestate.h"
#include "online/core/webservice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

UpdateFeature::UpdateFeature(MainWindowContext &context)
    : Feature(context)
    , today(&QDate::currentDate)
    , m_updater(*this)
{
    // A callback, not a stored reference, so the updater gets the state the context holds at the
    // time it asks.
    m_updater.onlineState = [this]() -> const OnlineState & { return onlineState(); };
    CommandTable &c = context.commands();
    c.setHandler(Command::Update, [this]() { updateSlot(); });
    c.setHandler(Command::SendShortcut, [this]() { sendLnkSlot(); });
    c.setHandler(Command::DownloadAddress, [this]() { xzSlot(); });
    c.setHandler(Command::About, [this]() { aboutSlot(); });
    c.setHandler(Command::Tutorial, [this]() { tutorialSlot(); });
    connect(&context, &MainWindowContext::updateNoticeRequested, this, &UpdateFeature::showUpdateNotice);
}

UpdateFeature::~UpdateFeature() = default;

void UpdateFeature::attach(FeatureStage stage)
{
    // The end of the window's layout: the first start of the version that was downloaded.
    if (stage != FeatureStage::Frame
        || !ProgramUpdate::firstStartAfterUpdate(myApp::LastUpdateVerion, programVersion()))
        return;
    // The mark is cleared and saved before the shortcut is made, so a failure there does not bring
    // it back; the user can still send the shortcut by its command.
    myApp::LastUpdateVerion.clear();
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
    sendLnkSlot();
}

const OnlineState &UpdateFeature::onlineState() const
{
    return stateOrStartValues(context().onlineState);
}

void UpdateFeature::showUpdateNotice()
{
    const OnlineState &state = onlineState();
    const QString notice = ProgramUpdate::updateNotice(
        programVersion(), state.newVersion, WebService::siteRoot(), state.latestVersionTitle);
    // An empty notice means there is nothing to tell. With -1 the notice stays in the title until
    // another text replaces it.
    if (!notice.isEmpty())
        showTitleNotice(notice, -1);
}

void UpdateFeature::updateSlot()
{
    m_updater.updateSlot();
}

bool UpdateFeature::sendLnkSlot()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString link = ProgramUpdate::shortcutPath(desktop);
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir()) {
        showTitleNotice(QStringLiteral("发送快捷方式失败：找不到桌面文件夹！"), -1);
        return false;
    }
    const QFileInfo existing(link);
    // exists() follows a link and is false when its target is gone, so isSymLink() is needed to
    // find a dangling shortcut. The old one has to go first because QFile::link does not
    // overwrite; if it cannot be removed, the link call fails and the user is told.
    if (existing.exists() || existing.isSymLink())
        QFile::remove(link);
    if (!QFile::link(QCoreApplication::applicationFilePath(), link)) {
        showTitleNotice(QStringLiteral("发送快捷方式失败：无法在桌面创建快捷方式！"), -1);
        return false;
    }
    return true;
}

void UpdateFeature::xzSlot()
{
    frmMessageBox2 box;
    box.setContent(ProgramUpdate::downloadAddressText(WebService::siteRoot(), today()), 2);
    box.exec();
}

void UpdateFeature::aboutSlot()
{
    frmMessageBox2 box;
    box.setContent(ProgramUpdate::aboutText(appTitle()), 3, Qt::PlainText);
    box.exec();
}

void UpdateFeature::tutorialSlot()
{
    const QString address = deployedAddress("TutorialUrl", DeployConfig::mediaDeployment().tutorialUrl);
    // Without a configured address the user gets a notice and no browser is opened.
    if (address.isEmpty()) {
        showTitleNotice(QStringLiteral("使用教程的地址未配置！"), -1);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

void UpdateFeature::showTitleNotice(const QString &markup, int ms)
{
    context().showTitleNotice(markup, ms);
}

// The call inside needs its leading colons: the bare name would find this member, which hides the
// global function. Plain text makes markup in a message show as typed.
void UpdateFeature::showErrorBox(const QString &text)
{
    ::showErrorBox(text, Qt::PlainText);
}

bool UpdateFeature::askQuestion(const QString &text)
{
    // A result of 1 counts as consent; any other result is a no.
    return askQuestionBox(text, Qt::PlainText) == 1;
}

void UpdateFeature::closeAndShowFolder()
{
    context().window()->close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(ProgramUpdate::downloadFolder()));
}
