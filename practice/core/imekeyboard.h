#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// The push buttons of the input method window: the three buttons of its top row and the 62
// keys of its on-screen keyboard, in the order the window holds them (the order in which a
// typed text looks for the key whose caption it equals), with their kinds and captions.
namespace ImeKeyboard
{

// Input types: "chinese" builds codes; "min" and "max" type lower- and upper-case letters and
// plain punctuation directly.
inline QString chinese()
{
    return QStringLiteral("chinese");
}
inline QString min()
{
    return QStringLiteral("min");
}
inline QString max()
{
    return QStringLiteral("max");
}

enum class Kind {
    Letter, // btna ... btnz
    Number, // btn0 ... btn9, btn00
    Symbol, // ; ' , . / \ : the keys that extend a code
    Other, // the other punctuation
    Named, // btnDelete, btnSpace, btnType, btnPre, btnNext, btnClose: handled by name
};

struct Key {
    QString name;
    Kind kind;
    QString caption; // as the form shows it (input type "min")
};

// Every push button of the window, in the window's order.
const QVector<Key> &keys();
const Key *find(const QString &name);

// The caption of the key in the input type: letters upper case in "max"; in "chinese" the
// nine punctuation keys show their full-width forms and btnType shows 中文.
QString caption(const Key &key, const QString &inputType);
// The input-type line of the window.
QString typeLine(const QString &inputType);
// The first key whose caption in the input type equals `text`; empty when none does.
QString keyForText(const QString &text, const QString &inputType);

} // namespace ImeKeyboard
