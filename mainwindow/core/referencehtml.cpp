/*
 * Compares a page with the entry typed against it, one UTF-16 unit at a time, and expresses the
 * result either as HTML or as a format per character. buildReferenceHtml writes nested spans,
 * referenceFormatAt gives the same answer for one position, and parseReferenceHtml turns the
 * markup back into text and formats. The mode rules stand in both of the first two, so a change to
 * one needs the same change in the other. The parser knows a handful of tags and style names, so
 * new markup needs a new case there. changedRuns then reduces two format states to the stretches
 * that differ.
 */
#include "mainwindow/core/referencehtml.h"

#include "mainwindow/core/typingmodes.h"

#include <cmath>

namespace
{

const QString markedSpan = QStringLiteral("<span style='background-color:%1;white-space:pre-wrap;'>");
const QString markedSpanWithText = QStringLiteral("<span style='background-color:%1;color:%2;white-space:pre-wrap;'>");
// The leading semicolon matters: "color:" alone would also match inside "background-color:" and
// return the mark's colour as the text colour.
const QString textColourAttribute = QStringLiteral(";color:");

QString markSpan(const QString &mark, const QString &text)
{
    return text.isEmpty() ? markedSpan.arg(mark) : markedSpanWithText.arg(mark, text);
}

// The relative luminance of "#rgb" or "#rrggbb"; negative for any other form.
double luminance(const QString &colour)
{
    QString hex = colour.mid(1);
    if (!colour.startsWith(QLatin1Char('#')) || (hex.size() != 3 && hex.size() != 6))
        return -1;
    // Doubles each digit of the short form: "#f80" is read as ff8800.
    if (hex.size() == 3)
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    double sum = 0;
    const double weights[3] = { 0.2126, 0.7152, 0.0722 };
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int value = hex.midRef(2 * i, 2).toInt(&ok, 16);
        if (!ok)
            return -1;
        // Undoes the sRGB gamma before weighting. The weights add up to 1, so black gives 0, white
        // gives 1 and #808080 about 0.216.
        const double c = value / 255.0;
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The pane's colour where it stands out from the mark, else black or white.
QString textOverMark(const QString &mark, const QString &paneText)
{
    const double paneContrast = contrastRatio(mark, paneText);
    // 0 means that one of the colours could not be read; like sufficient contrast, it leaves the
    // pane's colour in place. White text on #cccccc has a ratio of about 1.6, so it goes on to the
    // choice below, where black wins with about 13.
    if (paneContrast == 0 || paneContrast >= 3)
        return QString();
    const QString black = QStringLiteral("#000000");
    const QString white = QStringLiteral("#ffffff");
    return contrastRatio(mark, black) >= contrastRatio(mark, white) ? black : white;
}
const QString plainSpan = QStringLiteral("<span style='white-space:pre-wrap;'>");
const QString spanEnd = QStringLiteral("</span>");

} // namespace

QString buildReferenceHtml(const ReferenceInput &in)
{
    QString r = in.page;
    QString e = in.entry;
    // Stand-ins keep "&" and "<" out of the markup until the very end.
    for (QString *s : { &r, &e }) {
        s->replace(QLatin1Char('&'), in.ampersandMarker);
        s->replace(QLatin1Char('<'), in.lessThanMarker);
    }
    const bool showMarks = !TypingModes::marksWaitForTheEnd(in.typingMode) || in.revealMarks;
    QString typed;
    const int common = qMin(r.size(), e.size());
    for (int i = 0; i < common; ++i) {
        // The span shows the page's character, not the one typed in its place.
        if (r[i] != e[i] && showMarks)
            typed += markSpan(in.wrongColour, in.wrongTextColour) + r[i] + spanEnd;
        else
            typed += r[i];
    }
    QString html;
    // Without the outer span the typed part looks like untyped text until the marks are revealed.
    if (TypingModes::hidesTypedPartUntilTheEnd(in.typingMode) && !in.revealMarks)
        html = typed;
    else
        html = markSpan(in.typedColour, in.typedTextColour) + typed + spanEnd;
    // Page of 5, entry of 3: the last 2 characters follow as untyped. An entry longer than the
    // page has no rest, and its surplus is not shown.
    if (r.size() >= e.size()) {
        QString rest = plainSpan + r.right(r.size() - e.size()) + spanEnd;
        if (in.colourUntyped)
            rest = in.colourUntyped(rest);
        html += rest;
    }
    // Replacing an empty string would insert the entity at every position, so an empty marker is
    // skipped.
    if (!in.ampersandMarker.isEmpty())
        html.replace(in.ampersandMarker, QStringLiteral("&amp;"));
    if (!in.lessThanMarker.isEmpty())
        html.replace(in.lessThanMarker, QStringLiteral("&lt;"));
    return html;
}

CharFormatSpec referenceFormatAt(const ReferenceInput &in, int position)
{
    CharFormatSpec format;
    // Only the typed part is marked; the untyped rest and typing past the page are plain.
    if (position < 0 || position >= qMin(in.page.size(), in.entry.size()))
        return format;
    const bool showMarks = !TypingModes::marksWaitForTheEnd(in.typingMode) || in.revealMarks;
    // The wrong mark goes first because its span is the inner one in the markup. While marks are
    // held back, a wrong character falls through and is treated like a correct one.
    if (showMarks && in.page[position] != in.entry[position]) {
        format.background = in.wrongColour;
        format.foreground = in.wrongTextColour;
    } else if (!TypingModes::hidesTypedPartUntilTheEnd(in.typingMode) || in.revealMarks) {
        format.background = in.typedColour;
        format.foreground = in.typedTextColour;
    }
    return format;
}

double contrastRatio(const QString &a, const QString &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    if (la < 0 || lb < 0)
        return 0;
    // The 0.05 keeps the divisor above zero; black and white give 1.05 / 0.05 = 21, in either
    // order.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

MarkTextColours markTextColours(const QString &typedMark, const QString &wrongMark, const QString &paneText)
{
    MarkTextColours colours;
    colours.typed = textOverMark(typedMark, paneText);
    colours.wrong = textOverMark(wrongMark, paneText);
    // An empty wrong colour would inherit the typed one in the markup but mean none in
    // referenceFormatAt; naming the pane's colour keeps the two alike.
    if (!colours.typed.isEmpty() && colours.wrong.isEmpty())
        colours.wrong = paneText;
    return colours;
}

// Both outputs are cleared first and grow together, one format per UTF-16 unit. After a false
// return they hold what was read up to that point.
bool parseReferenceHtml(const QString &html, QString *text, QVector<CharFormatSpec> *formats)
{
    text->clear();
    formats->clear();
    // Open elements: each sets a background or a foreground, or nothing.
    QVector<CharFormatSpec> stack;
    CharFormatSpec current;
    // Runs from the outermost element inward, so an inner colour wins and an empty one lets the
    // outer colour show. Starting afresh brings the outer colours back when an element closes.
    const auto recompute = [&]() {
        current = CharFormatSpec();
        for (const CharFormatSpec &s : stack) {
            if (!s.background.isEmpty())
                current.background = s.background;
            if (!s.foreground.isEmpty())
                current.foreground = s.foreground;
        }
    };
    const auto attribute = [](const QString &tag, const QString &prefix) {
        const int at = tag.indexOf(prefix);
        if (at < 0)
            return QString();
        const int from = at + prefix.size();
        int end = from;
        while (end < tag.size() && tag[end] != QLatin1Char(';') && tag[end] != QLatin1Char('\''))
            ++end;
        return tag.mid(from, end - from);
    };
    int i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            const int close = html.indexOf(QLatin1Char('>'), i);
            if (close < 0)
                return false;
            const QString tag = html.mid(i, close - i + 1);
            if (tag == spanEnd || tag == QLatin1String("</font>")) {
                if (stack.isEmpty())
                    return false;
                stack.removeLast();
            } else if (tag.startsWith(QLatin1String("<span"))) {
                CharFormatSpec s;
                s.background = attribute(tag, QStringLiteral("background-color:"));
                s.foreground = attribute(tag, textColourAttribute);
                // Pushed even when it sets no colour, as plainSpan does, so that its closing tag
                // has an entry to remove.
                stack.append(s);
            } else if (tag.startsWith(QLatin1String("<font"))) {
                CharFormatSpec s;
                s.foreground = attribute(tag, QStringLiteral("color='"));
                stack.append(s);
            } else {
                return false;
            }
            recompute();
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // An entity is several characters of markup but adds one character and one format. Any
            // other "&" is kept as it stands.
            if (html.midRef(i, 5) == QLatin1String("&amp;")) {
                text->append(QLatin1Char('&'));
                formats->append(current);
                i += 5;
                continue;
            }
            if (html.midRef(i, 4) == QLatin1String("&lt;")) {
                text->append(QLatin1Char('<'));
                formats->append(current);
                i += 4;
                continue;
            }
            if (html.midRef(i, 6) == QLatin1String("&nbsp;")) {
                text->append(QChar(0xA0));
                formats->append(current);
                i += 6;
                continue;
            }
        }
        text->append(c);
        formats->append(current);
        ++i;
    }
    return stack.isEmpty();
}

bool underlinedAt(int position, int pageLength, int pageSize, int textLength)
{
    // With a page of 10, a page size of 6 and a text of 20, positions 6 to 9 are underlined; with
    // a text of 6, none.
    return pageSize < qMin(pageLength, textLength) && position >= qMax(0, pageSize) && position < pageLength;
}

void underlineLookAhead(QVector<CharFormatSpec> *formats, int pageSize, int textLength)
{
    for (int i = qMax(0, pageSize); i < formats->size(); ++i) {
        if (underlinedAt(i, formats->size(), pageSize, textLength))
            (*formats)[i].underline = true;
    }
}

QVector<FormatRun> changedRuns(const QVector<CharFormatSpec> &before, const QVector<CharFormatSpec> &after)
{
    QVector<FormatRun> runs;
    for (int i = 0; i < after.size(); ++i) {
        // Positions beyond the old state count as changed; those beyond the new state produce no
        // run.
        if (i >= before.size() || before[i] != after[i])
            addToRuns(&runs, i, after[i]);
    }
    return runs;
}

void addToRuns(QVector<FormatRun> *runs, int position, const CharFormatSpec &format)
{
    // Positions 4 and 5 in one format make a run of start 4 and length 2; position 7 then opens a
    // new run.
    if (!runs->isEmpty() && runs->last().start + runs->last().length == position && runs->last().format == format)
        ++runs->last().length;
    else
        runs->append({ position, 1, format });
}
