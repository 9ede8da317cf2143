#include "mainwindow/entryedit.h"

EntryEdit::EntryEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptDrops(false);
    setAcceptRichText(false);
}

bool EntryEdit::canInsertFromMimeData(const QMimeData *) const
{
    return false;
}

void EntryEdit::insertFromMimeData(const QMimeData *) { }
