#pragma once

#include "mainwindow/codetable.h"
#include "mainwindow/collections.h"
#include "mainwindow/metrics.h"
#include "mainwindow/pager.h"
#include "mainwindow/referenceblocks.h"
#include "mainwindow/referencehtml.h"
#include "mainwindow/resultline.h"
#include "mainwindow/typingclock.h"
#include "mainwindow/typingmodes.h"
#include "mainwindow/typingrecords.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QVector>
#include <QtWidgets/QDialog>

#include <functional>

namespace Ui
{
class frmMain;
}

class QAction;
class chart;
class MyGlobalShortCut;
class QCloseEvent;
class QLabel;
class QMediaPlayer;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSplitter;
class QStandardItemModel;
class QStatusBar;
class QSystemTrayIcon;
class QTableView;
class QTimer;

// The main window: reference pane, entry pane, results table and the typing session.
// Its member functions live in one source file per concern (frmmain_*.cpp); services still
// being written have stand-ins in frmmain_pending.cpp, deleted there as each one lands.
class frmMain : public QDialog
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
    // Where the reference pane's paragraphs are cut (tests map page positions through it).
    const ReferenceBlocks &referenceBlocks() const { return m_referenceBlocks; }

signals:
    void updateChartInfoSignal(QString, QString, QString, QString);
    void zbgb(int, int);
    void state(QString, QString, QString, QString);

public slots:
    // ---- construction and closing (frmmain.cpp) ----
    void showResultColumn();
    void clearResult();
    void qkSlot();
    void closeQApplication();

    // ---- text preparation, following the entry, clock (frmmain_text.cpp, frmmain_entry.cpp, frmmain_clock.cpp) ----
    void loadText(int num, QString title, QString content);
    void resetSlot();
    void startSlot();
    void richSlot();
    void setMaxLength();
    void bottomDynamicChange();
    void stopSlot();
    void doStopSlot();
    void pauseSlot();
    void finalSlot(int type);

public:
    void setTypingText(QString text);
    void resetTypingView();
    bool parseSegmentText(QString text);
    void pickMarkerCharacters();
    void collectTypedText();
    void colourResultRow(double speed, double keystroke, double codeLength);
    void updateResultRow();
    void startSessionClock();
    void updateTimeInfo();
    void checkTypingEnd();
    void stopTypingTimer();
    void clearSessionClock();
    void resetSessionState();
    void resetEntryPane();
    void showTitleNotice(const QString &text, int ms);
    void updateWindowTitle(const QString &suffix);
    void refreshTextInfoLabels();
    bool isCompetitionText() const;

    // ---- key counting and hot key (frmmain_keys.cpp) ----
    void buildKeyTables();
    // Also installs the quit request (SIGINT, SIGTERM, SIGHUP), which closes the window.
    int installKeyboardHook();
    void connectKeyCapturer();
    void countKey(int virtualKey);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The boss key's system-wide hot key from myApp::Kjlb; replaces the previous one. The
    // window shortcuts step runs it again after each change of the settings.
    void applyBossKey();
    MyGlobalShortCut *bossKeyShortcut = nullptr; // child of the window

public slots:
    void activated(); // the boss key's hot key fired
    void bossSlot();

    // ---- metrics, results and result line (frmmain_result.cpp) ----
public slots:
    void slotDelay();
    void slotDelay2();
    void checkSlot();

public:
    void computeMetrics();
    void fillResultRow();
    void addTypedToRecords();
    void buildRecordsText();
    void buildRecordsSummary();
    void saveSessionRecords();
    // The records label and buttons at start; the record days until the service names them.
    void initRecords();
    void buildResultLine();
    void appendResultTail();

    MetricsValues metrics; // the figures of the current text, recomputed on every tick
    Peaks resultPeaks; // of the histories, taken at the end of a text
    QString resultBody;
    QString checkedBody;
    TypingRecords typingRecords;
    int recordDays = 0;
    bool resultUploadAllowed = false;

    // Steps of the end of a text that other concerns of the window supply (chart, uploads,
    // chat window and sending, modes); the constructor sets them. An unset step is skipped,
    // except uploadRecord, whose absence still saves the session's records.
    struct EndOfTextSteps {
        std::function<void()> emitChartInfo;
        std::function<void()> uploadRecord;
        std::function<void()> autoSendAfterTyping;
        std::function<void()> autoUploadResult;
        std::function<void()> uploadcjSlot;
        std::function<void()> fxSlot;
        std::function<void()> afterTextAction;
    };
    EndOfTextSteps endOfTextSteps;

private:
    void setResultCell(int column, const QString &text);
    void showMetricButtons();
    AdvanceFigures advanceFigures() const;

public:
    // ---- text sources, collections, code hints, modes, chart (frmmain_sources.cpp, frmmain_modes.cpp) ----
public slots:
    void openSlot();
    void qwSlot();
    void zwSlot();
    void hwSlot();
    void ywSlot();
    void getClipboard();
    void qcSlot();
    void menu1ActionClick(QAction *action);
    void handleWrongWord();
    void taggedPhrase();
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
    void showChartSlot();
    void recvQuit(QString name);

public:
    // The file part of openSlot, after the dialog; false (text and panes untouched) when the
    // file cannot be read.
    bool openTextFile(const QString &path);
    void loadCodeTable();
    void showCodeHint();
    QString colourHintsInText(const QString &html, bool first);
    // Whether colourHintsInText colours anything now.
    bool phraseColouringActive() const;
    // The wrong and slow character checks on the page shown and the entry.
    void runCollectionChecks(const QString &reference, const QString &entry);
    void loadWrongCharCollection();
    void loadSlowCharCollection();
    // Writes the collections that hold characters or were emptied by practice; false when a
    // write failed.
    bool saveCollections();
    // The end-of-text comparison: wrongCount, wrongExpectedChars, wrongTypedChars, cell 错字.
    void countWrongCharacters();
    void measureTheoreticalCodeLength();
    // The mode slots: refused during the master competition; otherwise the mode is set (and
    // written only when it changed), the text restarts and the mode's panes are shown.
    void switchTypingMode(int mode);
    void hideEntryText();
    void afterTextAction();
    void computePeaks();
    void emitChartInfo();
    void scrollResultTable();

    // Random sources of the shuffles; each call makes the source of one shuffle. Tests
    // replace them so a shuffle repeats exactly.
    static std::function<RandomDraw()> characterShuffleSource;
    static std::function<RandomDraw()> phraseShuffleSource;

    // Services of other concerns that the modes call (stand-ins in frmmain_pending.cpp until
    // their own files land): pane style and fonts, voice mode, the heat map, challenges.
    void applyTextBoxStyle();
    void applyTextFont();
    void leaveVoiceTypingMode();
    void speakText(const QString &text);
    void startVoicePlayback();
    void addHeatMapInfo();
    void continueChallenge(TypingModes::ChallengeNext next);

    CodeTable codeTable;
    PhraseTagging phraseTagging; // phraseTags, tagToPhrase, phraseToCode, phraseList, markers
    QString extraHintText;
    WrongCharCheck wrongCharCheck;
    SlowCharCheck slowCharCheck;
    QString lastOpenedFile;
    double peakSpeed = 0;
    double peakKeystroke = 0;
    double peakCodeLength = 0;
    QPointer<chart> chartWindow;
    // The mode menu and its seven entries in mode order (filled by the menu bar).
    QMenu *modeMenu = nullptr;
    QList<QAction *> modeActions;
    int challengeKind = -1; // CompetitionKind of the last challenge

protected:
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public:
    // ---- state shared by the concerns of the window ----
    Ui::frmMain *ui;
    QHash<QString, QWidget *> ChildWindowRegistry;
    int typingTimerId = 0;
    TypingClock clock;
    QString lastEventText;
    QString lastPreeditText;
    int textLength = 0;
    int pageNumber = 1;
    int typedCount = 0;
    int wrongCount = 0;
    int turnedPagesWrongCount = 0;
    int countedChars = 0;
    QString remainingText;
    QString savedTitle;
    QString savedText;
    QString pageWrongChars;
    int resultRow = 0;
    int retypeCount = 0;
    int lastInputLength = 0;
    int wordCharCount = 0;
    int repeatBackspaceGap = 0;
    int typingMode = 0;
    int pageWrongCount = 0;
    int finalCallsSinceRecord = 0;
    QString typedText;
    bool revealMarks = false;
    bool textFinished = false;
    QString minutesText;
    QString secondsText;
    QString millisecondsText;
    QString elapsedMsText;
    qint64 lastTickTime = 0;
    QDate lastTickDate;
    bool mainWindowReady = false;
    bool sendingStopped = true;
    QString segmentLabel = QStringLiteral("第1段");
    bool wholeTextSent = false;
    QString shortResultLine;
    bool pauseShownInTitle = false;
    bool retypePending = false;
    bool challengeUploaded = false;
    bool clockStarted = false;
    QString ampersandMarker;
    QString lessThanMarker;
    int markerTries = 0;
    QString airdropTitle;
    QString currentGroupNumber;
    QString cloudGroupName;
    QString groupDisplayText;
    QString rawTextCompetitionGroup;
    int typingRound = 0;
    QString wrongExpectedChars;
    QString wrongTypedChars;
    int finishCount = 0;

    // Pending record increments, written at the end of a text and at closing.
    int pendingChars = 0;
    int pendingKeys = 0;
    double pendingTime = 0;
    int pendingCount = 0;

    QRect desktopRect;
    QSystemTrayIcon *trayIcon = nullptr;
    QMenu *trayMenu = nullptr;
    bool windowShown = false;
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
    QTimer *periodicSendTimer = nullptr;
    QTimer *imageRotationTimer = nullptr;
    // Made on first use: the media back end costs start-up time and memory that a session
    // without sound never needs.
    QMediaPlayer *player();
    QMediaPlayer *mediaPlayer = nullptr;

private:
    void initMembers();
    void layoutInit();
    void createWindowTimers();
    // The reference pane's formats as last applied; each change of the entry applies only
    // the characters whose format changed.
    void showReferencePage(const QString &page);
    void applyReferenceFormats(const QString &html);
    // The formats of the characters that an entry change touched, when the pane holds the
    // formats of the previous entry under the same settings and no phrase colours; false
    // when the whole markup must be built.
    bool applyEntryFormats(const ReferenceInput &in);
    ReferenceInput m_shownInput; // what m_referenceFormats show, when m_shownInputValid
    bool m_shownInputValid = false;
    Pager pager() const;
    QVector<CharFormatSpec> m_referenceFormats;
    QString m_referencePage;
    ReferenceBlocks m_referenceBlocks;
    // Cuts the reference pane's long paragraphs where their lines wrap; again after its width
    // changed (formats kept).
    void splitReferenceBlocks();
    void resplitReferenceBlocks();
};
