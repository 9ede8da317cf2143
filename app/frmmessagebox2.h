#pragma once

#include "app/frmmessagebox.h"

// The message box in its wide form: the send-results question and the notices.
class frmMessageBox2 : public frmMessageBox
{
    Q_OBJECT

public:
    explicit frmMessageBox2(QWidget *parent = nullptr);
};
