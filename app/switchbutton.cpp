/*
 * Shows one of two background pictures and flips between them on a click. Clicks and setOn() both
 * go through ChangeOnOff(), which keeps `state` and the picture in step; assigning `state`
 * directly would leave the old picture showing.
 */
#include "app/switchbutton.h"

#include "resources/resources.h"

SwitchButton::SwitchButton(QWidget *parent)
    : QPushButton(parent)
    , state(true)
    , onStyle(QStringLiteral("background-image: url(:/image/btncheckon.png); border: 0px;"))
    , offStyle(QStringLiteral("background-image: url(:/image/btncheckoff.png); border: 0px;"))
{
    XsResources::init();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(87, 28);
    setStyleSheet(onStyle);
    connect(this, &SwitchButton::clicked, this, &SwitchButton::ChangeOnOff);
}

SwitchButton::~SwitchButton() = default;

void SwitchButton::ChangeOnOff()
{
    if (state) {
        setStyleSheet(offStyle);
        state = false;
    } else {
        setStyleSheet(onStyle);
        state = true;
    }
}

void SwitchButton::setOn(bool on)
{
    // Calls the slot directly, so no clicked signal is emitted.
    if (state != on)
        ChangeOnOff();
}
