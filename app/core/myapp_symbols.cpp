#include "app/core/myapp.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <utility>

namespace
{

// The replacements in the order they apply; later rules see the results of earlier ones.
QVector<std::pair<QString, QString>> buildSymbolRules()
{
    QVector<std::pair<QString, QString>> rules;
    const auto add = [&rules](char16_t from, const QString &to) { rules.append({ QString(QChar(from)), to }); };
    // Full-width digits 1 to 9, then 0.
    for (int d = 1; d <= 9; ++d)
        add(char16_t(0xFF10 + d), QString::number(d));
    add(0xFF10, QStringLiteral("0"));
    // Full-width symbols to ASCII.
    const std::pair<char16_t, char> fullWidth[] = {
        { 0xFF40, '`' },
        { 0xFF0D, '-' },
        { 0xFF1D, '=' },
        { 0xFF3B, '[' },
        { 0xFF3D, ']' },
        { 0xFF0F, '/' },
        { 0xFF5E, '~' },
        { 0xFF20, '@' },
        { 0xFF03, '#' },
        { 0xFF04, '$' },
        { 0xFF05, '%' },
        { 0xFF3E, '^' },
        { 0xFF06, '&' },
        { 0xFF0A, '*' },
        { 0xFF3F, '_' },
        { 0xFF0B, '+' },
        { 0xFF5B, '{' },
        { 0xFF5D, '}' },
        { 0xFF5C, '|' },
        { 0xFF1C, '<' },
        { 0xFF1E, '>' },
        { 0xFF07, '\'' },
        { 0xFF3C, '\\' },
        { 0xFF02, '"' },
    };
    for (const auto &rule : fullWidth)
        add(rule.first, QString(QLatin1Char(rule.second)));
    // ASCII punctuation to Chinese.
    const std::pair<char, char16_t> chinese[] = {
        { ';', 0xFF1B },
        { ':', 0xFF1A },
        { '?', 0xFF1F },
        { '!', 0xFF01 },
        { ',', 0xFF0C },
        { '\'', 0x2018 },
        { '"', 0x201C },
        { '(', 0xFF08 },
        { ')', 0xFF09 },
    };
    for (const auto &rule : chinese)
        rules.append({ QString(QLatin1Char(rule.first)), QString(QChar(rule.second)) });
    // After a Latin letter the Chinese comma, full stop and opening quote go back to ASCII.
    QString letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters.append(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.append(QLatin1Char(c));
    const std::pair<char16_t, char> back[] = { { 0xFF0C, ',' }, { 0x3002, '.' }, { 0x2018, '\'' } };
    for (const auto &rule : back)
        for (const QChar letter : letters)
            rules.append({ QString(letter) + QChar(rule.first), QString(letter) + QLatin1Char(rule.second) });
    return rules;
}

// The rules applied in one pass over the text. The table holds two kinds of rule: single
// characters, which apply first and may chain (＇ becomes ' and then ‘), and a character
// after a Latin letter, which sees what the single rules made. Neither kind makes a letter
// nor a character that a later pair rule starts with, so composing the single rules into one
// map and testing each character's left neighbour gives what applying the rules one after
// another over the whole text gives, in time proportional to the text.
struct SymbolPass {
    QVector<char16_t> single; // every UTF-16 unit to what the single rules make of it
    QHash<char16_t, QVector<std::pair<char16_t, char16_t>>> afterLetter; // second unit -> (first, result)

    SymbolPass()
    {
        single.resize(0x10000);
        for (int u = 0; u < 0x10000; ++u)
            single[u] = char16_t(u);
        // The units some rule has mapped: every other unit still maps to itself. The map is
        // built as the program starts, so a rule looks only at these, not at the whole map.
        QVector<char16_t> moved;
        for (const auto &rule : buildSymbolRules()) {
            if (rule.first.size() == 1) {
                Q_ASSERT(afterLetter.isEmpty()); // single rules come first
                const char16_t from = rule.first.at(0).unicode();
                const char16_t to = rule.second.at(0).unicode();
                // What now maps to `from`: the units earlier rules made `from`, and `from`
                // itself while no rule has moved it.
                for (const char16_t unit : qAsConst(moved))
                    if (single[unit] == from)
                        single[unit] = to;
                if (single[from] == from) {
                    single[from] = to;
                    moved.append(from);
                }
            } else {
                Q_ASSERT(rule.first.size() == 2 && rule.second.size() == 2 && rule.first.at(0) == rule.second.at(0));
                afterLetter[rule.first.at(1).unicode()].append(
                    { rule.first.at(0).unicode(), rule.second.at(1).unicode() });
            }
        }
    }

    void apply(QString &text) const
    {
        QChar *data = text.data();
        const int n = text.size();
        char16_t previous = 0;
        for (int i = 0; i < n; ++i) {
            const char16_t mapped = single[data[i].unicode()];
            char16_t result = mapped;
            if (i > 0) {
                const auto pairs = afterLetter.constFind(mapped);
                if (pairs != afterLetter.constEnd())
                    for (const auto &pair : *pairs)
                        if (pair.first == previous) {
                            result = pair.second;
                            break;
                        }
            }
            // The left neighbour a pair rule sees is the character as the single rules left
            // it: a pair rule's result never starts another pair.
            previous = mapped;
            if (result != data[i].unicode())
                data[i] = QChar(result);
        }
    }
};

} // namespace

void myApp::ReplaceSymbols(QString &text)
{
    static const SymbolPass pass;
    pass.apply(text);
}

void replaceSymbolsRuleByRule(QString &text)
{
    static const QVector<std::pair<QString, QString>> rules = buildSymbolRules();
    for (const auto &rule : rules)
        text.replace(rule.first, rule.second, Qt::CaseSensitive);
}

int symbolRuleCount()
{
    return buildSymbolRules().size();
}
