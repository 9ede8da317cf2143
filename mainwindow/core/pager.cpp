#include "mainwindow/core/pager.h"

int Pager::step() const
{
    // In 64 bits: page size and look-back are settings and may be at the limits of an int.
    const qint64 s = qint64(pageSize) - lookBack;
    return s > 0 ? int(qMin<qint64>(s, INT_MAX)) : qMax(1, pageSize);
}

Pager::Turn Pager::turn(const QString &remainingText, const QString &entry) const
{
    Turn t;
    t.page = remainingText.left(shownLength());
    t.remaining = remainingText.mid(step());
    t.carry = entry.mid(step(), shownLength());
    t.wholeTextTyped = t.carry == t.page;
    return t;
}
