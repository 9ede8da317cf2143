/*
 * Turns pages: text and entry are both cut by step(), so what was typed beyond the step carries
 * over to the next page.
 */
#include "mainwindow/pager.h"

int Pager::step() const
{
    const int s = pageSize - lookBack;
    // With pageSize 10 and lookBack 10 the step is 10, not 0, so a turn still moves forward.
    return s > 0 ? s : qMax(1, pageSize);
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
