#pragma once

#include "mainwindow/core/windowframe.h"
#include "practice/core/cftjlookup.h"

#include <QtWidgets/QWidget>

namespace Ui
{
class cftj;
}

// The character-split lookup (拆分图解): one character, its code in the chosen scheme's table
// and its split picture. The look-up itself is SplitLookup; here it is fed and shown.
class cftj : public QWidget, private SplitLookupView
{
    Q_OBJECT

public:
    explicit cftj(QWidget *parent = nullptr);
    ~cftj() override;

    void initForm();
    SplitLookup &lookup() { return m_lookup; }

private slots:
    void on_comboBox_activated(const QString &scheme);
    void on_lineEdit_textChanged(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // SplitLookupView
    void showCode(const QString &code) override;
    void clearCodeAndPicture() override;
    bool showPicture(const QByteArray &bytes, const QByteArray &format) override;
    void reportMalformedTable() override;
    bool askDownload() override;
    void openDownloadPage(const QUrl &address) override;

    Ui::cftj *ui;
    SplitLookup m_lookup;
    WindowFrame m_frame;
};
