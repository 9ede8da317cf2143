#include "features/titlenotice.h"

#include "app/core/helpers.h"
#include "app/core/programinfo.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/typingwindow.h"

#include <QtCore/QDeadlineTimer>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>

TitleNoticeFeature::TitleNoticeFeature(MainWindowContext &context)
    : Feature(context)
    , clock([]() { return QDeadlineTimer::current().deadline(); })
    , wait([this](int ms) { waitProcessingEventsBy(ms, clock); })
{
    connect(&context, &MainWindowContext::titleNoticeRequested, this, &TitleNoticeFeature::showTitleNotice);
    connect(&context, &MainWindowContext::windowTitleRequested, this, &TitleNoticeFeature::updateWindowTitle);
    connect(&context, &MainWindowContext::textInfoRefreshRequested, this, &TitleNoticeFeature::refreshTextInfoLabels);
    connect(&context, &MainWindowContext::windowClosing, this, [this]() { m_closing = true; });
}

namespace
{

// A tool tip shows rich text when its text looks like markup: such a text is escaped and
// marked as rich text, so it shows as it is.
QString plainToolTip(const QString &outside)
{
    if (!Qt::mightBeRichText(outside))
        return outside;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(plainText(outside));
}

} // namespace

void TitleNoticeFeature::attach(FeatureStage stage)
{
    // The status bar exists from here on. The source label holds the chat feature's markup;
    // the segment and title labels hold only text from outside, shown as it is.
    const StatusLabels &labels = context().statusLabels;
    if (stage != FeatureStage::Tray || !labels.source)
        return;
    labels.source->setTextFormat(Qt::RichText);
    labels.segmentInfo->setTextFormat(Qt::PlainText);
    labels.titleInfo->setTextFormat(Qt::PlainText);
}

void TitleNoticeFeature::showTitleNotice(const QString &text, int ms)
{
    // The window is hidden and quits shortly: a notice (a closing upload's failure, say) would
    // be seen by nobody, and its wait would hold the quit.
    if (m_closing)
        return;
    QLabel *title = context().titleLabel;
    // The title bar shows a line of a hundred characters or so; laying out a notice of a
    // megabyte (a service's reply, say) would hold the window for seconds.
    const int longest = 4096;
    const QString shown = text.size() > longest ? text.left(longest) + QChar(0x2026) : text;
    // Qt draws links in the application's blue, which a dark title bar all but swallows: a
    // notice's links take the title's own colour, which the skin makes stand out on its bar
    // (an underline still marks them).
    QString links;
    if (shown.contains(QLatin1String("<a "))) {
        title->ensurePolished();
        links = QStringLiteral("<style>a{color:%1;}</style>").arg(title->palette().color(QPalette::WindowText).name());
    }
    title->setText(links + programTitle() + QStringLiteral("[<font color='red';>%1</font>]").arg(shown));
    if (ms < 0)
        return;
    wait(ms);
    title->setText(programTitle());
}

void TitleNoticeFeature::updateWindowTitle(const QString &suffix)
{
    if (suffix.isEmpty())
        context().titleLabel->setText(programTitle());
    else
        context().titleLabel->setText(programTitle() + QStringLiteral("[%1]").arg(suffix));
}

void TitleNoticeFeature::refreshTextInfoLabels()
{
    const TypingSession &session = context().session();
    const StatusLabels &labels = context().statusLabels;
    const TextOrigin &origin = session.origin;
    // The chat group's display text is the chat feature's markup (its titles escaped there);
    // a cloud group's name comes as the service sent it.
    if (!origin.cloudGroupName.isEmpty())
        labels.source->setText(QStringLiteral("云跟打：") + plainText(origin.cloudGroupName));
    else if (origin.groupDisplayText == QStringLiteral("星梭潜水中……"))
        labels.source->setText(origin.groupDisplayText);
    else
        labels.source->setText(QStringLiteral("QQ群: ") + origin.groupDisplayText);
    labels.segmentInfo->setText(QStringLiteral("段号: ") + session.sending.segmentLabel);
    labels.titleInfo->setToolTip(plainToolTip(session.text.textTitle));
    labels.titleInfo->setText(QStringLiteral("标题: ") + session.text.textTitle);
    updateWindowTitle(QString());
    context().typing().bottomDynamicChange();
}
