/*
 * Lets the user pick a text source from a list of rows, previews it and hands the text to the view
 * for sending. open builds the rows and requests web titles; chooseRow then loads a row through
 * setArticle, which stores the text in formArticle, shows it and ends in takePreview. Web replies
 * arrive through callbacks that append rows or fill in the chosen text, and a pending count tells
 * the view when they are all answered. Choosing and sending work from m_rows, so open must run
 * first.
 */
#include "sending/core/sendingform.h"

#include "app/core/appfolder.h"
#include "app/core/characters.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/core/textfile.h"
#include "mainwindow/core/collections.h"
#include "sending/core/sendingoptions.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace
{

const int wholePreviewLimit = 5000;
const int cutPreviewLength = 3000;

QString articlesFolder()
{
    return QStringLiteral("文章");
}

// The replies are UTF-8 JSON; anything else gives a null document.
QJsonDocument parseReply(const QString &message)
{
    return QJsonDocument::fromJson(message.toUtf8());
}

} // namespace

SendingForm::SendingForm(SendingState &state, SendingWindowGlobals &globals, SendingWindowServices &services,
    SendingPrompts &prompts, SendingFormView &view)
    : m_state(state)
    , m_globals(globals)
    , m_services(services)
    , m_prompts(prompts)
    , m_view(view)
    , m_shuffleSource(timeSeededDraw)
{
}

void SendingForm::setShuffleSource(std::function<RandomDraw()> source)
{
    m_shuffleSource = std::move(source);
}

bool SendingForm::segmentPractice() const
{
    return m_state.sendingWindowMode != challengeMode();
}

// For these roles the preview is the master copy: takePreview and send read the text back from it.
// A role added here must therefore be shown whole, which previewOf sees to.
bool SendingForm::editableRole(SourceRole role)
{
    return role == SourceRole::Clipboard || role == SourceRole::WrongCollection || role == SourceRole::SlowCollection;
}

QString SendingForm::previewOf(const QString &article, SourceRole role)
{
    // Editable text is never cut, or takePreview would read the shortened text back as the
    // article. Other text of exactly 5000 characters is shown whole, while 5001 gives the first
    // 3000 and the mark; formArticle keeps the full text.
    if (editableRole(role) || Characters::count(article) <= wholePreviewLimit)
        return article;
    return Characters::left(article, cutPreviewLength) + QStringLiteral("[......未完]");
}

QString SendingForm::entryName(const QString &fileName)
{
    const QString extension = QStringLiteral(".txt");
    if (fileName.endsWith(extension, Qt::CaseInsensitive))
        return fileName.left(fileName.size() - extension.size());
    return fileName;
}

QStringList SendingForm::textFiles(const QString &folder)
{
    return QDir(folder).entryList(
        { QStringLiteral("*.txt") }, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

void SendingForm::open()
{
    m_rows = { { SourceRole::Clipboard, QStringLiteral("剪切板"), QString() } };
    m_globals.webTextSkillKey.clear();
    if (segmentPractice()) {
        m_rows.append({ SourceRole::WrongCollection, wrongCollectionTitle(), QString() });
        m_rows.append({ SourceRole::SlowCollection, slowCollectionTitle(), QString() });
        m_rows.append({ SourceRole::Progress, QStringLiteral("跟打进度"), QString() });
        for (const QString &file : textFiles(articlesFolder()))
            m_rows.append({ SourceRole::LocalArticle, entryName(file), file });
        m_rows.append({ SourceRole::Separator, QStringLiteral("---以上为本地文本---"), QString() });
    }
    // Web titles are appended after this point, so title i sits at row m_localItemCount + i, which
    // search relies on. With two local articles in segment practice the count is 7: four fixed
    // rows, two files and the separator.
    m_localItemCount = m_rows.size();
    QStringList texts;
    for (const SourceRow &row : qAsConst(m_rows))
        texts << row.text;
    m_view.addSourceRows(texts);

    // Raised before the call, so that a reply delivered at once still finds its request counted.
    // The callback checks alive first and leaves without touching this once it has expired.
    ++m_pendingRequests;
    const std::weak_ptr<int> alive = m_alive;
    m_services.getTxt(m_state.sendingWindowMode, [this, alive](const WebReply &reply) {
        if (alive.expired())
            return;
        titlesReplied(reply);
        requestAnswered();
    });

    // Opening counts as choosing the clipboard, so nothing of an earlier source (its title,
    // the upload mark) carries over into this window's send.
    m_view.selectSourceRow(0);
    chooseRow(0);

    m_progressFiles = textFiles(progressFolder());
    QStringList names;
    int currentProgress = -1;
    for (const QString &file : qAsConst(m_progressFiles)) {
        names << entryName(file);
        if (currentProgress < 0 && names.last().compare(myApp::Zdname, Qt::CaseInsensitive) == 0)
            currentProgress = names.size() - 1;
    }
    m_view.showProgressItems(names, currentProgress);

    if (!wrongCharCollection.isEmpty())
        myApp::WriteTextFile(wrongCollectionFileName(), wrongCharCollection);
    if (!slowCharCollection.isEmpty())
        myApp::WriteTextFile(slowCollectionFileName(), slowCharCollection);

    m_skipNextSizeChange = false;
    m_view.showTitle(segmentPractice()
            ? QStringLiteral("发文")
            : m_state.sendingWindowMode + QStringLiteral(" （请选择一篇文本，点击挑战开始挑战之旅！）"));
}

// Null when m_currentRow lies outside m_rows. The pointer leads into the list itself, so it holds
// only until m_rows changes.
const SourceRow *SendingForm::current() const
{
    return m_currentRow >= 0 && m_currentRow < m_rows.size() ? &m_rows.at(m_currentRow) : nullptr;
}

QString SendingForm::rowTitle() const
{
    if (segmentPractice())
        return m_state.sendingWindowMode;
    return m_state.sendingWindowMode
        + QStringLiteral(" （请选择一篇文本，点击挑战开始挑战之旅！挑战成功奖励%1积分，失败奖励%2积分。）")
              .arg(m_services.challengeSuccessScore())
              .arg(m_services.challengeFailScore());
}

// Switches to another source. What is tied to the previous one is reset before the new text is
// loaded, and m_currentRow is set first because setArticle and takePreview look up the role
// through current. An index outside the list changes nothing.
void SendingForm::chooseRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_currentRow = row;
    const SourceRow source = m_rows.at(row);
    m_globals.formSourceTitle = source.text;
    m_services.setResultUploadAllowed(false);
    // What a web text brought belongs to that text only.
    m_notice.clear();
    m_globals.webTextSkillKey.clear();
    m_globals.challengeWinnerName.clear();
    m_view.setPreviewEditable(editableRole(source.role));
    m_view.showTitle(rowTitle());
    m_view.setProgressMode(source.role == SourceRole::Progress);

    switch (source.role) {
    case SourceRole::Clipboard:
        setArticle(m_view.clipboardText(), Change::Load);
        m_view.showSegmentSize(myApp::Fwzs);
        break;
    case SourceRole::WrongCollection:
        loadCollection(wrongCollectionFileName());
        break;
    case SourceRole::SlowCollection:
        loadCollection(slowCollectionFileName());
        break;
    case SourceRole::Progress:
        loadProgress();
        break;
    case SourceRole::Separator:
        setArticle(QStringLiteral("本地文本"), Change::Load);
        m_view.showSegmentSize(myApp::Fwzs);
        break;
    case SourceRole::LocalArticle:
        m_view.showTitle(m_state.sendingWindowMode + QStringLiteral(" （本地文本）"));
        loadFile(articlesFolder(), source.fileName);
        break;
    case SourceRole::WebTitle: {
        // The article is emptied while the request runs, so the previous text cannot be sent under
        // this title. The callback keeps row and title, which contentReplied compares with the
        // current choice before it uses the reply.
        setArticle(QString(), Change::Load);
        ++m_pendingRequests;
        const std::weak_ptr<int> alive = m_alive;
        m_services.getContentByOptions(source.text, [this, alive, row, title = source.text](const WebReply &reply) {
            if (alive.expired())
                return;
            contentReplied(row, title, reply);
            requestAnswered();
        });
        break;
    }
    }
}

// A file that cannot be read empties the article: the previous source's text must not be
// sent under the new title.
void SendingForm::loadFile(const QString &folder, const QString &fileName)
{
    bool ok = false;
    const QString path = containedPath(folder, fileName);
    const QString text = path.isEmpty() ? QString() : readTextFile(path, &ok);
    setArticle(ok ? text : QString(), Change::Load);
    if (ok)
        m_view.showSegmentSize(myApp::Fwzs);
}

void SendingForm::loadCollection(const QString &fileName)
{
    loadFile(QDir::currentPath(), fileName);
}

QString SendingForm::progressFileName(const QString &name) const
{
    // Zdname may differ in case from the file on disk: Book finds book.TXT and returns that exact
    // name. Without a match the name gets .txt added.
    for (const QString &file : m_progressFiles) {
        if (entryName(file).compare(name, Qt::CaseInsensitive) == 0)
            return file;
    }
    return name + QStringLiteral(".txt");
}

void SendingForm::loadProgress()
{
    if (myApp::Zdname.isEmpty()) {
        setArticle(QString(), Change::Load);
        m_prompts.showNotice(
            QStringLiteral("请把计划跟打的文章放入软件同目录“跟打进度”文件夹中。在功能菜单中可保存跟打进度！"));
        return;
    }
    bool ok = false;
    const QString path = containedPath(progressFolder(), progressFileName(myApp::Zdname));
    const QString text = path.isEmpty() ? QString() : readTextFile(path, &ok);
    setArticle(ok ? text : QString(), Change::Load);
    if (!ok)
        return;
    m_view.showSegmentSize(myApp::Fwzs);
    showProgressFigure();
}

void SendingForm::chooseProgress(const QString &name)
{
    myApp::Zdname = name;
    myApp::WriteConfig();
    bool ok = false;
    const QString path = containedPath(progressFolder(), progressFileName(name));
    const QString text = path.isEmpty() ? QString() : readTextFile(path, &ok);
    setArticle(ok ? text : QString(), Change::Load);
    if (ok)
        showProgressFigure();
}

// The share of the progress text already typed: its length when first loaded against the
// article's length now.
void SendingForm::showProgressFigure()
{
    myApp::ReadProgress();
    const int length = Characters::count(m_globals.formArticle);
    // Zero would be the divisor below. With Zdzs 2000 and 1500 characters in the article, (2000 -
    // 1500) / 2000 * 100 shows 25.00%.
    if (myApp::Zdzs == 0)
        return;
    const double typed = static_cast<double>(myApp::Zdzs - length) / myApp::Zdzs * 100;
    m_view.showProgress(QStringLiteral("跟打进度:") + QString::number(typed, 'f', 2) + QLatin1Char('%'));
}

// Loads and the text commands all pass through here. formArticle gets the full text first; then
// the preview is shown and takePreview called, which for an editable row reads the text back, so
// what the view holds wins. Change::Load keeps a load from rewriting a collection.
void SendingForm::setArticle(const QString &text, Change change)
{
    m_globals.formArticle = text;
    myApp::sendingWindowTextLength = Characters::count(text);
    const SourceRow *row = current();
    m_view.showPreview(previewOf(text, row ? row->role : SourceRole::Clipboard));
    takePreview(change);
}

void SendingForm::previewEdited()
{
    takePreview(Change::User);
}

// The editable rows send what the preview holds. A collection row also becomes the
// collection, but only by the user's hand: merely showing a collection never rewrites it.
void SendingForm::takePreview(Change change)
{
    const SourceRow *row = current();
    if (row && editableRole(row->role)) {
        const QString text = m_view.previewText();
        m_globals.formArticle = text;
        myApp::sendingWindowTextLength = Characters::count(text);
        if (change == Change::User && row->role == SourceRole::WrongCollection) {
            wrongCharCollection = text;
            myApp::WriteTextFile(wrongCollectionFileName(), text);
        } else if (change == Change::User && row->role == SourceRole::SlowCollection) {
            slowCharCollection = text;
            myApp::WriteTextFile(slowCollectionFileName(), text);
        }
    }
    m_view.showTotal(QStringLiteral("总字数: ") + QString::number(Characters::count(m_globals.formArticle)));
}

void SendingForm::segmentSizeChanged(int value)
{
    if (m_skipNextSizeChange) {
        m_skipNextSizeChange = false;
        return;
    }
    if (value == 0)
        return;
    myApp::Fwzs = value;
    myApp::WriteConfig();
}

void SendingForm::copy()
{
    // Takes the full article, even where the preview shows it cut.
    m_view.setClipboardText(m_globals.formArticle);
}

namespace
{

QString withoutBlanks(QString text)
{
    // simplified trims the ends and turns each run of whitespace, line breaks included, into one
    // space; removing the spaces then leaves none. For example, "a \n b" becomes "a b", then "ab".
    return text.simplified().remove(QLatin1Char(' '));
}

} // namespace

void SendingForm::removeBlanks()
{
    // Change::User makes this count as an edit by hand, so on a collection row the result is also
    // written to the collection and its file. replaceSymbols and shuffle do the same.
    setArticle(withoutBlanks(m_globals.formArticle), Change::User);
}

void SendingForm::replaceSymbols()
{
    QString text = m_globals.formArticle;
    myApp::ReplaceSymbols(text);
    setArticle(text, Change::User);
}

void SendingForm::shuffle()
{
    setArticle(TypingModes::shuffleCharacters(m_globals.formArticle, m_shuffleSource()), Change::User);
}

void SendingForm::search()
{
    if (m_webTitles.isEmpty()) {
        m_prompts.showError(QStringLiteral("数据未加载完毕，请稍后重试！"));
        return;
    }
    bool ok = false;
    const QString title = m_prompts.askText(QStringLiteral("文本标题"), &ok);
    if (!ok)
        return;
    // Exact, case-sensitive match; for repeated titles the first is taken. With a local count of
    // 7, index 2 is row 9.
    const int index = m_webTitles.indexOf(title);
    if (index < 0) {
        m_prompts.showError(QStringLiteral("暂无此文本！"));
        return;
    }
    m_view.selectSourceRow(m_localItemCount + index);
    chooseRow(m_localItemCount + index);
}

void SendingForm::send()
{
    m_services.setChallengeFlag(QStringLiteral("0"));
    const SourceRow *row = current();
    if (!row)
        return;
    if (!segmentPractice()) {
        if (myApp::Token.isEmpty())
            m_prompts.showError(QStringLiteral("请先登录！"));
        else if (row->role == SourceRole::Clipboard)
            m_prompts.showError(QStringLiteral("请先选择一篇文本进行挑战！"));
        else
            m_view.sendChallenge(row->text);
        return;
    }
    const QString conflict = SendingOptions::resolveConflictAtSend();
    if (!conflict.isEmpty()) {
        m_view.showAutoSend(myApp::Fw);
        m_prompts.showInfo(conflict);
    }
    const int size = m_view.segmentSize();
    if (size <= 0) {
        m_prompts.showError(QStringLiteral("发文字数不能为0！"));
        return;
    }
    // The options work on this copy, so formArticle stays unchanged. They run before the empty
    // check, because a text of blanks alone becomes empty only once the blanks are removed.
    QString text = editableRole(row->role) ? m_view.previewText() : m_globals.formArticle;
    if (myApp::Quchu)
        text = withoutBlanks(text);
    if (myApp::Tihuan)
        myApp::ReplaceSymbols(text);
    if (text.isEmpty()) {
        m_prompts.showError(QStringLiteral("所发内容为空！"));
        return;
    }
    // The progress row's text is a fixed label, so the chosen file's name serves as the title.
    const QString title = row->role == SourceRole::Progress ? myApp::Zdname : row->text;
    // With size 50 and 120 characters, the view gets the whole text plus its first 50 characters.
    m_view.sendSegments(size, title, text, Characters::left(text, size), m_notice);
}

void SendingForm::sendAll()
{
    // The full length is meant for this one send. The flag stops segmentSizeChanged from storing
    // it in Fwzs, and send then reads the size from the view.
    m_skipNextSizeChange = true;
    m_view.showSegmentSize(Characters::count(m_globals.formArticle));
    // Cleared here too: when the size did not change, no change handler cleared it, and the
    // user's next size would be lost.
    m_skipNextSizeChange = false;
    send();
}

// No value means a failed or malformed reply; an empty list means an array without strings.
// Entries of other types are skipped, so ["A", 5, "B"] gives A and B.
std::optional<QStringList> webTitlesOf(const WebReply &reply)
{
    if (!reply.ok || reply.error != 0)
        return std::nullopt;
    const QJsonDocument document = parseReply(reply.message);
    if (!document.isArray())
        return std::nullopt;
    QStringList titles;
    for (const QJsonValue &value : document.array()) {
        if (value.isString())
            titles << value.toString();
    }
    return titles;
}

void SendingForm::titlesReplied(const WebReply &reply)
{
    const std::optional<QStringList> listed = webTitlesOf(reply);
    if (!listed)
        return;
    const QStringList &titles = *listed;
    m_webTitles = titles;
    for (const QString &title : qAsConst(titles))
        m_rows.append({ SourceRole::WebTitle, title, QString() });
    m_view.addSourceRows(titles);
}

void SendingForm::contentReplied(int row, const QString &title, const WebReply &reply)
{
    // A reply for a row already left must not put its text under another row's title.
    if (row != m_currentRow || m_rows.value(row).text != title)
        return;
    // On failure the article stays empty, as chooseRow left it, and upload stays off.
    if (!reply.ok || reply.error != 0)
        return;
    const QJsonDocument document = parseReply(reply.message);
    if (!document.isObject())
        return;
    const QJsonObject object = document.object();
    m_globals.challengeWinnerName = object.value(QStringLiteral("winner_username")).toString();
    m_globals.webTextSkillKey = letterToKeyCode(object.value(QStringLiteral("skill_key")).toString());
    const QString content = object.value(QStringLiteral("content")).toString();
    if (content.isEmpty())
        return;
    const QString tips = object.value(QStringLiteral("tips")).toString();
    setArticle(content, Change::Load);
    // Segment practice sends the tips as they are. Otherwise the two-argument arg fills both
    // places in one pass, so a %2 inside tips is not taken for a placeholder.
    m_notice = segmentPractice() ? tips
                                 : QStringLiteral("%1 %2挑战中……本轮只有一次机会哦").arg(tips, myApp::CurrentUserName);
    m_view.showTitle(tips);
    m_view.showSegmentSize(myApp::Fwzs);
    m_services.setResultUploadAllowed(true);
}

// Each request raises the count once and its callback ends here, whether or not the reply was
// usable. If two web rows are chosen in quick succession, the count goes to 2 and only the second
// answer notifies the view.
void SendingForm::requestAnswered()
{
    if (--m_pendingRequests == 0)
        m_view.requestsAnswered();
}
