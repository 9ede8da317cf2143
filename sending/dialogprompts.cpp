#include "sending/dialogprompts.h"

#include "app/dialogs.h"
#include "app/frmmessagebox2.h"

void DialogPrompts::showInfo(const QString &text)
{
    showInfoBox(text);
}

void DialogPrompts::showError(const QString &text)
{
    showErrorBox(text);
}

void DialogPrompts::showNotice(const QString &text)
{
    frmMessageBox2 box;
    box.setContent(text, 4);
    box.exec();
}

int DialogPrompts::askQuestion(const QString &text)
{
    return askQuestionBox(text);
}

QString DialogPrompts::askText(const QString &prompt, bool *ok)
{
    return ::askText(prompt, ok);
}
