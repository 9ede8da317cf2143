/*
 * Works on plain strings to get a text ready for typing and to take apart a text copied from a
 * chat. prepareTypingText() normalises white space and symbols. pickMarkerCharacters() shuffles
 * markerPool() with the caller's random source until it finds two characters the text lacks.
 * parseSegmentHeader() works backwards from the last header line to the content and the title.
 * Nothing is kept between calls except constant patterns and the pool.
 */
#include "mainwindow/core/textprep.h"

#include "app/core/myapp.h"
#include "mainwindow/core/typingmodes.h"

#include <QtCore/QRegularExpression>

QString prepareTypingText(QString text, bool removeSpaces, bool replaceSymbols, int pattern)
{
    static const QRegularExpression latin(QStringLiteral("[a-z]|[A-Z]"));
    // A single ASCII letter anywhere keeps all the spaces, because removing them would run words
    // together. "你 好" becomes "你好", but "你 好 ok" stays as it is.
    if (removeSpaces && pattern != OriginalMode && !text.contains(latin)) {
        // simplified() first turns tabs, line breaks and other white space into single blanks, so
        // the one remove() below takes them all. Line breaks are lost on this path.
        text = text.simplified();
        text.remove(QLatin1Char(' '));
    }
    // The entry pane knows only line feeds; a carriage return could never be typed.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the replacement of "\r\n". In the other order each Windows line end would become
    // two line feeds.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (replaceSymbols)
        myApp::ReplaceSymbols(text);
    return text;
}

QString markerPool()
{
    return QStringLiteral(
        "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫ㎎㎏㎜㎝㎞㎡μ㏄㏎㏑㏒㏕абвгдежзийклмнопрстуфхцчшщъыьэюяё€"
        "＄￠￡￥¤＋－×÷ぁあぃいぅうぇえぉおかがきぎぱくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねの"
        "はばひびぴふぶぷ"
        "へべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん゛ゝゞ←→↑↓↗↙↘↖↔↕ァアィイゥウェエォオカガキギクグケゲコ"
        "ゴサザシジスズセ"
        "ゼソゾタダチヂッツヅテデトドナニヌネノハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲ"
        "ンヴヵヶーヽヾ⑴⑵⑶⑷⑸⑹"
        "⑺⑻⑼⑽⑾⑿⒀⒁⒂⒃⒄⒅⒆⒇ⅰⅱⅲⅳⅴⅵⅶⅷⅸāáǎàōóǒòêēéěèīíǐìǖǘǚǜüūúǔùʒ＜＝＞±∈∏√∥∩∪∴∵≈≠≡≤≥≦≧∑∕∝∞∟∠∣∧∨∫∮∶∷∽≌≒≮≯⊕⊙⊥⊿℃°‰"
        "♂♀№☆★○●◇◆□■△▲※〓＃＾§◎＆＠＼＿￣ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηικλνξοπρστυφθψω┌└┐┘┍─│├┤┬┴┼");
}

MarkerCharacters pickMarkerCharacters(const QString &text, const std::function<int()> &draw)
{
    static const QString pool = markerPool();
    const int n = pool.size();
    MarkerCharacters markers;
    do {
        // Each try shuffles a fresh copy of the pool, and the first two characters of the result
        // are the candidates.
        QString work = pool;
        for (int i = 0; i < n; ++i) {
            // Taken as unsigned: a source may give negative values, and a negative index would
            // reach outside the pool.
            const int j = int(quint32(draw()) % quint32(n));
            const QChar held = work[i];
            work[i] = work[j];
            work[j] = held;
        }
        markers.ampersand = work.mid(0, 1);
        markers.lessThan = work.mid(1, 1);
        // tries counts the passes made, so it is at least 1 and at most 1000. The loop then ends
        // with the pair drawn last.
        ++markers.tries;
    } while ((text.contains(markers.ampersand) || text.contains(markers.lessThan)) && markers.tries <= 999);
    return markers;
}

// For "T\nC\n-----第12段" the number is 12, the content "C" and the title "T". On each early return
// ok stays false and the other fields keep their defaults, so check ok first.
SegmentHeader parseSegmentHeader(const QString &text)
{
    SegmentHeader header;
    if (text.isEmpty())
        return header;
    // The leading line feed is part of the pattern, so a header on the very first line does not
    // match. Text after 段 is ignored.
    static const QRegularExpression pattern(QStringLiteral("\n-----第[0-9]{1,}段"));
    QRegularExpressionMatch last;
    // Runs through all the matches to keep the last one, since a copied chat may hold several
    // segments and the newest stands at the bottom.
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        return header;
    QString numberText = last.captured();
    numberText.remove(QLatin1Char('\n'))
        .remove(QStringLiteral("-----"))
        .remove(QStringLiteral("第"))
        .remove(QStringLiteral("段"));
    bool converted = false;
    const int number = numberText.toInt(&converted);
    // Digits beyond the range of an int are no segment number.
    if (!converted)
        return header;
    QString rest = text.left(last.capturedStart());
    // The content line is taken with the line feed before it, so removing it from the rest
    // leaves the title as the last line.
    QString content = rest.mid(qMax(0, rest.lastIndexOf(QLatin1Char('\n'))));
    if (!content.isEmpty())
        rest.remove(content);
    QString title = rest.mid(qMax(0, rest.lastIndexOf(QLatin1Char('\n'))));
    const auto stripBreaks
        = [](QString &s) { s.remove(QStringLiteral("\r\n")).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
    stripBreaks(content);
    stripBreaks(title);
    // A blank line above the header, or nothing above it, means there is no content to type. A
    // missing title is accepted.
    if (content.isEmpty())
        return header;
    header.ok = true;
    header.number = number;
    header.title = title;
    header.content = content;
    return header;
}

QString noSegmentTextNotice()
{
    return QStringLiteral("暂无文本(如有跟打文本而无法载入，请在菜单→载文中更改获取方式)！");
}
