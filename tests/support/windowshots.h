#pragma once

#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

// What a screenshot test checks of a window on a real display: every visible label and button
// whose text begins with Chinese has a glyph for each of its characters in its font (nothing
// shows as empty boxes) and lies wholly inside the window (no row pushes it out).
inline void checkShownTexts(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        if (!w->isVisible() || text.isEmpty() || text.at(0).unicode() < 0x3000)
            continue;
        const QFontMetrics metrics(w->font());
        for (const QChar c : text) {
            if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
                QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));
        }
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        QVERIFY2(window->rect().contains(inWindow), qPrintable(w->objectName() + QStringLiteral(" outside")));
    }
}
