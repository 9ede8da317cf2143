#include "practice/core/imekeyboard.h"

#include <QtCore/QHash>

namespace ImeKeyboard
{

namespace
{

// The punctuation keys whose captions change in "chinese", with their full-width forms.
const QHash<QString, QString> &chineseCaptions()
{
    static const QHash<QString, QString> captions = {
        { QStringLiteral("btnOther14"), QStringLiteral("；") },
        { QStringLiteral("btnOther22"), QStringLiteral("‘") },
        { QStringLiteral("btnOther15"), QStringLiteral("？") },
        { QStringLiteral("btnOther1"), QStringLiteral("！") },
        { QStringLiteral("btnOther20"), QStringLiteral("（") },
        { QStringLiteral("btnOther21"), QStringLiteral("）") },
        { QStringLiteral("btnOther17"), QStringLiteral("，") },
        { QStringLiteral("btnOther18"), QStringLiteral("。") },
        { QStringLiteral("btnOther13"), QStringLiteral("、") },
    };
    return captions;
}

QVector<Key> makeKeys()
{
    QVector<Key> k;
    const auto named = [&k](const char *name, const QString &caption) {
        k.append({ QLatin1String(name), Kind::Named, caption });
    };
    const auto other = [&k](int number, const QString &caption) {
        k.append({ QStringLiteral("btnOther%1").arg(number), Kind::Other, caption });
    };
    const auto symbol = [&k](int number, const QString &caption) {
        k.append({ QStringLiteral("btnOther%1").arg(number), Kind::Symbol, caption });
    };
    const auto letters = [&k](const char *row) {
        for (int i = 0; row[i]; ++i) {
            const QString letter { QLatin1Char(row[i]) };
            k.append({ QStringLiteral("btn") + letter, Kind::Letter, letter });
        }
    };
    const auto digits = [&k](const char *row) {
        for (int i = 0; row[i]; ++i) {
            const QString digit { QLatin1Char(row[i]) };
            k.append({ QStringLiteral("btn") + digit, Kind::Number, digit });
        }
    };

    // The top row: the paging and closing buttons with their icon-font glyphs.
    named("btnPre", QString(QChar(0xF060)));
    named("btnNext", QString(QChar(0xF061)));
    named("btnClose", QString(QChar(0xF00D)));
    // The keyboard, row by row.
    other(1, QStringLiteral("!"));
    other(2, QStringLiteral("@"));
    other(3, QStringLiteral("#"));
    other(4, QStringLiteral("$"));
    other(5, QStringLiteral("%"));
    other(6, QStringLiteral("^"));
    other(7, QStringLiteral("&&"));
    other(8, QStringLiteral("*"));
    other(20, QStringLiteral("("));
    other(21, QStringLiteral(")"));
    other(9, QStringLiteral("-"));
    other(11, QStringLiteral("+"));
    named("btnDelete", QStringLiteral("←"));
    digits("789");
    letters("qwertyuiop");
    other(10, QStringLiteral("_"));
    symbol(12, QStringLiteral("/"));
    symbol(13, QStringLiteral("\\"));
    digits("456");
    letters("asdfghjkl");
    symbol(14, QStringLiteral(";"));
    symbol(22, QStringLiteral("'"));
    other(15, QStringLiteral("?"));
    other(16, QStringLiteral("="));
    digits("123");
    letters("zxcvbnm");
    symbol(17, QStringLiteral(","));
    symbol(18, QStringLiteral("."));
    named("btnSpace", QStringLiteral("空格"));
    named("btnType", QStringLiteral("小写"));
    digits("0");
    k.append({ QStringLiteral("btn00"), Kind::Number, QStringLiteral("00") });
    other(19, QStringLiteral("."));
    return k;
}

} // namespace

const QVector<Key> &keys()
{
    static const QVector<Key> all = makeKeys();
    return all;
}

const Key *find(const QString &name)
{
    for (const Key &key : keys()) {
        if (key.name == name)
            return &key;
    }
    return nullptr;
}

QString caption(const Key &key, const QString &inputType)
{
    if (key.name == QLatin1String("btnType")) {
        if (inputType == max())
            return QStringLiteral("大写");
        if (inputType == min())
            return QStringLiteral("小写");
        return QStringLiteral("中文");
    }
    if (key.kind == Kind::Letter)
        return inputType == max() ? key.caption.toUpper() : key.caption;
    if (inputType != max() && inputType != min()) {
        const auto it = chineseCaptions().constFind(key.name);
        if (it != chineseCaptions().constEnd())
            return *it;
    }
    return key.caption;
}

QString typeLine(const QString &inputType)
{
    if (inputType == max())
        return QStringLiteral("中文输入法--大写");
    if (inputType == min())
        return QStringLiteral("中文输入法--小写");
    return QStringLiteral("中文输入法--中文");
}

QString keyForText(const QString &text, const QString &inputType)
{
    for (const Key &key : keys()) {
        if (caption(key, inputType) == text)
            return key.name;
    }
    return QString();
}

} // namespace ImeKeyboard
