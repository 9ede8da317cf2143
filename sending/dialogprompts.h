#pragma once

#include "sending/core/sendingports.h"

// The sending messages in the program's own modal boxes.
class DialogPrompts : public SendingPrompts
{
public:
    void showInfo(const QString &text) override;
    void showError(const QString &text) override;
    void showNotice(const QString &text) override;
    int askQuestion(const QString &text) override;
    QString askText(const QString &prompt, bool *ok) override;
};
