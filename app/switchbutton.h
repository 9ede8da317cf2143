#pragma once

#include <QtWidgets/QPushButton>

// The on/off switch of the settings dialogs, drawn as a picture.
class SwitchButton : public QPushButton
{
    Q_OBJECT

public:
    explicit SwitchButton(QWidget *parent = nullptr);
    ~SwitchButton() override;

    // Moves the switch to `on`; nothing happens when it is already there.
    void setOn(bool on);

    bool state;
    QString onStyle;
    QString offStyle;

public slots:
    void ChangeOnOff();
};
