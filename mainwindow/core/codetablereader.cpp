/*
 * Reads code table files and cuts their text into entries. Text is first split into lines as
 * references into the caller's string, then each line is split either at its TABs or at runs of
 * white space. The references copy nothing, so the text must outlive them; the words and codes
 * handed out in the results are copies.
 */
#include "mainwindow/core/codetablereader.h"

#include "app/core/textfile.h"

#include <QtCore/QDir>

QString codeTableFolder()
{
    return QStringLiteral("编码文件");
}

QStringList codeTableNames(const QString &folder)
{
    return QDir(folder, QStringLiteral("*.txt"), QDir::Name | QDir::IgnoreCase).entryList();
}

CodeTableFile readCodeTableFile(const QString &folder, const QString &name)
{
    CodeTableFile file;
    bool ok = false;
    ReadRefusal refusal = ReadRefusal::None;
    file.text = readContainedTextFile(QStringLiteral("Code table"), folder, name, &ok, &refusal);
    if (ok)
        file.status = CodeTableFile::Read;
    else
        file.status = refusal == ReadRefusal::Missing ? CodeTableFile::Missing : CodeTableFile::Refused;
    return file;
}

QVector<QStringRef> codeTableLines(const QString &text)
{
    QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    // The text "a", LF, "b", LF splits into three parts, the last one empty; dropping it leaves
    // two lines. Empty text gives no lines at all, while blank lines inside the text stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QStringRef &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QVector<QStringRef> splitAtWhiteSpace(const QStringRef &line)
{
    QVector<QStringRef> parts;
    int start = 0;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        if (!line.at(i).isSpace()) {
            ++i;
            continue;
        }
        // A blank before "ab" makes start and i both 0 here, which appends the empty first part;
        // "ab", two blanks, "cd" gives just "ab" and "cd".
        parts << line.mid(start, i - start);
        while (i < n && line.at(i).isSpace())
            ++i;
        start = i;
    }
    parts << line.mid(start);
    return parts;
}

QVector<CodeTableEntry> readTabEntries(const QString &text)
{
    const QVector<QStringRef> lines = codeTableLines(text);
    QVector<CodeTableEntry> entries;
    entries.reserve(lines.size());
    for (const QStringRef &line : lines) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue; // no TAB, or an empty word
        const int next = line.indexOf(QLatin1Char('\t'), tab + 1);
        const int codeEnd = next < 0 ? line.size() : next;
        entries.append({ line.left(tab).toString(), line.mid(tab + 1, codeEnd - tab - 1).toString() });
    }
    return entries;
}

SplitCode findSplitCode(const QString &text, const QString &character)
{
    SplitCode result;
    for (const QStringRef &line : codeTableLines(text)) {
        const QVector<QStringRef> fields = splitAtWhiteSpace(line);
        // A blank line yields one field and "a b " three, so either one ahead of the character
        // stops the search.
        if (fields.size() != 2) {
            result.verdict = SplitCode::Malformed;
            return result;
        }
        if (fields.at(0) == character) {
            result.verdict = SplitCode::Found;
            result.code = fields.at(1).toString();
            return result;
        }
    }
    return result;
}
