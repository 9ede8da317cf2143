/*
 * Turns typed keys and clicks on the on-screen keys into text for the host. keyPress handles
 * control keys and Chinese punctuation itself and passes the rest to clickKey, so a typed letter
 * and a clicked one take the same path. In the Chinese type a letter or symbol lengthens m_code,
 * and lookupCode then refills the candidates and may commit by itself. m_first, m_second and
 * m_third outlive the candidates they came from, so that the next key can still commit them. init
 * must have loaded the table before a code can find anything, and focusChanged must have recorded
 * a target before keys are taken.
 */
#include "practice/core/imeengine.h"

#include "app/core/myapp.h"
#include "practice/core/imekeyboard.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>

namespace
{

const QString symbols = QStringLiteral(";',./\\");

// A symbol typed alone with no candidate of its own.
QString fullWidthSymbol(const QString &symbol)
{
    static const QHash<QString, QString> forms = {
        { QStringLiteral(";"), QStringLiteral("；") },
        { QStringLiteral("'"), QStringLiteral("’") },
        { QStringLiteral(","), QStringLiteral("，") },
        { QStringLiteral("."), QStringLiteral("。") },
        { QStringLiteral("/"), QStringLiteral("/") },
        { QStringLiteral("\\"), QStringLiteral("、") },
    };
    return forms.value(symbol);
}

// The keys whose caption stands for a plain symbol in the code, whatever the caption shows.
QString plainSymbol(const QString &name)
{
    static const QHash<QString, QString> plain = {
        { QStringLiteral("btnOther14"), QStringLiteral(";") },
        { QStringLiteral("btnOther22"), QStringLiteral("'") },
        { QStringLiteral("btnOther17"), QStringLiteral(",") },
        { QStringLiteral("btnOther18"), QStringLiteral(".") },
        { QStringLiteral("btnOther13"), QStringLiteral("\\") },
    };
    return plain.value(name);
}

// In "chinese" these texts commit their Chinese forms at once, leaving a pending code as it is.
QString chinesePunctuation(const QString &text)
{
    static const QHash<QString, QString> forms = {
        { QStringLiteral(":"), QStringLiteral("：") },
        { QStringLiteral("!"), QStringLiteral("！") },
        { QStringLiteral("?"), QStringLiteral("？") },
        { QStringLiteral("("), QStringLiteral("（") },
        { QStringLiteral(")"), QStringLiteral("）") },
        { QStringLiteral("@"), QStringLiteral("·") },
        { QStringLiteral("$"), QStringLiteral("￥") },
        { QStringLiteral("^"), QStringLiteral("……") },
        { QStringLiteral("_"), QStringLiteral("——") },
        { QStringLiteral("<"), QStringLiteral("《") },
        { QStringLiteral(">"), QStringLiteral("》") },
    };
    return forms.value(text);
}

// The symbol keys that click their on-screen key in "chinese".
QString symbolKeyFor(const QString &text)
{
    static const QHash<QString, QString> keys = {
        { QStringLiteral(";"), QStringLiteral("btnOther14") },
        { QStringLiteral("'"), QStringLiteral("btnOther22") },
        { QStringLiteral(","), QStringLiteral("btnOther17") },
        { QStringLiteral("."), QStringLiteral("btnOther18") },
        { QStringLiteral("\\"), QStringLiteral("btnOther13") },
    };
    return keys.value(text);
}

} // namespace

ImeEngine::ImeEngine(ImeHost &host)
    : m_host(host)
    , m_inputType(ImeKeyboard::chinese())
{
}

bool ImeEngine::init()
{
    if (m_table.load(myApp::Mabiao))
        return true;
    qDebug().noquote() << QStringLiteral("can't open this bm.txt!!");
    return false;
}

int ImeEngine::pageSize()
{
    bool ok = false;
    const int n = myApp::Hxnum.toInt(&ok);
    // The window has ten cells; 0 would divide the paging back by zero.
    return ok && n >= 1 && n <= 10 ? n : 10;
}

int ImeEngine::codeLength(const QString &setting)
{
    // Text that is no number gives 0, a limit that a code of one key already meets in lookupCode.
    return setting.toInt();
}

// ---- operations ----

void ImeEngine::lookupCode()
{
    // This leaves m_first alone, so when the longer code finds nothing, the word of the shorter
    // one is still at hand.
    clearCandidates();
    if (!m_code.isEmpty()) {
        m_candidates = m_table.lookup(m_code);
        m_lookupLength = m_code.size();
        showCandidatePage();
    }

    // A code of the unique-candidate length with one candidate in all commits it. The cells
    // alone cannot tell: with a page of one the second candidate is merely off the page.
    if (m_code.size() >= codeLength(myApp::Zdmc) && m_candidates.size() == 1)
        selectCandidate(0);

    // A longer code without candidates: the earlier first candidate goes in and the last key
    // begins the next code.
    if (m_code.size() > codeLength(myApp::Dpmc) && m_code.size() >= 2 && m_cells[0].isEmpty()
        && !symbols.contains(m_code.back())) {
        // With Dpmc at 4, abcd showing a word and abcde finding none, the word is committed and e
        // becomes the code, which the nested call looks up. A code of one key is too short to be
        // split again.
        m_carriedKey = m_code.right(1);
        insertText(m_first);
        setCode(m_carriedKey);
        lookupCode();
    }

    // Comes after the split, which may have left a shorter code. During a symbol key dropCode
    // postpones forgetting m_first, m_second and m_third, so codeKey can still commit one.
    if (m_code.size() >= codeLength(myApp::Qpmc) && m_cells[0].isEmpty())
        dropCode();

    // The code z offers the last commit again.
    if (myApp::Zchongfu && m_code == QLatin1String("z") && !m_lastCommit.isEmpty()) {
        clearCandidates();
        setCell(0, QStringLiteral("1.") + m_lastCommit);
        // Commits nothing: the page words are empty here, so the call only stores the last commit
        // as the first of them. The code stays z, and Space or 1 then commits the word shown.
        selectCandidate(0);
    }
}

void ImeEngine::showCandidatePage()
{
    const int n = pageSize();
    // m_cursor points at the next candidate to show, so each call shows the following page: 12
    // candidates in pages of 5 move it from 0 to 5, 10 and 12.
    m_pageWords.clear();
    for (int k = 0; k < n; ++k)
        setCell(k, QString());
    const int typed = m_lookupLength;
    // With Onlye the first candidate of the whole list, not of the page, decides whether hints
    // appear on any page.
    const bool hints = myApp::Tishi
        && (!myApp::Onlye || (!m_candidates.isEmpty() && !m_table.hint(m_candidates.first(), typed).isEmpty()));
    int j = 0;
    for (; m_cursor < m_candidates.size() && j < n; ++j) {
        const int entry = m_candidates.at(m_cursor);
        const QString word = m_table.word(entry);
        // Word and hint go in by one two-argument arg, so a percent sign with a digit in the word
        // is not taken for a place marker.
        const QString text = hints ? QStringLiteral("%1.%2%3").arg(j + 1).arg(word, m_table.hint(entry, typed))
                                   : QStringLiteral("%1.%2").arg(j + 1).arg(word);
        m_pageWords.append(word);
        setCell(j, text);
        ++m_cursor;
    }
    // An empty page leaves the remembered words as they were; lookupCode and codeKey rely on that.
    // A page of one word gives empty second and third ones.
    if (j > 0) {
        m_first = m_pageWords.value(0);
        m_second = m_pageWords.value(1);
        m_third = m_pageWords.value(2);
    }
}

void ImeEngine::selectCandidate(int index)
{
    // The commit comes first because insertText receives a reference into m_pageWords, which
    // clearCandidates empties.
    if (index >= 0 && index < m_pageWords.size()) {
        insertText(m_pageWords.at(index));
        clearCandidates();
        setCode(QString());
    }
    // A number beyond the page still counts: the typist reached for a later candidate.
    if (index > 0) {
        ImeCounts change;
        change.selectRepeat = 1;
        m_host.count(change);
    }
    // A commit above has emptied the code, so this runs only when nothing was committed, as in the
    // call from lookupCode.
    if (myApp::Zchongfu && m_code == QLatin1String("z"))
        m_pageWords.append(m_lastCommit);
}

void ImeEngine::insertText(const QString &text)
{
    m_host.commit(text, m_targetKind == QLatin1String("QTextEdit"));
    // The text may refer to m_first, m_second or m_third itself, so it must be stored before they
    // are cleared. Clearing them means that any commit, punctuation included, ends the chance to
    // commit an earlier candidate.
    m_lastCommit = text;
    m_first.clear();
    m_second.clear();
    m_third.clear();
}

void ImeEngine::deleteBackward()
{
    if (m_targetKind == QLatin1String("QTextEdit"))
        m_host.deleteBackward();
}

void ImeEngine::clearCandidates()
{
    // All ten, since the page size may have been larger when the cells were filled. The remembered
    // words stay; forgetCandidates drops those.
    for (int k = 0; k < 10; ++k)
        setCell(k, QString());
    m_candidates.clear();
    m_pageWords.clear();
    m_cursor = 0;
}

// ---- key actions ----

void ImeEngine::codeKey(const QString &name, const QString &t)
{
    const ImeKeyboard::Key *key = ImeKeyboard::find(name);
    const bool symbolKey = key && key->kind == ImeKeyboard::Kind::Symbol;
    // Tells dropCode, which lookupCode may call, not to forget the earlier words yet: the symbol
    // handling below still needs them.
    m_inSymbolKey = symbolKey;
    setCode(m_code + t);
    lookupCode();
    m_inSymbolKey = false;

    const QString lone = fullWidthSymbol(m_code);
    // A comma typed with no code pending and no candidates becomes ，. insertText has then cleared
    // the remembered words, so the two symbol rules below find nothing to commit.
    if (!lone.isEmpty() && m_cells[0].isEmpty()) {
        clearCandidates();
        setCode(QString());
        insertText(lone);
    }

    if (symbolKey) {
        const bool semicolon = name == QLatin1String("btnOther14");
        const bool apostrophe = name == QLatin1String("btnOther22");
        if (myApp::Fyxc && (semicolon || apostrophe)) {
            // If ab showed three words and ab; finds nothing, the semicolon commits the second; an
            // apostrophe would commit the third. If ab; has candidates of its own, they win.
            const QString word = semicolon ? m_second : m_third;
            if (m_cells[0].isEmpty() && !word.isEmpty()) {
                ImeCounts change;
                change.selectRepeat = 1;
                m_host.count(change);
                insertText(word);
                clearCandidates();
                setCode(QString());
            }
        }
        // 顶字上屏: the symbol pushes the earlier first candidate out and follows it.
        if (myApp::Dingzi && !(myApp::Fyxc && (semicolon || apostrophe)) && m_cells[0].isEmpty()
            && !m_first.isEmpty()) {
            // The caption gives the Chinese form, while t holds the plain symbol that went into
            // the code. The symbol is committed last, so it becomes what the code z offers.
            insertText(m_first);
            insertText(ImeKeyboard::caption(*key, ImeKeyboard::chinese()));
            clearCandidates();
            setCode(QString());
        }
    }
    if (m_forgetAfterSymbol) {
        m_forgetAfterSymbol = false;
        forgetCandidates();
    }
}

void ImeEngine::numberKey(const QString &name, const QString &caption)
{
    if (m_code.isEmpty()) {
        insertText(caption);
        return;
    }
    // Without this, 00 would read as 0 below and pick the tenth candidate.
    if (name == QLatin1String("btn00"))
        return;
    // btn3 gives index 2, and btn0 gives 9, the tenth candidate.
    const int digit = name.mid(3).toInt();
    selectCandidate(digit == 0 ? 9 : digit - 1);
}

void ImeEngine::otherKey(const QString &caption)
{
    if (m_code.isEmpty())
        insertText(caption);
}

void ImeEngine::spaceKey()
{
    if (m_inputType != ImeKeyboard::chinese() || (m_code.isEmpty() && m_cells[0].isEmpty())) {
        insertText(QStringLiteral(" "));
        return;
    }
    if (!m_cells[0].isEmpty()) {
        selectCandidate(0);
        return;
    }
    if (myApp::Kgaction == QStringLiteral("上屏英文")) {
        insertText(m_code);
        setCode(QString());
        lookupCode();
    } else if (myApp::Kgaction == QStringLiteral("清屏")) {
        dropCode();
    }
}

void ImeEngine::enterKey()
{
    // Unlike Space, Enter takes no candidate even when some are shown; a setting with neither
    // value leaves everything as it is.
    if (myApp::Hcaction == QStringLiteral("上屏英文")) {
        insertText(m_code);
        setCode(QString());
        lookupCode();
    } else if (myApp::Hcaction == QStringLiteral("清屏")) {
        dropCode();
    }
}

void ImeEngine::deleteKey(bool counted)
{
    if (counted) {
        ImeCounts change;
        change.backspace = 1;
        // Only a deletion with no code pending counts as a correction, since it reaches text
        // already committed.
        change.correction = m_code.isEmpty() ? 1 : 0;
        m_host.count(change);
    }
    if (m_inputType == ImeKeyboard::chinese() && !m_code.isEmpty()) {
        setCode(m_code.chopped(1));
        lookupCode();
        // lookupCode leaves the remembered words in place, so without this a later code could
        // commit a word of the deleted one.
        if (m_code.isEmpty())
            forgetCandidates();
    } else {
        deleteBackward();
    }
}

void ImeEngine::escapeKey(bool repeated)
{
    if (m_code.isEmpty() && !repeated && m_host.hookCountsKeys()) {
        ImeCounts change;
        change.correction = 1;
        m_host.count(change);
    }
    dropCode();
}

void ImeEngine::backspaceKey()
{
    // The hook has counted this Backspace already; the delete action counts it again, so
    // one comes off first. The fallback counting never saw it: then it counts nothing.
    if (!m_host.hookCountsKeys()) {
        deleteKey(false);
        return;
    }
    ImeCounts change;
    change.backspace = -1;
    m_host.count(change);
    clickKey(QStringLiteral("btnDelete"));
}

void ImeEngine::previousPage()
{
    const int n = pageSize();
    const int count = m_candidates.size();
    // Steps back to the start of the page before the one shown. With pages of 5 and 12 candidates,
    // the last page leaves the cursor at 12, and 12 - 2 - 5 gives 5, the start of page two; from
    // 10 it goes to 0. On the first page the cursor is 5, so the same page is shown again.
    if (m_cursor < 2 * n)
        m_cursor = 0;
    else if (m_cursor % n != 0)
        m_cursor = count - count % n - n; // from a last page that is not full
    else
        m_cursor -= 2 * n;
    showCandidatePage();
}

void ImeEngine::nextPage()
{
    if (m_cursor < m_candidates.size())
        showCandidatePage();
}

void ImeEngine::clickKey(const QString &name)
{
    // The close button works also while no target is recorded (the window shown from the tray).
    if (name == QLatin1String("btnClose")) {
        m_host.hideWindow();
        return;
    }
    if (m_targetKind.isEmpty())
        return;
    if (name == QLatin1String("btnType")) {
        if (m_inputType == ImeKeyboard::min())
            setInputType(ImeKeyboard::max());
        else if (m_inputType == ImeKeyboard::max())
            setInputType(ImeKeyboard::chinese());
        else
            setInputType(ImeKeyboard::min());
        return;
    }
    if (name == QLatin1String("btnDelete")) {
        deleteKey();
        return;
    }
    if (name == QLatin1String("btnPre")) {
        previousPage();
        return;
    }
    if (name == QLatin1String("btnNext")) {
        nextPage();
        return;
    }
    if (name == QLatin1String("btnSpace")) {
        spaceKey();
        return;
    }
    const ImeKeyboard::Key *key = ImeKeyboard::find(name);
    if (!key)
        return;
    QString t = ImeKeyboard::caption(*key, m_inputType);
    if (name == QLatin1String("btnOther7"))
        t = t.right(1); // the caption "&&" shows one &
    const QString plain = plainSymbol(name);
    if (!plain.isEmpty())
        t = plain;
    if (m_inputType != ImeKeyboard::chinese()) {
        insertText(t);
        return;
    }
    switch (key->kind) {
    case ImeKeyboard::Kind::Other:
        otherKey(t);
        break;
    case ImeKeyboard::Kind::Number:
        numberKey(name, t);
        break;
    case ImeKeyboard::Kind::Letter:
    case ImeKeyboard::Kind::Symbol:
        codeKey(name, t);
        break;
    case ImeKeyboard::Kind::Named:
        break;
    }
}

bool ImeEngine::keyPress(const ImeKeyEvent &event)
{
    // Keys are the target's only; without one (the window shown from the tray) every key
    // goes where it was typed.
    if (m_targetKind.isEmpty())
        return false;

    // Shift switches the type once for the key it comes with, which is then handled in the
    // new type; pressing Shift itself switches nothing.
    if ((event.modifiers & Qt::ShiftModifier) && event.key != Qt::Key_Shift)
        setInputType(m_inputType == ImeKeyboard::chinese() ? ImeKeyboard::min() : ImeKeyboard::chinese());

    switch (event.key) {
    case Qt::Key_Space:
        if (m_code.isEmpty())
            return false;
        spaceKey();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterKey();
        return true;
    case Qt::Key_Shift:
        return false;
    case Qt::Key_Escape:
        escapeKey(event.autoRepeat);
        return true;
    case Qt::Key_Backspace:
        backspaceKey();
        return true;
    default:
        break;
    }
    if (event.text == QLatin1String("=") || event.text == QLatin1String("-")) {
        if (m_code.isEmpty())
            return false;
        clickKey(event.text == QLatin1String("=") ? QStringLiteral("btnNext") : QStringLiteral("btnPre"));
        return true;
    }
    if (event.key == Qt::Key_CapsLock) {
        setInputType(m_inputType == ImeKeyboard::max() ? ImeKeyboard::min() : ImeKeyboard::max());
        return true;
    }

    QString text = event.text;
    if (m_inputType == ImeKeyboard::chinese()) {
        const QString symbolKey = symbolKeyFor(text);
        if (!symbolKey.isEmpty()) {
            clickKey(symbolKey);
            return true;
        }
        if (text == QLatin1String("\"")) {
            insertText(m_quoteOpen ? QStringLiteral("”") : QStringLiteral("“"));
            m_quoteOpen = !m_quoteOpen;
            return true;
        }
        const QString punctuation = chinesePunctuation(text);
        if (!punctuation.isEmpty()) {
            // A commit empties the remembered candidates; the code itself stays pending.
            insertText(punctuation);
            return true;
        }
    } else if (m_inputType == ImeKeyboard::min()) {
        // The type decides the case, whatever Shift or Caps Lock made of the letter.
        text = text.toLower();
    } else if (m_inputType == ImeKeyboard::max()) {
        text = text.toUpper();
    }
    const QString name = ImeKeyboard::keyForText(text, m_inputType);
    if (name.isEmpty())
        return false; // keys without a key of the window (function keys) reach the pane
    clickKey(name);
    return true;
}

ImeFocusStep ImeEngine::focusChanged(const ImeFocus &focus)
{
    ImeFocusStep step;
    // Focus lost to nowhere or gone into the input window itself changes nothing, so clicks there
    // keep target and code. A change from no widget is taken only while m_firstFocus holds.
    if (!focus.nowWidget || focus.nowInsideWindow || (!focus.oldWidget && !m_firstFocus))
        return step;
    m_firstFocus = false;
    step.handled = true;
    // In this mode target, type and visibility are left alone, and only the placement below is
    // answered.
    if (!focus.externalImeMode) {
        if (focus.nowEntryPane) {
            setTarget(true);
            step.visibility = ImeFocusStep::Show;
        } else {
            setTarget(false);
            // Drops a pending code too, so it cannot turn up in the next entry pane.
            setInputType(ImeKeyboard::chinese());
            step.visibility = ImeFocusStep::Hide;
        }
    }
    step.place = myApp::Position == QStringLiteral("跟随光标");
    return step;
}

void ImeEngine::setInputType(const QString &type)
{
    m_inputType = type;
    m_host.showInputType(type);
    // Runs even when the type is unchanged, so setting the same type also clears the code and
    // candidates.
    dropCode();
}

void ImeEngine::setTarget(bool recorded)
{
    // Works as a flag: while it is empty, keyPress takes no key and clickKey only the close
    // button.
    m_targetKind = recorded ? QStringLiteral("QTextEdit") : QString();
}

QStringList ImeEngine::cells() const
{
    QStringList list;
    for (const QString &cell : m_cells)
        list << cell;
    return list;
}

QStringList ImeEngine::candidateWords() const
{
    QStringList words;
    for (const int entry : m_candidates)
        words << m_table.word(entry);
    return words;
}

QStringList ImeEngine::candidateHints() const
{
    QStringList hints;
    for (const int entry : m_candidates)
        hints << m_table.hint(entry, m_lookupLength);
    return hints;
}

// ---- private ----

void ImeEngine::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    m_host.showCode(code);
}

void ImeEngine::setCell(int index, const QString &text)
{
    // The host hears of real changes only. A refill after clearCandidates still sends two calls
    // for a filled cell, the empty text and the new one.
    if (m_cells[index] == text)
        return;
    m_cells[index] = text;
    m_host.showCell(index, text);
}

void ImeEngine::dropCode()
{
    const bool hadCode = !m_code.isEmpty();
    clearCandidates();
    setCode(QString());
    if (!hadCode)
        return;
    // codeKey forgets them at its end, once the symbol has had its chance to commit one.
    if (m_inSymbolKey)
        m_forgetAfterSymbol = true;
    else
        forgetCandidates();
}

void ImeEngine::forgetCandidates()
{
    m_first.clear();
    m_second.clear();
    m_third.clear();
}
