#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

// What the reference pane shows for a page and the entry typed against it: the HTML that
// defines it, and the per-character formats that the pane applies incrementally.
struct ReferenceInput {
    QString page; // reference text of the page shown
    QString entry; // what was typed from the start of the page
    int typingMode = 0;
    bool revealMarks = false; // blind, master and hell mode reached the end
    QString wrongColour; // Wc
    QString typedColour; // Rc
    // Text colours over the wrong and the typed marks; empty: the pane's own (markTextColours).
    QString wrongTextColour;
    QString typedTextColour;
    QString ampersandMarker;
    QString lessThanMarker;
    // Marks phrases in the untyped part; given the HTML of that part, returns it coloured.
    std::function<QString(const QString &)> colourUntyped;
};

QString buildReferenceHtml(const ReferenceInput &in);

// The text colours of the marked characters for the pane's text colour: none where the pane's
// own colour stands out from the mark (contrast 3:1 or more; the pane's font is large), else
// black or white, whichever stands out more. A dark skin's light text on the light default mark
// would otherwise be all but unreadable. The wrong marks sit inside the typed one and would take
// its colour, so they name theirs whenever the typed one does. Colours are "#rgb" or "#rrggbb";
// with any other form nothing changes.
struct MarkTextColours {
    QString typed;
    QString wrong;
};
MarkTextColours markTextColours(const QString &typedMark, const QString &wrongMark, const QString &paneText);
// The contrast ratio of two "#rgb" or "#rrggbb" colours, 1 to 21; 0 when either has another form.
double contrastRatio(const QString &a, const QString &b);

// Format of one character of the reference pane; empty colours mean none.
struct CharFormatSpec {
    QString background;
    QString foreground;
    bool underline = false;
    bool operator==(const CharFormatSpec &o) const
    {
        return background == o.background && foreground == o.foreground && underline == o.underline;
    }
    bool operator!=(const CharFormatSpec &o) const { return !(*this == o); }
};

// The format that buildReferenceHtml gives the character at `position` of the page when
// nothing colours the untyped part (colourUntyped unset), before the look-ahead underline;
// the same as parsing that markup, without making it.
CharFormatSpec referenceFormatAt(const ReferenceInput &in, int position);

// Reads the HTML that buildReferenceHtml makes back into the characters and their formats.
// Returns false for markup it does not know.
bool parseReferenceHtml(const QString &html, QString *text, QVector<CharFormatSpec> *formats);

// The look-ahead underline: characters from the page size to the end of the page.
void underlineLookAhead(QVector<CharFormatSpec> *formats, int pageSize, int textLength);
// Whether the look-ahead underline covers `position` of a page of pageLength characters.
bool underlinedAt(int position, int pageLength, int pageSize, int textLength);

// Runs of characters whose format differs between two states.
struct FormatRun {
    int start = 0;
    int length = 0;
    CharFormatSpec format;
};
QVector<FormatRun> changedRuns(const QVector<CharFormatSpec> &before, const QVector<CharFormatSpec> &after);
// Adds the character at position, in that format, to runs made in ascending positions:
// it extends the last run when it follows it with the same format.
void addToRuns(QVector<FormatRun> *runs, int position, const CharFormatSpec &format);
