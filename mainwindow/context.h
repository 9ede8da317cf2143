#pragma once

#include "mainwindow/core/commandtable.h"
#include "mainwindow/core/typingmodes.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMultiMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QMetaMethod;
class QStatusBar;
class QTableView;
class QTextEdit;
class TypingSession;
struct OnlineState;
class TypingWindow;

// The status bar's six labels, left to right.
struct StatusLabels {
    QLabel *source = nullptr;
    QLabel *segmentInfo = nullptr;
    QLabel *titleInfo = nullptr;
    QLabel *totalChars = nullptr;
    QLabel *progress = nullptr;
    QLabel *records = nullptr;
};

// What a feature of the main window gets: the typing session, the window's parts, its child
// windows and commands, and the services that other features provide. No feature includes
// frmmain.h; the main window hands each feature this context.
//
// A service with arguments is a signal here that its owning feature connects to; a method of
// the same name emits it, so callers need not know who provides it. A service that no feature
// has connected yet does nothing.
class MainWindowContext : public QObject
{
    Q_OBJECT

public:
    MainWindowContext(QWidget *window, TypingSession &session, TypingWindow &typing);

    TypingSession &session() const { return m_session; }
    TypingWindow &typing() const { return m_typing; }
    // The main window: the parent of the features and of the dialogs they open.
    QWidget *window() const { return m_window; }
    CommandTable &commands() { return m_commands; }
    const CommandTable &commands() const { return m_commands; }

    // The window's parts. The panes and the title label exist when the features are made;
    // the menu bar from the Menus stage, the status bar and its labels from the Tray stage.
    QTextEdit *referencePane = nullptr; // textEdit
    QTextEdit *entryPane = nullptr; // textEdit2
    QLabel *titleLabel = nullptr; // lab_Title, where the title notice appears
    QMenuBar *menuBar = nullptr;
    QStatusBar *statusBar = nullptr;
    StatusLabels statusLabels;
    QWidget *titleBar = nullptr; // widget_title, which the skins give their title gradient
    QTableView *resultsTable = nullptr; // from the Tray stage

    // Open child windows by key ("child" is the chart window); a closed one is null.
    QHash<QString, QPointer<QWidget>> ChildWindowRegistry;
    // The mode menu and its seven entries in mode order: the menus fill them, the mode switch
    // checks them.
    QMenu *modeMenu = nullptr;
    QList<QAction *> modeActions;
    // The menus whose entries pass the chosen action on to their feature (文章, 皮肤, 换群,
    // 云跟打, 地图): the menus make them at the Menus stage; the owning feature fills them from
    // the Tray stage on and connects their triggered(QAction *).
    QMenu *articleMenu = nullptr;
    QMenu *skinMenu = nullptr;
    QMenu *groupMenu = nullptr;
    QMenu *cloudMenu = nullptr;
    QMenu *mapMenu = nullptr;
    // The actions of the menu bar, the right-click menu and the tray that run each command,
    // for the features that change an entry's text, check or visibility (签到 without a token,
    // the get-way checks, 登录/退出). The menus fill it at the Menus stage.
    QMultiMap<Command, QAction *> commandActions;
    // The window is shown, not hidden to the tray or by the boss key.
    bool windowShown = false;
    // What the web service's base information told (the voice token and limit, the version,
    // the scores, the cloud groups and game maps ...): the online account's state, set when
    // that feature is made; read it when it is needed, not in a constructor.
    OnlineState *onlineState = nullptr;
    // The six metric buttons of the top row (速度, 击键, 码长 ...), shown while Showcj is on.
    QList<QWidget *> metricButtons;
    // The frame's maximised state: the sending-state window is not shown while it is set.
    bool windowMaximised = false;

    // The pane colours the skins and the appearance decide: the reference pane's character
    // background (empty: none) and the colour that hides the entry text in hell mode.
    std::function<QString()> referencePanelColour;
    std::function<QString()> entryPanelColour;
    // The base information's challenge scores, which the sending window's challenge title
    // names; unset: 0.
    std::function<int()> challengeSuccessScore;
    std::function<int()> challengeFailScore;

    // ---- services ----
    // The title notice: the text in red after the program title; for ms >= 0 it waits that
    // long (events keep running) and restores the plain title, for ms < 0 the notice stays.
    void showTitleNotice(const QString &text, int ms) { emit titleNoticeRequested(text, ms); }
    void updateWindowTitle(const QString &suffix) { emit windowTitleRequested(suffix); }
    // The status bar's source, segment and title labels after the text or the group changed.
    void refreshTextInfoLabels() { emit textInfoRefreshRequested(); }
    // ---- music and listen-and-type (the media feature) ----
    // The speech of a text for listen-and-type, fetched and played.
    void speakText(const QString &text) { emit speakTextRequested(text); }
    // A background track by its address: the current title emptied, the address kept as
    // the current track's, played (a competition winner's music).
    void playMusic(const QString &url) { emit musicPlayRequested(url); }
    // A track of the service's, fetched and played (changeMusicSlot).
    void changeMusic() { emit musicChangeRequested(); }
    // Listen-and-type mode for the current text, with its audio (voiceTypingSlot).
    void startVoiceTyping() { emit voiceTypingRequested(); }
    // ---- end of music and listen-and-type ----
    void continueChallenge(TypingModes::ChallengeNext next) { emit challengeContinuationRequested(next); }
    // Closing: the record increments still pending, then the log, to the service.
    void incrUserRecord() { emit incrUserRecordRequested(); }
    void uploadLog() { emit logUploadRequested(); }
    // A level text of the game map ("-1": the next level of the current map).
    void getGameLevelText(const QString &gameMapId) { emit gameLevelTextRequested(gameMapId); }
    // The reference pane's marks and phrase colours again, after their colours changed.
    void colorReload() { emit colorReloadRequested(); }
    // The chat group: the current segment shared with it unless solo practice is on; the
    // result line on the clipboard posted to it unless solo practice or wrong characters
    // forbid; the chosen group resolved into its window again (after the settings changed).
    void shareSegmentUnlessSolo() { emit segmentShareRequested(); }
    void sendResultToGroupChecked() { emit resultPostRequested(); }
    void getHwnd() { emit chatGroupResolveRequested(); }
    // What the web service does for the chat groups and the sending window: the result line
    // to the site group, the site group's text, a cloud group's text (kind 1 text, 2
    // competition text) and a challenge on one named text. Each returns false, having done
    // nothing, while no feature provides it.
    bool sendToWebGroup();
    bool loadTextFromWebGroup();
    bool loadQQGroupText(int kind);
    bool openTextChallenge(const QString &name);
    // ---- the cloud and group texts (the cloud-text feature) ----
    // The service's check of the certified text just loaded: a system text when it holds the
    // same text under that title.
    void getTextInfo() { emit textInfoRequested(); }
    // ---- the chat windows (the chat-window feature) ----
    // A cloud group was chosen: the chosen chat window is let go.
    void releaseChatWindow() { emit chatWindowReleaseRequested(); }

signals:
    void titleNoticeRequested(const QString &text, int ms);
    void windowTitleRequested(const QString &suffix);
    void textInfoRefreshRequested();
    void speakTextRequested(const QString &text);
    void musicPlayRequested(const QString &url);
    void musicChangeRequested();
    void voiceTypingRequested();
    void challengeContinuationRequested(TypingModes::ChallengeNext next);
    void incrUserRecordRequested();
    void logUploadRequested();
    void webGroupSendRequested();
    void gameLevelTextRequested(const QString &gameMapId);
    void colorReloadRequested();
    // Services without arguments that the typing session asks for.
    void entryStyleRequested(); // the entry pane's own style, after hell mode hid its text
    void entryFontRequested();
    void voiceModeLeft();
    void voicePlaybackRequested(); // the listen-and-type audio from its start
    void heatMapRequested(); // the typing details of the last text, from the service
    // The shortcut settings changed: the shortcuts and the boss key take their new keys.
    void shortcutsChanged();
    // The update notice from the latest version the service names (the online state's
    // newVersion and latestVersionTitle).
    void updateNoticeRequested();
    // The window moved to x, y (the sending-state window follows it).
    void zbgb(int x, int y);
    // The sending figures for the sending-state window.
    void state(QString, QString, QString, QString);
    // A result upload was answered: the sending window goes back to its mode 分段练习.
    void sendingWindowModeResetRequested();
    // While a sending runs, the sending-state window goes along with the main window: shown
    // when the boss key brings the window back or it is maximised or restored, hidden when
    // the boss key hides it.
    void stateWindowRequested(bool visible);
    // After the settings dialog was confirmed with another code table: the table anew (and
    // then colorReload() for the colours that depend on it).
    void codeTableReloadRequested();
    // The key tables from the settings (the select-repeat keys follow SymbolSelectRepeat).
    void keyTablesRebuildRequested();
    void segmentShareRequested();
    void resultPostRequested();
    void chatGroupResolveRequested();
    void webGroupTextRequested();
    void cloudGroupTextRequested(int kind);
    void textChallengeRequested(const QString &name);
    void textInfoRequested();
    void chatWindowReleaseRequested();
    // The window is closing (after the records and collections are written).
    void windowClosing();

private:
    bool provided(const QMetaMethod &signal) const;

    QWidget *m_window;
    TypingSession &m_session;
    TypingWindow &m_typing;
    CommandTable m_commands;
};
