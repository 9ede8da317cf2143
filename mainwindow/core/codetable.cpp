#include "mainwindow/core/codetable.h"

#include "app/core/textfile.h"
#include "mainwindow/core/codetablereader.h"

#include <QtCore/QSet>

#include <vector>

namespace
{

quint32 pairKey(QChar a, QChar b)
{
    return (quint32(a.unicode()) << 16) | b.unicode();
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
    bool ok = false;
    const QString content = readTextFile(path, &ok);
    return take(content, ok);
}

bool CodeTable::load(const QString &folder, const QString &name)
{
    const CodeTableFile file = readCodeTableFile(folder, name);
    return take(file.text, file.status == CodeTableFile::Read);
}

bool CodeTable::take(const QString &content, bool read)
{
    if (!read) {
        clear();
        return false;
    }
    parse(content);
    return true;
}

void CodeTable::clear()
{
    m_hints.clear();
    m_tagEntries.clear();
    m_lengthEntries.clear();
    m_lastSpacedLineWellFormed = false;
    m_loaded = false;
}

bool CodeTable::isEmpty() const
{
    return m_hints.isEmpty() && m_tagEntries.isEmpty() && m_lengthEntries.isEmpty();
}

void CodeTable::parse(const QString &content)
{
    clear();
    m_loaded = true;
    const QVector<QStringRef> lines = codeTableLines(content);
    const int count = lines.size();
    m_hints.reserve(count);
    m_lengthEntries.reserve(count);
    for (int number = 1; number <= count; ++number) {
        const QStringRef &line = lines.at(number - 1);
        const QVector<QStringRef> parts = splitAtWhiteSpace(line);
        const bool spaced = parts.size() > 1;
        // Tagging: a line without white space is a word without code.
        const QString word = spaced ? parts.at(0).toString() : line.toString();
        const QString code = spaced ? parts.at(1).toString() : QString();
        if (word.size() >= 2)
            m_tagEntries.append({ word, code, number, pairKey(word.at(0), word.at(1)) });
        if (!spaced)
            continue;
        // Hints and code length take only lines of exactly a word and a code.
        const bool wellFormed = parts.size() == 2;
        m_lastSpacedLineWellFormed = wellFormed;
        if (!wellFormed || word.isEmpty())
            continue;
        QString &hint = m_hints[word];
        if (hint.isEmpty())
            hint = code;
        if (!word.contains(QLatin1Char('_')))
            m_lengthEntries.append({ word, code });
    }
}

QString CodeTable::code(const QString &word) const
{
    return m_hints.value(word);
}

QString CodeTable::hintFor(const QString &page, const QString &entry, const QString &colour) const
{
    if (entry.size() >= page.size())
        return QString();
    const QString c = characterAt(page, entry.size());
    const QString code = m_hints.value(c);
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
        for (const TagEntry &entry : m_tagEntries) {
            if (!pairs.contains(entry.firstPair))
                continue;
            bool found = false;
            for (const Segment &s : segments) {
                if (!s.tag && s.text.contains(entry.word)) {
                    found = true;
                    break;
                }
            }
            if (!found)
                continue;
            const QString tag = result.tagMarker + QString::number(entry.line) + result.tagMarker;
            result.phraseTags.append(tag);
            if (result.phraseToCode.value(entry.word).isEmpty())
                result.phraseToCode.insert(entry.word, entry.code);
            if (result.tagToPhrase.value(tag).isEmpty())
                result.tagToPhrase.insert(tag, entry.word);
            // Cut the runs at the phrase, so shorter words inside it are not tagged again.
            QVector<Segment> next;
            for (const Segment &s : qAsConst(segments)) {
                if (s.tag) {
                    next.append(s);
                    continue;
                }
                int from = 0;
                int at;
                while ((at = s.text.indexOf(entry.word, from)) >= 0) {
                    if (at > from)
                        next.append({ false, s.text.mid(from, at - from) });
                    next.append({ true, tag });
                    from = at + entry.word.size();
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
    for (const LengthEntry &entry : m_lengthEntries) {
        if (counts[entry.word.at(0).unicode()] == 0)
            continue;
        // Occurrences as replace() takes them: from left to right, without overlap.
        int found = 0;
        for (int at = w.indexOf(entry.word); at >= 0; at = w.indexOf(entry.word, at + entry.word.size()))
            ++found;
        if (found == 0)
            continue;
        w.replace(entry.word, entry.code);
        for (const QChar c : entry.word)
            counts[c.unicode()] -= found;
        for (const QChar c : entry.code)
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
