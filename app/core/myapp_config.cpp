#include "app/core/myapp.h"

#include "app/core/settingstable.h"
#include "app/core/textfile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#define XS_SETTING(type, key, def, ...) type myApp::key = def;
#include "app/core/settings.def"
#undef XS_SETTING

namespace
{

const QString configGroup = QStringLiteral("AppConfig");

// Conversions of a stored value, as the INI store yields it, to a setting's type.
template <typename T>
T fromStored(const QVariant &value);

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
    return value.toInt();
}
template <>
double fromStored<double>(const QVariant &value)
{
    return value.toDouble();
}

// A stored 0 that means "never set" reads as the default.
void replaceZero(const SettingRow &row)
{
    if (row.zero == ZeroRule::ReadsDefault && row.value().toInt() == 0)
        row.setValue(row.defaultValue());
}

QVector<SettingRow> buildRows()
{
    // clang-format off
#define XS_NONE {}
#define XS_RANGE(lowest, highest) SettingLimits::range(lowest, highest)
#define XS_ITEMS(...) SettingLimits::fixedItems({ __VA_ARGS__ })
#define XS_FILES(folder, pattern) SettingLimits::files(folder, pattern)
#define XS_CONTROL(page, object, kind, stored) \
    SettingControl{ QStringLiteral(#page), QStringLiteral(#object), ControlKind::kind, StoredForm::stored }
#define XS_SETTING(type, key, def, zero, limits, label, control) \
    rows.append(SettingRow{ QStringLiteral(#key), qMetaTypeId<type>(), \
        [] { return QVariant::fromValue<type>(myApp::key); }, \
        [](const QVariant &value) { myApp::key = fromStored<type>(value); }, \
        [] { return QVariant::fromValue<type>(def); }, \
        &myApp::key, zero, limits, label, control });
    // clang-format on
    // The names of the zero rules as the table spells them.
    constexpr ZeroRule ZeroStays = ZeroRule::Stays;
    constexpr ZeroRule ZeroReadsDefault = ZeroRule::ReadsDefault;
    constexpr ZeroRule ZeroShowsDefault = ZeroRule::ShowsDefault;
    QVector<SettingRow> rows;
#include "app/core/settings.def"
#undef XS_SETTING
#undef XS_CONTROL
#undef XS_FILES
#undef XS_ITEMS
#undef XS_RANGE
#undef XS_NONE
    return rows;
}

} // namespace

SettingLimits SettingLimits::range(int lowest, int highest)
{
    SettingLimits limits;
    limits.ranged = true;
    limits.lowest = lowest;
    limits.highest = highest;
    return limits;
}

SettingLimits SettingLimits::fixedItems(const QStringList &items)
{
    SettingLimits limits;
    limits.items = items;
    return limits;
}

SettingLimits SettingLimits::files(const QString &folder, const QString &pattern)
{
    SettingLimits limits;
    limits.folder = folder;
    limits.pattern = pattern;
    return limits;
}

const QVector<SettingRow> &SettingsTable::rows()
{
    static const QVector<SettingRow> table = buildRows();
    return table;
}

QVector<const SettingRow *> SettingsTable::dialogRows()
{
    QVector<const SettingRow *> result;
    for (const SettingRow &row : rows()) {
        if (row.inDialog())
            result.append(&row);
    }
    return result;
}

const SettingRow *SettingsTable::find(const QString &key)
{
    for (const SettingRow &row : rows()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

const SettingRow *SettingsTable::findVariable(const void *variable)
{
    for (const SettingRow &row : rows()) {
        if (row.variable == variable)
            return &row;
    }
    return nullptr;
}

QString myApp::settingsFilePath()
{
    return QStringLiteral("CONFIG/settings.ini");
}

int myApp::settingsCount()
{
    return SettingsTable::rows().size();
}

QStringList myApp::settingKeys()
{
    QStringList keys;
    for (const SettingRow &row : SettingsTable::rows())
        keys << row.key;
    return keys;
}

QVariant myApp::settingValue(const QString &name)
{
    const SettingRow *row = SettingsTable::find(name);
    return row ? row->value() : QVariant();
}

bool myApp::setSettingValue(const QString &name, const QVariant &value)
{
    const SettingRow *row = SettingsTable::find(name);
    if (!row)
        return false;
    row->setValue(value);
    return true;
}

void myApp::ResetConfigToDefaults()
{
    for (const SettingRow &row : SettingsTable::rows())
        row.setValue(row.defaultValue());
}

void myApp::ReadConfig()
{
    const QString path = settingsFilePath();
    if (!QFileInfo::exists(path) || !regularFileOrNone(QStringLiteral("Settings file"), path))
        return;
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(configGroup);
    for (const SettingRow &row : SettingsTable::rows()) {
        row.setValue(store.value(row.key));
        replaceZero(row);
    }
    store.endGroup();
}

bool myApp::WriteConfig()
{
    const QString path = settingsFilePath();
    if (!regularFileOrNone(QStringLiteral("Settings file"), path))
        return false;
    QDir().mkpath(QFileInfo(path).path());
    // QSettings writes through a temporary file that replaces the old one, so a crash
    // mid-write leaves the previous settings whole.
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(configGroup);
    for (const SettingRow &row : SettingsTable::rows())
        store.setValue(row.key, row.value());
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}
