#pragma once

#include "mainwindow/core/typingmodes.h"
#include "sending/core/sendingports.h"
#include "sending/core/sendingstate.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

// What a row of the source list is. Rows are told apart by role and index, never by their
// text: an article named "剪切板.txt" is an article.
enum class SourceRole { Clipboard, WrongCollection, SlowCollection, Progress, LocalArticle, Separator, WebTitle };

struct SourceRow {
    SourceRole role = SourceRole::Clipboard;
    QString text; // as the list shows it
    QString fileName; // a local article's real file name in "文章"
};

// The sending window's controls as its logic drives them. Setting a control from here must
// not run the window's own change handlers, except showSegmentSize, which changes the spin
// box as the user would (its change handler runs when the value changes).
class SendingFormView
{
public:
    virtual ~SendingFormView() = default;
    virtual void addSourceRows(const QStringList &texts) = 0;
    virtual void selectSourceRow(int row) = 0;
    virtual void showPreview(const QString &text) = 0;
    virtual QString previewText() const = 0;
    virtual void setPreviewEditable(bool editable) = 0;
    virtual void showTitle(const QString &text) = 0;
    virtual void showTotal(const QString &text) = 0;
    virtual void setProgressMode(bool on) = 0;
    virtual void showProgressItems(const QStringList &names, int current) = 0;
    virtual void showProgress(const QString &text) = 0;
    virtual void showSegmentSize(int size) = 0;
    virtual int segmentSize() const = 0;
    virtual void showAutoSend(const QString &choice) = 0;
    virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // The window's signals; the window closes after either.
    virtual void sendSegments(
        int size, const QString &title, const QString &text, const QString &segment, const QString &notice)
        = 0;
    virtual void sendChallenge(const QString &title) = 0;
    // Every web request of the window has answered.
    virtual void requestsAnswered() { }
};

// The sending window's logic: its sources, the preview, the text tools, the web texts and
// the send. Each public function is one slot or step of the window.
// The titles of the list of web texts in a reply of the service: the texts of a JSON array in a
// success reply, in order (members of another type skipped); nothing for any other reply.
std::optional<QStringList> webTitlesOf(const WebReply &reply);

class SendingForm
{
public:
    SendingForm(SendingState &state, SendingWindowGlobals &globals, SendingWindowServices &services,
        SendingPrompts &prompts, SendingFormView &view);

    // A new random source for each 乱序; by default the C library generator seeded with the
    // time in seconds.
    void setShuffleSource(std::function<RandomDraw()> source);

    // The construction steps after the controls exist: the rows, the web list request, row 0
    // chosen, the progress texts, the collections written, the title.
    void open();

    void chooseRow(int row); // itemSlot
    void previewEdited(); // count: the user edited the preview
    void chooseProgress(const QString &name); // zdSlot
    void segmentSizeChanged(int value); // wordNumberChangeSlot
    void copy(); // 复制
    void removeBlanks(); // 去除空格
    void replaceSymbols(); // 符号替换
    void shuffle(); // 乱序
    void search(); // 搜索
    void send(); // the send button
    void sendAll(); // 练习全文

    const QList<SourceRow> &rows() const { return m_rows; }
    int localItemCount() const { return m_localItemCount; }
    int currentRow() const { return m_currentRow; }
    const QStringList &webTitles() const { return m_webTitles; }
    const QString &notice() const { return m_notice; }
    bool skipNextSizeChange() const { return m_skipNextSizeChange; }
    int pendingRequests() const { return m_pendingRequests; }
    bool segmentPractice() const;

    // Whether the preview may be edited for the row (and its text is the one sent).
    static bool editableRole(SourceRole role);
    // What the preview shows of an article: all of it, or for a long article of a read-only
    // row the first 3000 characters and "[......未完]".
    static QString previewOf(const QString &article, SourceRole role);
    // The list entry of a file name: only its final ".txt" goes.
    static QString entryName(const QString &fileName);
    // The "*.txt" files of a folder, sorted by name ignoring case.
    static QStringList textFiles(const QString &folder);

private:
    enum class Change { Load, User };
    void setArticle(const QString &text, Change change);
    void takePreview(Change change);
    void loadFile(const QString &folder, const QString &fileName);
    void loadCollection(const QString &fileName);
    void loadProgress();
    void showProgressFigure();
    QString progressFileName(const QString &name) const;
    QString rowTitle() const;
    void titlesReplied(const WebReply &reply);
    void contentReplied(int row, const QString &title, const WebReply &reply);
    void requestAnswered();
    const SourceRow *current() const;

    SendingState &m_state;
    SendingWindowGlobals &m_globals;
    SendingWindowServices &m_services;
    SendingPrompts &m_prompts;
    SendingFormView &m_view;
    std::function<RandomDraw()> m_shuffleSource;
    QList<SourceRow> m_rows;
    int m_localItemCount = 0;
    int m_currentRow = -1;
    QStringList m_webTitles;
    QStringList m_progressFiles;
    QString m_notice;
    bool m_skipNextSizeChange = false;
    int m_pendingRequests = 0;
    // Replies that arrive after the logic is gone find the token expired and do nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
