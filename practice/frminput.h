#pragma once

#include "app/dialogs.h"
#include "practice/core/imeengine.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QWidget>

#include <functional>

class Inputsetting;
class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QTextEdit;
class TypingSession;

namespace Ui
{
class frmInput;
}

// The built-in input method's window: the code line, ten candidate cells and an on-screen
// keyboard, a small frameless tool window on top that never takes the focus, and a tray icon
// of its own. While the built-in input method is in use it follows the focus: shown just below
// the entry pane while that has the focus, hidden when another widget gets it. Keys reach it
// through a filter on the whole application; the engine decides what each does.
class frmInput : public FramelessWidget, private ImeHost
{
    Q_OBJECT

public:
    explicit frmInput(QWidget *parent = nullptr);
    ~frmInput() override;

    // Opens the code table named by Mabiao again.
    void init();
    // Restyles the window by colorScheme; any other name than the seven schemes leaves it.
    void applyColorScheme();
    // The typing session whose counters the input method changes and whose externalImeMode
    // says whether the built-in input method is in use. Without one it is not in use.
    void attachSession(TypingSession *session);
    bool externalImeMode() const;
    void setExternalImeMode(bool external);

    ImeEngine &engine() { return m_engine; }
    QMenu *menu() const { return trayMenu; }
    QSystemTrayIcon *tray() const { return trayIcon; }

    QString positionMode; // "center", "bottom" or "control"; the creators set "control"
    QString colorScheme; // the creators set "black"
    int fontSize = 10;
    QPointer<Inputsetting> settingsWindow; // opened last, not owned
    QStringList tableNames;
    int screenWidth = 0;
    int screenHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    bool trayShown = false;

    // The current skin's sheet and palette again, as the program's start loads them (the
    // composition root sets it; the skins are a feature of the main window).
    static std::function<void()> skinReload;
    // A held key's repeated press (its X keycode) that the input method took, after it did:
    // the glue of the key counting counts it, as no hook on X11 reports repeats and the entry
    // pane, which counts them otherwise, never sees it. Unset: nothing.
    std::function<void(int x11Keycode)> repeatTaken;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void focusChanged(QWidget *oldWidget, QWidget *nowWidget);
    void btn_clicked();
    void changeStyle(QString topColor, QString bottomColor, QString borderColor, QString textColor);
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void slotExitActionTrigger();
    void menu1ActionClick(QAction *action);

public slots:
    void inputsetting();
    void inputRecv();

private:
    // ImeHost
    void showCode(const QString &code) override;
    void showCell(int index, const QString &text) override;
    void showInputType(const QString &inputType) override;
    void commit(const QString &text, bool intoTarget) override;
    void deleteBackward() override;
    void hideWindow() override;
    void count(const ImeCounts &change) override;
    bool hookCountsKeys() const override;

    void initButtonProperties();
    void initForm();
    void buildTrayMenu();
    bool keyPressFilter(QObject *receiver, QKeyEvent *event);
    bool continuesDelivery(QObject *receiver, const QKeyEvent *event) const;
    bool boundForTarget(QObject *receiver) const;

    Ui::frmInput *ui;
    ImeEngine m_engine;
    QList<QLabel *> candidateLabels;
    QPointer<QTextEdit> targetEditor;
    QPointer<TypingSession> m_session;
    QMenu *trayMenu = nullptr;
    QMenu *tableMenu = nullptr;
    QSystemTrayIcon *trayIcon = nullptr;
    // The key event last seen and where: Qt hands one event to the application's filters
    // once for every receiver on its way.
    const QKeyEvent *m_lastKey = nullptr;
    QPointer<QObject> m_lastKeyReceiver;
};

// The one input method window: null until it is made; it lives to the end of the program.
extern frmInput *inputWindow;
// The window, made when there is none, as its creators set it up (position mode "control",
// colour scheme "black", font size 10) and hidden: it shows itself when the focus asks.
frmInput *openInputWindow();
