#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

class QTextDocument;

// The reference pane's paragraphs cut into one block per shown line. Qt lays a block out
// again as a whole whenever a character of it changes its format, so colouring one character
// of a paragraph of thousands costs the layout of all of them; blocks of one line each cost
// one line. The cuts are made exactly where the lines already wrap, so the pane looks the
// same; after the width changes they must be made afresh.
class ReferenceBlocks
{
public:
    // Cuts every block of the document longer than `longBlock` characters at the starts of
    // its lines, as laid out at the document's present width. The document must hold the
    // page as plain text, without earlier cuts.
    void split(QTextDocument *document, int longBlock);
    void clear() { m_breaks.clear(); }
    int breakCount() const { return m_breaks.size(); }
    // Position in the document of the character at `textPosition` of the page.
    int toDocument(int textPosition) const;
    // The document's plain text without the cuts: the page as it was given.
    QString withoutCuts(const QString &documentText) const;
    // Within a paragraph Qt draws nothing of the spaces a line ends with where it wraps, but
    // draws the last spaces of a block with their background: the spaces before the cuts are
    // given a plain format, so they stay unpainted as in the paragraph. Those among the page
    // positions [from, to).
    void plainSpacesAtCuts(QTextDocument *document, int from, int to) const;
    // The document width the cuts were made for.
    qreal width() const { return m_width; }

private:
    QVector<int> m_breaks; // page positions that a cut stands before, ascending
    qreal m_width = -1;
};

// Watches the reference pane's viewport and asks for the cuts to be made afresh once the pane
// has settled at a new size (the resize reaches this filter before the pane lays its document
// out again, so the request is queued).
class ReferenceWidthWatcher : public QObject
{
    Q_OBJECT

public:
    ReferenceWidthWatcher(QObject *parent, std::function<void()> resplit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_resplit;
};
