#include "practice/core/inputsettingvalues.h"

#include "app/core/myapp.h"
#include "app/core/settingstable.h"

namespace
{

std::optional<QString> offered(const QString &value, const QStringList &items)
{
    if (items.contains(value))
        return value;
    return std::nullopt;
}

template <typename T>
QVariant defaultOf(const T &variable)
{
    const SettingRow *row = SettingsTable::rowOf(variable);
    return row ? row->defaultValue() : QVariant();
}

void keep(QString &setting, const std::optional<QString> &value)
{
    if (value)
        setting = *value;
}

} // namespace

QStringList InputSettingValues::actionItems()
{
    return { QStringLiteral("上屏英文"), QStringLiteral("清屏") };
}

QStringList InputSettingValues::positionItems()
{
    return { QStringLiteral("跟随光标"), QStringLiteral("固定位置") };
}

QStringList InputSettingValues::pageSizeItems()
{
    QStringList items;
    for (int n = 1; n <= 10; ++n)
        items << QString::number(n);
    return items;
}

InputSettingValues InputSettingValues::stored(const QStringList &tableNames)
{
    InputSettingValues v;
    v.opensrf = myApp::Opensrf;
    v.zchongfu = myApp::Zchongfu;
    v.tishi = myApp::Tishi;
    v.onlye = myApp::Onlye;
    v.dingzi = myApp::Dingzi;
    v.fyxc = myApp::Fyxc;
    v.zdmc = myApp::Zdmc;
    v.dpmc = myApp::Dpmc;
    v.qpmc = myApp::Qpmc;
    v.hcaction = offered(myApp::Hcaction, actionItems());
    v.kgaction = offered(myApp::Kgaction, actionItems());
    v.position = offered(myApp::Position, positionItems());
    v.hxnum = offered(myApp::Hxnum, pageSizeItems());
    v.mabiao = offered(myApp::Mabiao, tableNames);
    return v;
}

InputSettingValues InputSettingValues::defaults(const QStringList &tableNames)
{
    InputSettingValues v;
    v.opensrf = defaultOf(myApp::Opensrf).toBool();
    v.zchongfu = defaultOf(myApp::Zchongfu).toBool();
    v.tishi = defaultOf(myApp::Tishi).toBool();
    v.onlye = defaultOf(myApp::Onlye).toBool();
    v.dingzi = defaultOf(myApp::Dingzi).toBool();
    v.fyxc = defaultOf(myApp::Fyxc).toBool();
    v.zdmc = defaultOf(myApp::Zdmc).toString();
    v.dpmc = defaultOf(myApp::Dpmc).toString();
    v.qpmc = defaultOf(myApp::Qpmc).toString();
    v.hcaction = offered(defaultOf(myApp::Hcaction).toString(), actionItems());
    v.kgaction = offered(defaultOf(myApp::Kgaction).toString(), actionItems());
    v.position = offered(defaultOf(myApp::Position).toString(), positionItems());
    v.hxnum = offered(defaultOf(myApp::Hxnum).toString(), pageSizeItems());
    v.mabiao = offered(myApp::Mabiao, tableNames);
    return v;
}

void InputSettingValues::store() const
{
    myApp::Opensrf = opensrf;
    myApp::Zchongfu = zchongfu;
    myApp::Tishi = tishi;
    myApp::Onlye = onlye;
    myApp::Dingzi = dingzi;
    myApp::Fyxc = fyxc;
    myApp::Zdmc = zdmc;
    myApp::Dpmc = dpmc;
    myApp::Qpmc = qpmc;
    keep(myApp::Hcaction, hcaction);
    keep(myApp::Kgaction, kgaction);
    keep(myApp::Position, position);
    keep(myApp::Hxnum, hxnum);
    keep(myApp::Mabiao, mabiao);
}
