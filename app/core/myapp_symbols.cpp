#include "app/core/myapp.h"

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

} // namespace

void myApp::ReplaceSymbols(QString &text)
{
    static const QVector<std::pair<QString, QString>> rules = buildSymbolRules();
    for (const auto &rule : rules)
        text.replace(rule.first, rule.second, Qt::CaseSensitive);
}

int symbolRuleCount()
{
    return buildSymbolRules().size();
}
