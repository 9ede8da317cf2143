/*
 * Expands the list in app/settings.def once for each job: defining the static members, counting,
 * naming, getting, setting, resetting, reading and writing. One entry there thus reaches all of
 * these functions, and its name is both the member and the key in the file. Reading passes through
 * fromStored() and, for whole numbers, replaceZero(); writing stores the members as they are.
 */
#include "app/myapp.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

// Each expansion defines XS_SETTING just before the include and removes it after, so that the next
// one can give it another meaning.
#define XS_SETTING(type, key, def) type myApp::key = def;
#include "app/settings.def"
#undef XS_SETTING

namespace
{

const QString configGroup = QStringLiteral("AppConfig");

// Conversions of a stored value, as the INI store yields it, to a setting's type.
template <typename T>
T fromStored(const QVariant &value);

// Joined with a comma and a blank: a,b in the file reads as "a, b".
template <>
QString fromStored<QString>(const QVariant &value)
{
    // An unquoted value with commas comes back from the INI reader as a list.
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}
template <>
bool fromStored<bool>(const QVariant &value)
{
    return value.toBool();
}
template <>
int fromStored<int>(const QVariant &value)
{
    // A missing key and a text that is no number both give 0, which replaceZero() then sees.
    return value.toInt();
}
template <>
double fromStored<double>(const QVariant &value)
{
    return value.toDouble();
}

// A stored 0 of these keys means "never set" and reads as the usual value.
template <typename T>
void replaceZero(T &, const char *)
{
}
// For an int this overload wins over the template above, which does nothing for the other types. A
// stored 0 for Dheight becomes 6 and for Theight 2; a key not named here keeps its 0.
void replaceZero(int &value, const char *key)
{
    if (value != 0)
        return;
    const QLatin1String name(key);
    if (name == QLatin1String("Dheight"))
        value = 6;
    else if (name == QLatin1String("Gheight") || name == QLatin1String("Theight"))
        value = 2;
    else if (name == QLatin1String("Fwzs"))
        value = 100;
}

} // namespace

QString myApp::settingsFilePath()
{
    // Relative, so it is looked up from the working folder at the time of each call.
    return QStringLiteral("CONFIG/settings.ini");
}

int myApp::settingsCount()
{
    int n = 0;
#define XS_SETTING(type, key, def) ++n;
#include "app/settings.def"
#undef XS_SETTING
    return n;
}

QStringList myApp::settingKeys()
{
    QStringList keys;
#define XS_SETTING(type, key, def) keys << QStringLiteral(#key);
#include "app/settings.def"
#undef XS_SETTING
    return keys;
}

QVariant myApp::settingValue(const QString &name)
{
// The entries become a chain of comparisons, exact in case; a name that matches none falls through
// to the invalid QVariant.
#define XS_SETTING(type, key, def)                                                                                     \
    if (name == QLatin1String(#key))                                                                                   \
        return QVariant::fromValue<type>(key);
#include "app/settings.def"
#undef XS_SETTING
    return QVariant();
}

bool myApp::setSettingValue(const QString &name, const QVariant &value)
{
// The value is converted as on reading, but replaceZero() is not applied: a 0 given here for
// Dheight stays 0.
#define XS_SETTING(type, key, def)                                                                                     \
    if (name == QLatin1String(#key)) {                                                                                 \
        key = fromStored<type>(value);                                                                                 \
        return true;                                                                                                   \
    }
#include "app/settings.def"
#undef XS_SETTING
    return false;
}

void myApp::ResetConfigToDefaults()
{
#define XS_SETTING(type, key, def) key = def;
#include "app/settings.def"
#undef XS_SETTING
}

void myApp::ReadConfig()
{
    const QString path = settingsFilePath();
    // Without a file the members keep their present values.
    if (!QFileInfo::exists(path))
        return;
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(configGroup);
// A key the file lacks does not fall back to its `def`: store.value() gives an invalid variant,
// which converts to an empty text, false or 0. For Gheight that 0 then becomes 2.
#define XS_SETTING(type, key, def)                                                                                     \
    key = fromStored<type>(store.value(QStringLiteral(#key)));                                                         \
    replaceZero(key, #key);
#include "app/settings.def"
#undef XS_SETTING
    store.endGroup();
}

bool myApp::WriteConfig()
{
    const QString path = settingsFilePath();
    QDir().mkpath(QFileInfo(path).path());
    // QSettings writes through a temporary file that replaces the old one, so a crash
    // mid-write leaves the previous settings whole.
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(configGroup);
#define XS_SETTING(type, key, def) store.setValue(QStringLiteral(#key), QVariant::fromValue<type>(key));
#include "app/settings.def"
#undef XS_SETTING
    store.endGroup();
    // setValue() only changes the store in memory; sync() does the writing, so status() can tell
    // of a failed write only after it.
    store.sync();
    return store.status() == QSettings::NoError;
}
