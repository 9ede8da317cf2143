#include "features/frame.h"

#include "app/iconhelper.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

// Writing the whole settings file safely takes about 2 ms here, as long as a drag step may
// take: during a drag the position goes to the file at most every 100 ms, and at the release.
int FrameFeature::positionWriteIntervalMs = 100;

namespace
{

QRect availableDesktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

FrameFeature::FrameFeature(MainWindowContext &context)
    : Feature(context)
{
    CommandTable &commands = context.commands();
    commands.setHandler(Command::ToggleMaximised, [this]() { on_btnMenu_Max_clicked(); });
    commands.setHandler(Command::Minimise, [this]() { on_btnMenu_Min_clicked(); });
    commands.setHandler(Command::ResetSize, [this]() { fuwSlot(); });
}

void FrameFeature::attach(FeatureStage stage)
{
    // The limits belong to the layout; the frame comes after the entry pane is reset.
    if (stage == FeatureStage::Tray)
        fitToDesktop();
    else if (stage == FeatureStage::Frame)
        initFramelessWindow();
}

QPushButton *FrameFeature::titleButton(const char *name) const
{
    return context().window()->findChild<QPushButton *>(QLatin1String(name));
}

void FrameFeature::fitToDesktop()
{
    QWidget *window = context().window();
    desktopRect = availableDesktop();
    window->setMaximumSize(desktopRect.size());
    window->setMinimumSize(WindowFrame::minimumSize());
}

void FrameFeature::initFramelessWindow()
{
    QWidget *window = context().window();
    // The main window is made with these flags; any other window given to the feature takes
    // them here. New flags make the window anew, which forgets which of its widgets has the focus.
    if (window->windowFlags() != WindowFrame::windowFlags()) {
        QWidget *focus = window->focusWidget();
        window->setWindowFlags(WindowFrame::windowFlags());
        if (focus)
            focus->setFocus();
    }
    frame = WindowFrame();
    frame.setNormalGeometry(window->geometry());
    // The window's own filter turns a double click on the title into maximising and keeps the
    // size it is given.
    context().titleLabel->installEventFilter(window);
    window->installEventFilter(this);

    IconHelper *icons = IconHelper::instance();
    if (QPushButton *close = titleButton("btnMenu_Close"))
        icons->setIcon(close, QChar(0xF00D), 10);
    if (QPushButton *max = titleButton("btnMenu_Max"))
        icons->setIcon(max, WindowFrame::maxButton(false).glyph, 10);
    if (QPushButton *min = titleButton("btnMenu_Min"))
        icons->setIcon(min, QChar(0xF068), 10);
    if (QPushButton *menu = titleButton("btnMenu")) {
        icons->setIcon(menu, QChar(0xF0C9), 10);
        menu->hide();
    }
    if (auto *icon = window->findChild<QLabel *>(QStringLiteral("lab_Ico")))
        icons->setIcon(icon, QChar(0xF00A), 12);
    // Notices may hold links; they open in the system's browser (through QDesktopServices).
    context().titleLabel->setOpenExternalLinks(true);

    if (myApp::FullScreenFlag)
        on_btnMenu_Max_clicked();
}

void FrameFeature::on_btnMenu_Max_clicked()
{
    QWidget *window = context().window();
    const QRect geometry = frame.toggleMaximised(window->geometry(), availableDesktop());
    myApp::FullScreenFlag = frame.maximised();
    context().windowMaximised = frame.maximised();
    window->setGeometry(geometry);
    if (QPushButton *max = titleButton("btnMenu_Max")) {
        const WindowFrame::MaxButton look = WindowFrame::maxButton(frame.maximised());
        IconHelper::instance()->setIcon(max, look.glyph, 10);
        max->setToolTip(look.toolTip);
    }
    if (!context().session().sending.sendingStopped) {
        emit context().stateWindowRequested(true);
        context().entryPane->setFocus(Qt::OtherFocusReason);
    }
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
}

void FrameFeature::on_btnMenu_Min_clicked()
{
    context().window()->showMinimized();
}

void FrameFeature::fuwSlot()
{
    const QSize size = WindowFrame::defaultSize();
    myApp::Width = size.width();
    myApp::Height = size.height();
    context().window()->resize(size);
    // Written here: the resize handling writes only a size that differs from the stored one.
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
}

bool FrameFeature::closeWidget()
{
    QWidget *window = context().window();
    auto *fade = new QPropertyAnimation(window, "windowOpacity");
    fade->setDuration(500);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, window, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

void FrameFeature::showOut()
{
    QWidget *window = context().window();
    window->show();
    window->move(desktopRect.width(), desktopRect.height() - window->height());
    QTimer::singleShot(100, this, &FrameFeature::slideStep);
}

void FrameFeature::slideStep()
{
    QWidget *window = context().window();
    const int end = desktopRect.width() - window->width();
    const int x = window->x() - 10;
    if (x < end) {
        window->move(end, window->y());
        return;
    }
    window->move(x, window->y());
    QTimer::singleShot(20, this, &FrameFeature::slideStep);
}

void FrameFeature::storePosition()
{
    QWidget *window = context().window();
    myApp::X = window->x();
    myApp::Y = window->y();
    m_positionPending = true;
    if (positionWriteIntervalMs > 0 && m_lastPositionWrite.isValid()
        && m_lastPositionWrite.elapsed() < positionWriteIntervalMs)
        return;
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
    m_lastPositionWrite.start();
    m_positionPending = false;
}

bool FrameFeature::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *window = context().window();
    if (watched != window)
        return Feature::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (frame.press(mouse->button(), mouse->globalPos(), window->pos())) {
            mouse->accept();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (const std::optional<QPoint> to = frame.move(mouse->buttons(), mouse->globalPos())) {
            window->move(*to);
            mouse->accept();
            storePosition();
            emit context().zbgb(myApp::X, myApp::Y);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        frame.release();
        // The last position of a drag always reaches the file.
        if (m_positionPending) {
            warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
            m_positionPending = false;
        }
        break;
    case QEvent::KeyPress:
        // Esc never closes the main window.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return Feature::eventFilter(watched, event);
}
