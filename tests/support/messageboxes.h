#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

// Runs `action`, answering every modal message box it shows with the box's OK button, and gives
// the texts of those boxes in the order they showed. An input box gets the next of `lines` before
// its OK, or its cancel button for a null line.
inline QStringList answerMessageBoxes(const std::function<void()> &action, QStringList lines = QStringList())
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&texts, &lines] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        auto *info = box->findChild<QLabel *>(QStringLiteral("labInfo"));
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("btnOk"));
        if (!info || !ok)
            return;
        texts << info->text();
        if (auto *line = box->findChild<QLineEdit *>(QStringLiteral("txtValue"))) {
            const QString answer = lines.isEmpty() ? QString() : lines.takeFirst();
            if (answer.isNull()) {
                box->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                return;
            }
            line->setText(answer);
        }
        ok->click();
    });
    timer.start();
    action();
    return texts;
}
