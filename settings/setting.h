#pragma once

#include "app/dialogs.h"
#include "settings/core/settingseditor.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QCloseEvent;
class QKeyEvent;

namespace Ui
{
class Setting;
}

// The settings dialog: six pages of controls bound to their keys by the settings table. It
// shows the store when it is built, stores nothing before 确定(&O), and then tells the main
// window through setting() whether the code table and the paging changed.
//
// It is application-modal and hides when closed. It frees itself once it is closed and its
// update request (if any) has been answered, so the owner holds it in a QPointer.
class Setting : public FramelessWidget
{
    Q_OBJECT

public:
    explicit Setting(QWidget *parent = nullptr);
    ~Setting() override;

    // How the input-method and keyboard names reach the web service; without it nothing is sent.
    void setUpdateRequest(SettingsEditor::UpdateRequest request);

    // A shortcut text as the main window applies it, read in the portable key-sequence form:
    // one text per key sequence, empty for none (an empty or unreadable text).
    static QString portableShortcut(const QString &text);

signals:
    void setting(bool &codeTableChanged, bool &pagingChanged);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void changeText();
    void changeVisible();
    void changeStatus();
    void on_btnOk_clicked();
    void on_btnMoren_clicked();

private:
    void initForm();
    // What the skin's padding would clip: the bottom buttons and the combo boxes of 跟打设置.
    void fitToTheSkin();
    void loadValues();
    void setToolTips();
    // Between the controls and the editor's fields.
    void showFields();
    void takeFields();
    void updateSetting();

    Ui::Setting *ui;
    SettingsEditor editor;
    SettingsEditor::UpdateRequest updateRequest;
    bool requestPending = false;
    bool closed = false;
};
