#pragma once

#include "mainwindow/feature.h"

#include <QtCore/QPointer>

class Setting;

// Opening the settings dialog (设置 and its shortcut) and what the window does when the
// dialog is confirmed: the shortcuts and the boss key again, the metric buttons, the code
// table, the chat windows, the key tables and, after a change of the paging, the text anew.
class SettingsFeature : public Feature
{
    Q_OBJECT

public:
    explicit SettingsFeature(MainWindowContext &context);

    // The dialog opened last; it frees itself once closed and answered.
    QPointer<Setting> settingDialog;

public slots:
    // A new dialog at every call; an earlier one stays as it is. Returns at once: the dialog is
    // application-modal by itself.
    void showSetting();
    // Reads both flags, changes neither.
    void settingRecv(bool &codeTableChanged, bool &pagingChanged);
};
