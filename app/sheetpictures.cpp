#include "app/sheetpictures.h"

#include <QtGui/private/qcssparser_p.h>

namespace
{

// Texts inside texts inside texts ... are sheets to a few levels; deeper, a text that names a
// picture at all is dropped.
constexpr int maxDepth = 4;

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The sheet to hand to Qt so that its scanner reads exactly `scanned`: a "\" that it would take
// for the start of a code is written as the code of "\" itself.
QString forTheScanner(const QString &scanned)
{
    QString sheet;
    sheet.reserve(scanned.size());
    for (int i = 0; i < scanned.size(); ++i) {
        if (scanned.at(i) == QLatin1Char('\\') && i + 1 < scanned.size() && isHexDigit(scanned.at(i + 1)))
            sheet += QStringLiteral("\\00005c");
        else
            sheet += scanned.at(i);
    }
    return sheet;
}

// A text of the sheet that reads as `content`.
QString quoted(const QString &content)
{
    QString text = QStringLiteral("\"");
    for (const QChar c : content) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
            || c == QLatin1Char('\f'))
            text += QLatin1Char('\\');
        text += c;
    }
    return text + QLatin1Char('"');
}

struct Found {
    QString path; // a picture's path; empty for a text, and for url(), which loads nothing
    int start = 0; // in the scanned text
    int end = 0;
    QString text; // a text's content
};

// The pictures (url(...)) and the texts of a sheet, as Qt's parser reads its terms.
QList<Found> terms(const QString &sheet, QString *scanned)
{
    QCss::Parser parser(sheet);
    QList<Found> found;
    *scanned = parser.symbols.isEmpty() ? QString() : parser.symbols.first().text;
    for (int i = 0; i < parser.symbols.size(); ++i) {
        const QCss::TokenType token = parser.symbols.at(i).token;
        if (token != QCss::FUNCTION && token != QCss::STRING)
            continue;
        parser.index = i + 1;
        QCss::Value value;
        if (!parser.parseTerm(&value) || parser.index <= i)
            continue;
        // The term ends at its last token; the parser also takes the blanks after it.
        int lastIndex = parser.index - 1;
        while (lastIndex > i && parser.symbols.at(lastIndex).token == QCss::S)
            --lastIndex;
        const QCss::Symbol &first = parser.symbols.at(i);
        const QCss::Symbol &last = parser.symbols.at(lastIndex);
        Found term;
        term.start = first.start;
        term.end = last.start + last.len;
        if (value.type == QCss::Value::Uri)
            term.path = value.variant.toString();
        else if (value.type == QCss::Value::String)
            term.text = value.variant.toString();
        else
            continue;
        found << term;
        // A picture's own text (url("x")) is no sheet of its own.
        if (value.type == QCss::Value::Uri)
            i = parser.index - 1;
    }
    return found;
}

void collectPaths(const QString &sheet, int depth, QStringList *paths)
{
    QString scanned;
    for (const Found &term : terms(sheet, &scanned)) {
        if (!term.path.isEmpty())
            *paths << term.path;
        else if (!term.text.isEmpty() && depth < maxDepth)
            collectPaths(term.text, depth + 1, paths);
    }
}

CheckedSheet check(const QString &sheet, const PictureRefusal &refusal, int depth)
{
    CheckedSheet checked;
    QString scanned;
    QString kept;
    int at = 0;
    bool changed = false;
    for (const Found &term : terms(sheet, &scanned)) {
        QString replacement;
        if (term.path.isEmpty()) {
            if (term.text.isEmpty())
                continue;
            if (depth >= maxDepth) {
                if (sheetPicturePaths(term.text).isEmpty())
                    continue;
                checked.refused << term.text.left(60) + QStringLiteral(": a sheet inside sheets too deep");
                replacement = QStringLiteral("\"\"");
            } else {
                const CheckedSheet inner = check(term.text, refusal, depth + 1);
                if (inner.refused.isEmpty())
                    continue;
                checked.refused << inner.refused;
                replacement = quoted(inner.sheet);
            }
        } else {
            const QString why = refusal(term.path);
            if (why.isEmpty())
                continue;
            checked.refused << term.path + QStringLiteral(": ") + why;
            replacement = QStringLiteral("url()");
        }
        kept += scanned.midRef(at, term.start - at);
        kept += replacement;
        at = term.end;
        changed = true;
    }
    if (changed) {
        kept += scanned.midRef(at);
        checked.sheet = forTheScanner(kept);
    } else {
        checked.sheet = sheet;
    }
    return checked;
}

} // namespace

QStringList sheetPicturePaths(const QString &sheet)
{
    QStringList paths;
    collectPaths(sheet, 0, &paths);
    return paths;
}

bool namesSheetFile(const QString &sheet)
{
    return sheet.startsWith(QLatin1String("file:///"));
}

CheckedSheet checkSheetPictures(const QString &sheet, const PictureRefusal &refusal)
{
    CheckedSheet checked = check(sheet, refusal, 0);
    if (namesSheetFile(checked.sheet)) {
        const int lineEnd = checked.sheet.indexOf(QLatin1Char('\n'));
        checked.refused << checked.sheet.left(lineEnd >= 0 && lineEnd < 120 ? lineEnd : 120)
                + QStringLiteral(": a sheet that names a file to read in its place");
        checked.sheet.prepend(QLatin1Char(' '));
    }
    return checked;
}
