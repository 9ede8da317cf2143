#include "mainwindow/core/codetable.h"

#include "app/core/textfile.h"

#include <QtCore/QSet>

#include <algorithm>
#include <vector>

namespace
{

quint32 pairKey(QChar a, QChar b)
{
    return (quint32(a.unicode()) << 16) | b.unicode();
}

// Where a word's search starts in a table of `capacity` (a power of two) slots: the hash of its
// characters, spread over the whole table (neighbouring characters would otherwise crowd).
quint32 firstSlot(QStringView word, int capacity)
{
    const quint64 mixed = quint64(qHash(word)) * 0x9E3779B97F4A7C15ull;
    return quint32(mixed >> 32) & quint32(capacity - 1);
}

QString characterAt(const QString &text, int i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return text.mid(i, 2);
    return QString(text.at(i));
}

QString firstSymbolNotIn(const QString &page, const QString &exclude)
{
    const QString symbols = phraseMarkerSymbols();
    for (const QChar c : symbols) {
        if (!page.contains(c) && !exclude.contains(c))
            return QString(c);
    }
    return QStringLiteral(" ");
}

// A run of untagged text or a tagged phrase.
struct Segment {
    bool tag = false;
    QString text; // the run, or the tag
};

} // namespace

QString phraseMarkerSymbols()
{
    return QStringLiteral("◆■●▲★○◎△☆▓▇☉⊕∏㊣▼▽▕▔◤◥◢◣¤∷∈∩≈∽∝∵∴╬≮≯〓〧〨⊿㏕");
}

bool CodeTable::load(const QString &path)
{
    return read(path) == ReadRefusal::None;
}

bool CodeTable::load(const QString &folder, const QString &name)
{
    const QString path = pathToRead(folder, name);
    if (path.isEmpty()) {
        clear();
        return false;
    }
    const ReadRefusal refusal = read(path);
    logRefusal(name, refusal);
    return refusal == ReadRefusal::None;
}

QString CodeTable::pathToRead(const QString &folder, const QString &name)
{
    return containedFileToRead(QStringLiteral("Code table"), folder, name);
}

ReadRefusal CodeTable::read(const QString &path)
{
    beginParse();
    const TextLineReader reader { [this]() { beginParse(); }, [this](QStringView line) { parseLine(line); } };
    const ReadRefusal refusal = readTextFileLines(path, reader);
    if (refusal != ReadRefusal::None) {
        clear();
        return refusal;
    }
    endParse();
    return ReadRefusal::None;
}

void CodeTable::logRefusal(const QString &name, ReadRefusal refusal)
{
    // Between the check and the read the file may have changed; still one line.
    if (refusal != ReadRefusal::None && refusal != ReadRefusal::Missing)
        logRefusedFile(QStringLiteral("Code table"), name, refusalText(refusal));
}

void CodeTable::clear()
{
    m_chars = QString();
    m_entries = QVector<Entry>();
    m_hintIndex = QVector<quint32>();
    m_lineNumber = 0;
    m_lastSpacedLineWellFormed = false;
    m_loaded = false;
}

bool CodeTable::isEmpty() const
{
    return m_entries.isEmpty();
}

void CodeTable::parse(const QString &content)
{
    beginParse();
    // A final line break ends the last line; it does not start another one.
    forEachLine(content, [this](QStringView line) { parseLine(line); });
    endParse();
}

void CodeTable::beginParse()
{
    clear();
    m_loaded = true;
}

void CodeTable::parseLine(QStringView line)
{
    ++m_lineNumber;
    if (quint32(m_lineNumber) > LineMask)
        return; // beyond any table a file can hold
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // The parts between the runs of white space: the word, the code, and whether there is more.
    const int n = line.size();
    int wordEnd = 0;
    while (wordEnd < n && !line.at(wordEnd).isSpace())
        ++wordEnd;
    const bool spaced = wordEnd < n;
    QStringView word = line;
    QStringView code;
    bool wellFormed = false;
    if (spaced) {
        int codeStart = wordEnd;
        while (codeStart < n && line.at(codeStart).isSpace())
            ++codeStart;
        int codeEnd = codeStart;
        while (codeEnd < n && !line.at(codeEnd).isSpace())
            ++codeEnd;
        word = line.left(wordEnd);
        code = line.mid(codeStart, codeEnd - codeStart);
        // Exactly two parts: nothing after the code, not even white space.
        wellFormed = codeEnd == n;
        m_lastSpacedLineWellFormed = wellFormed;
    }
    // Tagging: a line without white space is a word without code. Hints and code length take
    // only lines of exactly a word and a code.
    quint32 use = 0;
    if (word.size() >= 2)
        use |= Tag;
    if (wellFormed && !word.isEmpty()) {
        use |= Hint;
        if (!word.contains(QLatin1Char('_')))
            use |= Length;
    }
    if (use == 0)
        return;
    Entry entry;
    entry.start = quint32(m_chars.size());
    entry.wordLength = quint32(word.size());
    entry.lineAndUse = quint32(m_lineNumber) | use;
    m_chars.append(word.data(), word.size());
    m_chars.append(code.data(), code.size());
    m_entries.append(entry);
}

void CodeTable::endParse()
{
    // Open addressing over the entries with a hint: each word once, from its first line with
    // a code. At most three quarters full, so a look-up takes a step or two.
    int count = 0;
    for (int i = 0; i < m_entries.size(); ++i)
        count += (m_entries.at(i).lineAndUse & Hint) && !codeOf(i).isEmpty() ? 1 : 0;
    if (count == 0)
        return;
    int capacity = 1;
    while (capacity < count + count / 3 + 1)
        capacity <<= 1;
    m_hintIndex = QVector<quint32>(capacity, 0);
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!(m_entries.at(i).lineAndUse & Hint) || codeOf(i).isEmpty())
            continue;
        const QStringView word = wordOf(i);
        for (quint32 slot = firstSlot(word, capacity);; slot = (slot + 1) & quint32(capacity - 1)) {
            const quint32 held = m_hintIndex.at(int(slot));
            if (held == 0) {
                m_hintIndex[int(slot)] = quint32(i) + 1;
                break;
            }
            if (wordOf(int(held - 1)) == word)
                break; // an earlier line of the word holds it
        }
    }
}

int CodeTable::hintEntry(QStringView word) const
{
    const int capacity = m_hintIndex.size();
    if (capacity == 0)
        return -1;
    for (quint32 slot = firstSlot(word, capacity);; slot = (slot + 1) & quint32(capacity - 1)) {
        const quint32 held = m_hintIndex.at(int(slot));
        if (held == 0)
            return -1;
        if (wordOf(int(held - 1)) == word)
            return int(held - 1);
    }
}

QStringView CodeTable::wordOf(int entry) const
{
    const Entry &e = m_entries.at(entry);
    return QStringView(m_chars.constData() + e.start, int(e.wordLength));
}

QStringView CodeTable::codeOf(int entry) const
{
    const Entry &e = m_entries.at(entry);
    const quint32 end = entry + 1 < m_entries.size() ? m_entries.at(entry + 1).start : quint32(m_chars.size());
    return QStringView(m_chars.constData() + e.start + e.wordLength, int(end - e.start - e.wordLength));
}

QString CodeTable::code(const QString &word) const
{
    const int entry = hintEntry(word);
    return entry < 0 ? QString() : codeOf(entry).toString();
}

QString CodeTable::hintFor(const QString &page, const QString &entry, const QString &colour) const
{
    if (entry.size() >= page.size())
        return QString();
    const QString c = characterAt(page, entry.size());
    const QString code = this->code(c);
    if (code.isEmpty())
        return QString();
    return c + QLatin1Char(' ') + QStringLiteral("<font color='") + colour + QStringLiteral("';><b>") + code
        + QStringLiteral("</b></font>");
}

PhraseTagging CodeTable::tagPhrases(const QString &text, const QString &page) const
{
    PhraseTagging result;
    result.tagMarker = firstSymbolNotIn(page, QString());
    result.phraseList = text;
    QVector<Segment> segments;
    if (!text.isEmpty())
        segments.append({ false, text });

    if (!page.isEmpty() && m_loaded) {
        // A word can stand in the text only when its first two characters do.
        QSet<quint32> pairs;
        for (int i = 0; i + 1 < text.size(); ++i)
            pairs.insert(pairKey(text.at(i), text.at(i + 1)));
        for (int e = 0; e < m_entries.size(); ++e) {
            const quint32 lineAndUse = m_entries.at(e).lineAndUse;
            if (!(lineAndUse & Tag))
                continue;
            const QStringView word = wordOf(e);
            if (!pairs.contains(pairKey(word.at(0), word.at(1))))
                continue;
            bool found = false;
            for (const Segment &s : segments) {
                if (!s.tag && s.text.contains(word)) {
                    found = true;
                    break;
                }
            }
            if (!found)
                continue;
            const QString tag = result.tagMarker + QString::number(lineAndUse & LineMask) + result.tagMarker;
            const QString phrase = word.toString();
            result.phraseTags.append(tag);
            if (result.phraseToCode.value(phrase).isEmpty())
                result.phraseToCode.insert(phrase, codeOf(e).toString());
            if (result.tagToPhrase.value(tag).isEmpty())
                result.tagToPhrase.insert(tag, phrase);
            // Cut the runs at the phrase, so shorter words inside it are not tagged again.
            QVector<Segment> next;
            for (const Segment &s : qAsConst(segments)) {
                if (s.tag) {
                    next.append(s);
                    continue;
                }
                int from = 0;
                int at;
                while ((at = s.text.indexOf(word, from)) >= 0) {
                    if (at > from)
                        next.append({ false, s.text.mid(from, at - from) });
                    next.append({ true, tag });
                    from = at + word.size();
                }
                if (from < s.text.size())
                    next.append({ false, s.text.mid(from) });
            }
            segments = next;
        }
    }

    if (!result.phraseTags.isEmpty()) {
        result.phraseList.clear();
        for (const Segment &s : qAsConst(segments))
            result.phraseList += s.tag ? QLatin1Char(' ') + s.text + QLatin1Char(' ') : s.text;
    }
    for (const Segment &s : qAsConst(segments))
        result.phrasePieces.append(s.text);
    result.phraseMarker = firstSymbolNotIn(page, result.tagMarker);
    return result;
}

QString CodeTable::theoreticalCodeLength(const QString &text) const
{
    if (text.isEmpty() || !m_loaded || !m_lastSpacedLineWellFormed)
        return QString();
    QString w = text;
    // How often each UTF-16 unit stands in W: a word whose first character is not in W
    // cannot be found in it, and most of a large table is skipped by that test alone.
    std::vector<int> counts(0x10000, 0);
    for (const QChar c : qAsConst(w))
        ++counts[c.unicode()];
    for (int e = 0; e < m_entries.size(); ++e) {
        if (!(m_entries.at(e).lineAndUse & Length))
            continue;
        const QStringView word = wordOf(e);
        if (counts[word.at(0).unicode()] == 0)
            continue;
        // Occurrences as replace() takes them: from left to right, without overlap.
        int found = 0;
        for (int at = w.indexOf(word); at >= 0; at = w.indexOf(word, at + word.size()))
            ++found;
        if (found == 0)
            continue;
        const QStringView code = codeOf(e);
        w.replace(word.toString(), code.toString());
        for (const QChar c : word)
            counts[c.unicode()] -= found;
        for (const QChar c : code)
            counts[c.unicode()] += found;
    }
    return QString::number(double(w.size()) / text.size(), 'f', 2);
}

QString colourPhrases(
    const QString &html, bool first, PhraseTagging *tagging, const PhraseColourOptions &options, QString *extraHint)
{
    enum Kind { Markup, Text, Phrase };
    struct Piece {
        Kind kind;
        QString text; // markup, text, or the phrase
    };
    // Markup stays as it is; phrases are looked for in the text between the tags only.
    QVector<Piece> pieces;
    int i = 0;
    while (i < html.size()) {
        if (html.at(i) == QLatin1Char('<')) {
            int close = html.indexOf(QLatin1Char('>'), i);
            if (close < 0)
                close = html.size() - 1;
            pieces.append({ Markup, html.mid(i, close - i + 1) });
            i = close + 1;
            continue;
        }
        int next = html.indexOf(QLatin1Char('<'), i);
        if (next < 0)
            next = html.size();
        pieces.append({ Text, html.mid(i, next - i) });
        i = next;
    }

    for (const QString &tag : qAsConst(tagging->phraseTags)) {
        const QString phrase = tagging->tagToPhrase.value(tag);
        if (phrase.isEmpty())
            continue;
        QVector<Piece> next;
        for (const Piece &p : qAsConst(pieces)) {
            if (p.kind != Text) {
                next.append(p);
                continue;
            }
            int from = 0;
            int at;
            while ((at = p.text.indexOf(phrase, from)) >= 0) {
                if (at > from)
                    next.append({ Text, p.text.mid(from, at - from) });
                next.append({ Phrase, phrase });
                from = at + phrase.size();
            }
            if (from < p.text.size())
                next.append({ Text, p.text.mid(from) });
        }
        pieces = next;
    }

    int phrases = 0;
    for (const Piece &p : qAsConst(pieces))
        phrases += p.kind == Phrase ? 1 : 0;
    int u = 0;
    if (first)
        tagging->phraseColourIndex = phrases;
    else
        u = tagging->phraseColourIndex - phrases; // phrases typed since the page was shown

    // Consecutive phrases alternate; each keeps its colour while the text before it is typed.
    QString result;
    int k = 0;
    for (const Piece &p : qAsConst(pieces)) {
        if (p.kind != Phrase) {
            result += p.text;
            continue;
        }
        const QString &colour = (u + k) % 2 != 0 ? options.colourOne : options.colourTwo;
        result += QStringLiteral("<font color='") + colour + QStringLiteral("'>") + p.text + QStringLiteral("</font>");
        ++k;
    }

    if (first) {
        for (const QString &tag : qAsConst(tagging->phraseTags))
            tagging->phraseList.replace(tag, tagging->tagToPhrase.value(tag));
    }

    if (options.codeHint && extraHint) {
        extraHint->clear();
        // The untyped part begins with a phrase: its code goes to the title after the hint.
        const int plainSpanLength = 36; // "<span style='white-space:pre-wrap;'>"
        const Piece *lead = nullptr;
        if (!pieces.isEmpty() && pieces.at(0).kind == Phrase)
            lead = &pieces.at(0);
        else if (pieces.size() > 1 && pieces.at(0).kind == Markup && pieces.at(0).text.size() == plainSpanLength
            && pieces.at(1).kind == Phrase)
            lead = &pieces.at(1);
        if (lead) {
            *extraHint = QStringLiteral("&nbsp;&nbsp;") + lead->text + QLatin1Char(' ')
                + QStringLiteral("<font color='") + options.hintColour + QStringLiteral("';><b>")
                + tagging->phraseToCode.value(lead->text) + QStringLiteral("</b></font>");
        }
    }
    return result;
}
