#pragma once

#include <QtWidgets/QTextEdit>

// The entry pane. Text reaches it only by typing: pasting, dropping and the X11 middle-click
// selection all go through the mime-data insertion, which is refused here.
class EntryEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit EntryEdit(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
