#pragma once

#include <QtCore/QString>

#include <functional>

// Preparing a text for typing: white space, symbols, the HTML stand-in markers and the
// segment header of texts copied from a chat window.

int symbolRuleCount();
// The symbol rules applied one after another over the whole text, as the rule table reads;
// myApp::ReplaceSymbols gives the same in one pass.
void replaceSymbolsRuleByRule(QString &text);

// Space removal and symbol replacement as the settings ask; mode 6 (原始) keeps the spaces.
QString prepareTypingText(QString text, bool removeSpaces, bool replaceSymbols, int pattern);

// Two characters absent from the text that stand in for "&" and "<" while the reference
// text is coloured as HTML. draw() returns the next value of the random source.
struct MarkerCharacters {
    QString ampersand;
    QString lessThan;
    int tries = 0;
};
MarkerCharacters pickMarkerCharacters(const QString &text, const std::function<int()> &draw);
QString markerPool();

// A text copied out of a chat window: earlier lines, the title line, one content line and a
// header line "-----第N段" (anything may follow it).
struct SegmentHeader {
    bool ok = false;
    int number = 0;
    QString title;
    QString content;
};
SegmentHeader parseSegmentHeader(const QString &text);
// What a loader of segment texts says when it found none: 暂无文本(…)！
QString noSegmentTextNotice();
