#include "app/core/textdate.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace
{

// Month names of every locale Qt knows, short and long, as written and as they stand alone,
// mapped to their month. Where two locales give one name different months (rare), the first
// locale asked wins: the system locale and English come first.
QHash<QString, int> buildMonthNames()
{
    QList<QLocale> locales { QLocale::system(), QLocale::c() };
    // The locales that matchingLocales returns carry the C locale's names in Qt 5; made again
    // from their language, script and country they carry their own.
    for (const QLocale &found : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry))
        locales.append(QLocale(found.language(), found.script(), found.country()));
    QHash<QString, int> names;
    for (const QLocale &locale : qAsConst(locales)) {
        for (int month = 1; month <= 12; ++month) {
            for (const QString &name :
                { locale.monthName(month, QLocale::ShortFormat), locale.monthName(month, QLocale::LongFormat),
                    locale.standaloneMonthName(month, QLocale::ShortFormat),
                    locale.standaloneMonthName(month, QLocale::LongFormat) }) {
                const QString key = name.toCaseFolded();
                if (!key.isEmpty() && !names.contains(key))
                    names.insert(key, month);
            }
        }
    }
    return names;
}

int monthOf(const QString &token)
{
    // Month names that are numbers ("9月", "9월") carry their month in their digits.
    static const QRegularExpression leadingNumber(QStringLiteral("^(\\d{1,2})\\D"));
    const QRegularExpressionMatch match = leadingNumber.match(token);
    if (match.hasMatch()) {
        const int month = match.captured(1).toInt();
        return month >= 1 && month <= 12 ? month : 0;
    }
    static const QHash<QString, int> names = buildMonthNames();
    return names.value(token.toCaseFolded(), 0);
}

} // namespace

QDate readTextDate(const QString &text)
{
    const QDate direct = QDate::fromString(text, Qt::TextDate);
    if (direct.isValid())
        return direct;
    // Day name, month name, day, year; the day name is not needed and may hold blanks.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return QDate();
    bool dayOk = false;
    bool yearOk = false;
    const int year = parts.at(parts.size() - 1).toInt(&yearOk);
    const int day = parts.at(parts.size() - 2).toInt(&dayOk);
    const int month = monthOf(parts.at(parts.size() - 3));
    if (!dayOk || !yearOk || month == 0)
        return QDate();
    return QDate(year, month, day);
}
