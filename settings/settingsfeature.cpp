#include "settings/settingsfeature.h"

#include "app/core/myapp.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "settings/setting.h"

#include <QtWidgets/QWidget>

namespace
{

// The input-method and keyboard names to the web service; `answered` runs once, on the reply
// or on a failure, whether or not the dialog is still open.
void sendSettingUpdate(const QString &inputMethod, const QString &keyboard, std::function<void()> answered)
{
    EndpointSources sources = EndpointSources::fromStore();
    sources.shuRuFa = inputMethod;
    sources.jpname = keyboard;
    auto *api = new HttpAPI;
    api->updateSetting(
        [api, answered](bool, QList<ApiResult>) {
            // Deferred: this runs inside the object's own reply handling.
            api->deleteLater();
            answered();
        },
        sources);
}

} // namespace

SettingsFeature::SettingsFeature(MainWindowContext &context)
    : Feature(context)
{
    context.commands().setHandler(Command::ShowSetting, [this]() { showSetting(); });
}

void SettingsFeature::showSetting()
{
    auto *dialog = new Setting;
    settingDialog = dialog;
    dialog->setUpdateRequest(&sendSettingUpdate);
    connect(dialog, &Setting::setting, this, &SettingsFeature::settingRecv);
    dialog->show();
}

void SettingsFeature::settingRecv(bool &codeTableChanged, bool &pagingChanged)
{
    MainWindowContext &c = context();
    emit c.shortcutsChanged();
    for (QWidget *button : qAsConst(c.metricButtons))
        button->setVisible(myApp::Showcj);
    if (codeTableChanged) {
        emit c.codeTableReloadRequested();
        c.colorReload();
    }
    // A cloud group chosen keeps its texts; otherwise changed chat settings apply at once: the
    // chat windows are scanned again and the chosen group is resolved into its window.
    if (c.session().origin.cloudGroupName.isEmpty())
        c.getHwnd();
    emit c.keyTablesRebuildRequested();
    if (pagingChanged)
        c.commands().run(Command::Retype);
}
