#pragma once

#include "mainwindow/core/referencehtml.h"
#include "mainwindow/referenceblocks.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

class QTextEdit;

// The reference pane as typing shows it: the page as plain text, its long paragraphs cut where
// their lines wrap, and the characters' formats as last applied, so that a change of the entry
// formats only the characters whose format changed.
class ReferencePane
{
public:
    // `textLength` gives the length of the whole text (the underline looks past the page),
    // `background` the characters' background colour (empty or no colour: none).
    ReferencePane(QTextEdit *pane, std::function<int()> textLength, std::function<QString()> background);

    const QString &page() const { return m_page; }
    const ReferenceBlocks &blocks() const { return m_blocks; }

    // Shows a page afresh, every character on the background colour.
    void showPage(const QString &page);
    // The formats of a markup of the page; a markup of another text is shown whole, and the
    // next page starts afresh.
    void applyMarkup(const QString &html);
    // The formats of the characters that an entry change touched, when the pane holds the
    // formats of the previous entry under the same settings; false when the whole markup must
    // be built.
    bool applyEntryFormats(const ReferenceInput &in);
    // The markup of `in` was applied: with `piecewise`, the next change of the entry may be
    // followed by applyEntryFormats alone.
    void markupShown(const ReferenceInput &in, bool piecewise);

private:
    // Cuts the long paragraphs where their lines wrap; again after the width changed (formats kept).
    void split();
    void resplit();

    QTextEdit *m_pane;
    std::function<int()> m_textLength;
    std::function<QString()> m_background;
    QString m_page;
    QVector<CharFormatSpec> m_formats;
    ReferenceBlocks m_blocks;
    ReferenceInput m_shownInput; // what m_formats show, when m_shownInputValid
    bool m_shownInputValid = false;
    ReferenceWidthWatcher *m_widthWatcher = nullptr; // child of the pane, made with the first cuts
};
