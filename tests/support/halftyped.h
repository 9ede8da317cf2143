#pragma once

#include "mainwindow/frmmain.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

// The text of the main window's pictures: a Chinese verse with its first half typed and one
// character of that half wrong.
inline QString halfTypedVerse()
{
    return QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。");
}

// Shows the window (made after the settings were reset) and types the first half of the verse.
inline void showHalfTypedVerse(frmMain &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resetSlot();
    window.setTypingText(halfTypedVerse());
    commitText(window.ui->textEdit2, QStringLiteral("春眠不觉晓，处处闻蹄鸟。"));
    QTest::qWait(100);
}
