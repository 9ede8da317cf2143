#pragma once

#include <QtCore/QString>

// The typing operations of the main window that features call: the ones that need its panes.
// frmMain implements them; a feature reaches them through its context, never through frmMain.
class TypingWindow
{
public:
    // Loads a text as segment num under a title (the load sequence, then "载文成功！").
    virtual void loadText(int num, QString title, QString content) = 0;
    // Makes the text the current text and shows its first page.
    virtual void setTypingText(QString text) = 0;
    // The current text again from its start, with a fresh session.
    virtual void resetSlot() = 0;
    // A text copied out of a chat window, with its segment header; false when it has none.
    virtual bool parseSegmentText(QString text) = 0;
    // What the parser loads from a header it found: the text as segment num, then for a
    // certified number the tool tip "比赛认证段" and the check with the service (getTextInfo),
    // otherwise the group-text mark.
    virtual void loadSegmentText(int num, QString title, QString content) = 0;
    // The status bar's total and progress labels.
    virtual void bottomDynamicChange() = 0;
    // The records label (from the session's record days) and the records summary, after the
    // service or the day rules changed them.
    virtual void buildRecordsText() = 0;
    virtual void buildRecordsSummary() = 0;
    // The phrases of the current text tagged for their marks.
    virtual void taggedPhrase() = 0;
    // The reference pane's marks for the entry.
    virtual void richSlot() = 0;
    // The entry pane's text hidden in the pane's own colour (hell mode).
    virtual void hideEntryText() = 0;
    // The page shown again in the colours now in force, the entry's marks kept: after a change
    // of skin or pane colours.
    virtual void refreshReferencePage() = 0;

protected:
    ~TypingWindow() = default;
};
