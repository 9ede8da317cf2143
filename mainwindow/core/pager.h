#pragma once

#include <QtCore/QString>

#include <climits>

// Paging of long texts. Page P shows the text from step * (P - 1), at most
// pageSize + lookAhead characters; the last lookBack characters typed on a page stay
// visible at the top of the next one.
struct Pager {
    int pageSize = 500; // Fanye
    int lookBack = 10; // Yulanq
    int lookAhead = 10; // Yulanh

    // Characters a page turn moves on. A look-back as large as the page would never move
    // on, so it is then ignored.
    int step() const;
    // Both are settings: their sum may pass the largest int.
    int shownLength() const { return int(qMin<qint64>(INT_MAX, qint64(qMax(0, pageSize)) + qMax(0, lookAhead))); }
    bool pages(int textLength) const { return pageSize > 0 && textLength > pageSize; }
    QString firstPage(const QString &text) const { return text.left(shownLength()); }
    QString remainingAfterFirstPage(const QString &text) const { return text.mid(step()); }
    int typedCount(int entryLength, int pageNumber) const { return entryLength + step() * (pageNumber - 1); }

    // One page turn: what the pane shows next, what remains after it, and the part of the
    // entry carried over to the new page.
    struct Turn {
        QString page;
        QString remaining;
        QString carry;
        bool wholeTextTyped = false; // the carried entry is the whole last page
    };
    Turn turn(const QString &remainingText, const QString &entry) const;
};
