#pragma once

#include "app/dialogs.h"
#include "mainwindow/core/advancemetrics.h"
#include "sending/core/sendingform.h"

#include <QtWidgets/QWidget>

namespace Ui
{
class Form;
}

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The sending window (发文): sources, preview, text tools, options and the send. Its rules are
// in SendingForm and SendingOptions; here they are fed from the controls and shown. Closing
// hides it; it frees itself once every web request it made has answered.
class Form : public FramelessWidget, private SendingFormView
{
    Q_OBJECT

public:
    Form(SendingState &state, SendingWindowGlobals &globals, SendingWindowServices &services, SendingPrompts &prompts,
        QWidget *parent = nullptr);
    ~Form() override;

    SendingForm &logic() { return m_logic; }

signals:
    void infoSend(int size, QString title, QString text, QString segment, QString notice);
    void challengeSend(QString title);

public slots:
    void copySlot();
    void qcSlot();
    void fhSlot();
    void sendAllText();
    void itemSlot();
    void count();
    void random();
    void emit_signal_infosend();
    void checkSlot(bool on);
    void dlSlot(bool on);
    void autoSlot(QString name);
    void autoSlot2(double value);
    void secondConditionComboboxSlot(QString name);
    void secondConditionSpinBoxSlot(double value);
    void autoSlot3(QString action);
    void zdSlot(QString name);
    void fwSlot(QString choice);
    void fwSlot(int seconds);
    void wordNumberChangeSlot(int value);
    void searchSlot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createOptionControls();
    void layOut();
    void makeConnections();
    void loadConditions();
    void showThreshold(QDoubleSpinBox *spin, QLabel *sign, AdvanceCondition which, const QString &name);

    // SendingFormView
    void addSourceRows(const QStringList &texts) override;
    void selectSourceRow(int row) override;
    void showPreview(const QString &text) override;
    QString previewText() const override;
    void setPreviewEditable(bool editable) override;
    void showTitle(const QString &text) override;
    void showTotal(const QString &text) override;
    void setProgressMode(bool on) override;
    void showProgressItems(const QStringList &names, int current) override;
    void showProgress(const QString &text) override;
    void showSegmentSize(int size) override;
    int segmentSize() const override;
    void showAutoSend(const QString &choice) override;
    QString clipboardText() const override;
    void setClipboardText(const QString &text) override;
    void sendSegments(
        int size, const QString &title, const QString &text, const QString &segment, const QString &notice) override;
    void sendChallenge(const QString &title) override;
    void requestsAnswered() override;

    Ui::Form *ui;
    SendingForm m_logic;
    SendingPrompts &m_prompts;
    bool m_settingPreview = false;
    bool m_closed = false;

    QListWidget *sourceList = nullptr;
    QPlainTextEdit *previewEdit = nullptr;
    QLabel *totalLabel = nullptr;
    QCheckBox *soloCheck = nullptr;
    QComboBox *autoSendCombo = nullptr;
    QSpinBox *periodSpin = nullptr;
    QLabel *periodLabel = nullptr;
    QSpinBox *segmentSizeSpin = nullptr;
    QCheckBox *autoAdvanceCheck = nullptr;
    QComboBox *condition1Combo = nullptr;
    QLabel *condition1Sign = nullptr;
    QDoubleSpinBox *condition1Spin = nullptr;
    QComboBox *condition2Combo = nullptr;
    QLabel *condition2Sign = nullptr;
    QDoubleSpinBox *condition2Spin = nullptr;
    QLabel *advanceLabel = nullptr;
    QLabel *otherwiseLabel = nullptr;
    QComboBox *actionCombo = nullptr;
    QLabel *progressLabel = nullptr;
    QComboBox *progressCombo = nullptr;
    QPushButton *searchButton = nullptr;
    QPushButton *copyButton = nullptr;
    QPushButton *blanksButton = nullptr;
    QPushButton *symbolsButton = nullptr;
    QPushButton *shuffleButton = nullptr;
    QPushButton *sendButton = nullptr;
    QPushButton *wholeButton = nullptr;
};
