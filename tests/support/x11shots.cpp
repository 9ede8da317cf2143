#include "tests/support/x11shots.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

QString missingGlyph(QWidget *window)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
            if (label->textFormat() == Qt::RichText) {
                QTextDocument document;
                document.setHtml(text);
                text = document.toPlainText();
            }
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            text = button->text().remove(QLatin1Char('&'));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            text = combo->currentText();
        }
        if (!widget->isVisible() || text.isEmpty())
            continue;
        const QFontMetrics metrics(widget->font());
        for (const QChar c : text) {
            if (!c.isSpace() && !metrics.inFont(c))
                return widget->objectName() + QStringLiteral(": no glyph for U+") + QString::number(c.unicode(), 16);
        }
    }
    return QString();
}
