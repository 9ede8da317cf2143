#pragma once

#include "app/core/helpers.h"
#include "mainwindow/feature.h"

#include <QtCore/QString>

#include <functional>

// The title notice and the text information labels: the title bar's label tells the user
// something short after the program title, and the status bar names where the text comes
// from, its segment and its title.
//
// A notice is the program's own markup: text from outside the program (chat titles, service
// messages, track names, text titles, group names) goes into it through plainText() only. The
// title label of the status bar shows such text alone and shows it as plain text.
class TitleNoticeFeature : public Feature
{
    Q_OBJECT

public:
    explicit TitleNoticeFeature(MainWindowContext &context);
    void attach(FeatureStage stage) override;

    // The clock a timed notice's wait counts by: the monotonic clock (tests give their own).
    WaitClock clock;
    // How a timed notice waits: waitProcessingEventsBy the clock (events keep running meanwhile).
    std::function<void(int ms)> wait;

public slots:
    // The notice in red in square brackets after the title; for ms >= 0 it returns after that
    // time with the plain title back, for ms < 0 at once and the notice stays. A notice shown
    // during another one's wait ends first; the one that ends last leaves the plain title.
    void showTitleNotice(const QString &text, int ms);
    // The plain title, or the title with the suffix in square brackets.
    void updateWindowTitle(const QString &suffix);
    void refreshTextInfoLabels();

private:
    bool m_closing = false;
};
