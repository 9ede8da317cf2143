#pragma once

#include "mainwindow/context.h"
#include "mainwindow/core/keychain.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/feature.h"
#include "mainwindow/referencepane.h"
#include "mainwindow/typingwindow.h"

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtCore/QVector>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

namespace Ui
{
class frmMain;
}

class QAction;
class QCloseEvent;
class QLabel;
class QMenuBar;
class QProgressBar;
class QSplitter;
class QStandardItemModel;
class QStatusBar;
class QTableView;

// The main window: reference pane, entry pane, results table and the typing session. The
// session (core) holds the state and the rules; the features (made by attachFeatures) add the
// subsystems and reach the window through its context. The slots that other code calls keep
// their names here; those of a feature are one-line forwards to its command or service. The
// member functions live in one source file per concern (frmmain_*.cpp).
class frmMain : public QDialog, public TypingWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The text shown at start: the shortcut settings with their labels.
    static QString shortcutIntroduction();

    // Clocks of the session; tests replace them so pauses and day changes need no waiting.
    static std::function<qint64()> monotonicMs;
    static std::function<QDateTime()> wallClock;
    // Random sources of the shuffles; each call makes the source of one shuffle. Tests
    // replace them so a shuffle repeats exactly.
    static std::function<RandomDraw()> characterShuffleSource;
    static std::function<RandomDraw()> phraseShuffleSource;

    TypingSession &session() { return m_session; }
    MainWindowContext &context() { return m_context; }
    // Where the reference pane's paragraphs are cut (tests map page positions through it).
    const ReferenceBlocks &referenceBlocks() const { return m_reference->blocks(); }

public slots:
    // ---- construction and closing (frmmain.cpp) ----
    void showResultColumn();
    void clearResult();
    void qkSlot();
    void closeQApplication();

    // ---- text preparation, following the entry, clock (frmmain_text.cpp, frmmain_entry.cpp, frmmain_clock.cpp) ----
    void loadText(int num, QString title, QString content) override;
    void resetSlot() override;
    void startSlot();
    void richSlot() override;
    void setMaxLength();
    void bottomDynamicChange() override;
    void stopSlot();
    void doStopSlot();
    void pauseSlot();
    void finalSlot(int type);

    // ---- metrics, results and result line (frmmain_result.cpp) ----
    void slotDelay();
    void slotDelay2();
    void checkSlot();

    // ---- text sources, code hints, modes (frmmain_sources.cpp, frmmain_modes.cpp) ----
    void openSlot();
    void qwSlot();
    void zwSlot();
    void hwSlot();
    void ywSlot();
    void getClipboard();
    void qcSlot();
    void menu1ActionClick(QAction *action);
    void handleWrongWord();
    void taggedPhrase() override;
    void on_theoreticalCodeLengthBtn_clicked();
    void autotd();
    void mcSlot();
    void gdSlot();
    void zySlot();
    void mdSlot();
    void masterModeSlot();
    void hellModeSlot();
    void originalModeSlot();
    void lxSlot();
    void czlxSlot();
    void doResetSlot();
    void pressResetSlot();
    void showHeatMapSlot();
    void tzSlot();

    // ---- forwards to the features ----
    void showChartSlot();
    void bossSlot();
    void loginSlot();
    void regSlot();
    void signSlot();
    void incrUserRecord();
    void uploadLog();
    void sendToWebGroup();
    void on_btnMenu_Max_clicked();
    void on_btnMenu_Min_clicked();
    void showSetting();
    void shortcutSlot();
    void colorReload();
    void fxSlot();
    void getHwnd();
    void bmcxSlot();
    void cftjSlot();
    void zgSlot();

public:
    void setTypingText(QString text) override;
    bool parseSegmentText(QString text) override;
    void loadSegmentText(int num, QString title, QString content) override;
    // The one sequence every loader of a text runs: reset, number, label and title, the text,
    // and the end of a running sending.
    void loadTypingText(const TextLoad &load);
    void resetEntryPane();
    void updateResultRow();
    void startSessionClock();
    void updateTimeInfo();
    void checkTypingEnd();
    void stopTypingTimer();
    void clearSessionClock();
    void fillResultRow();
    void appendResultTail();
    void addTypedToRecords();
    void buildRecordsText() override;
    void buildRecordsSummary() override;
    void saveSessionRecords();
    void loadCodeTable();
    void showCodeHint();
    QString colourHintsInText(const QString &html, bool first);
    // The end-of-text comparison: wrongCount, wrongExpectedChars, wrongTypedChars, cell 错字.
    void countWrongCharacters();
    // The mode slots: refused during the master competition; otherwise the mode is set (and
    // written only when it changed), the text restarts and the mode's panes are shown.
    void switchTypingMode(TypingMode mode);
    void hideEntryText() override;
    void refreshReferencePage() override;
    void afterTextAction();
    void scrollResultTable();

    // ---- key counting (frmmain_keys.cpp) ----
    void buildKeyTables();
    // Also installs the quit request (SIGINT, SIGTERM, SIGHUP), which closes the window.
    int installKeyboardHook();
    void connectKeyCapturer();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- forwards to the features' services ----
    void showTitleNotice(const QString &text, int ms);
    void updateWindowTitle(const QString &suffix);
    void refreshTextInfoLabels();
    void shareSegmentUnlessSolo();
    void sendResultToGroupChecked();

protected:
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public:
    // ---- the window's own parts and state ----
    Ui::frmMain *ui;
    int typingTimerId = 0;
    int resultRow = 0;
    bool mainWindowReady = false;
    bool pauseShownInTitle = false;
    QString lastOpenedFile;
    // The size the window started with: the stored one, bounded. Showing it (raised to the
    // layout's minimum where the panes need it) is no change of the user's: not written back.
    QSize startSize;
    QSplitter *mainSplitter = nullptr;
    QTableView *resultsTable = nullptr;
    QStandardItemModel *resultsModel = nullptr;
    QMenuBar *menuBar = nullptr;
    QStatusBar *statusBar = nullptr;
    QProgressBar *typingProgressBar = nullptr;
    QLabel *sourceLabel = nullptr;
    QLabel *segmentInfoLabel = nullptr;
    QLabel *titleInfoLabel = nullptr;
    QLabel *totalCharsLabel = nullptr;
    QLabel *progressLabel = nullptr;
    QLabel *recordsLabel = nullptr;
    QWidget *metricsRow = nullptr;

private:
    void registerCommands();
    // The entry pane's and the title label's events: the window's, the focus, the keys.
    void buildKeyChain();
    void attachStage(FeatureStage stage);
    void layoutInit();
    void setResultCell(int column, const QString &text);
    void resetTypingView();
    // The steps after a text, in the plan's order; the features' steps go out through the session.
    void carryOut(const TextEndPlan &plan);
    // The progress bar at `percent`, drawn with the window's next paint.
    void showProgress(int percent);
    void showMetricButtons();
    // Fills the row when live figures are off, and lets the pane show it before the end goes on.
    void showFinalRow();

    std::unique_ptr<ReferencePane> m_reference;

    TypingSession m_session;
    MainWindowContext m_context;
    QList<Feature *> m_features;
    std::unique_ptr<EntryPaneChain> m_keyChain;
};
