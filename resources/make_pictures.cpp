// Draws the dialog and switch pictures of resources/ once, each also twice as fine ("@2x", for
// screens scaled by 1.5 or 2); the PNGs are committed as data.
// Build and run by hand (not part of the program's build):
//   g++ -std=c++17 -fPIC resources/make_pictures.cpp -o /tmp/make_pictures $(pkg-config --cflags --libs Qt5Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_pictures resources
#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

// How many pixels a picture has for each of its points: 1, or 2 for the "@2x" forms. The
// pictures are drawn in points, so both forms come from the same drawing.
static qreal scale = 1;

static QImage canvas(int w, int h)
{
    QImage image(qRound(w * scale), qRound(h * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// A filled disc with one white sign in its middle (the message-box pictures).
static QImage badge(const QColor &color, const QString &sign)
{
    QImage image = canvas(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 2));
    p.setBrush(color);
    p.drawEllipse(QRectF(3, 3, 58, 58));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(40);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, sign);
    return image;
}

static QImage checkMark()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2e, 0x9d, 0x4f), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(5, 17);
    path.lineTo(13, 25);
    path.lineTo(27, 8);
    p.drawPath(path);
    return image;
}

static QImage cross()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd6, 0x3b, 0x3b), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
    return image;
}

// The on/off switch, 87 x 28: a rounded track with the knob at the right (on) or left (off).
static QImage switchPicture(bool on)
{
    QImage image = canvas(87, 28);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor track = on ? QColor(0x3c, 0xa5, 0x5c) : QColor(0xb8, 0xb8, 0xb8);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(QRectF(1, 1, 85, 26), 13, 13);
    p.setBrush(Qt::white);
    p.drawEllipse(on ? QRectF(61, 3, 22, 22) : QRectF(4, 3, 22, 22));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(on ? QRect(8, 0, 50, 28) : QRect(30, 0, 50, 28), Qt::AlignCenter,
        on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    return image;
}

// Stand-in for a payment code: a framed card naming the service.
static QImage paymentCard(const QColor &color, const QString &name)
{
    QImage image = canvas(248, 245);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, 240, 237), 16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(color.lighter(170));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if ((x * 7 + y * 3) % 4 != 1)
                p.drawRect(QRectF(49 + x * 30, 30 + y * 30, 26, 26));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setBold(true);
    font.setPixelSize(26);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 180, 248, 50), Qt::AlignCenter, name);
    return image;
}

// The login window's banner, 431 x 60: a blue band that white text stands out on.
static QImage banner()
{
    QImage image = canvas(431, 60);
    QPainter p(&image);
    QLinearGradient band(0, 0, 431, 60);
    band.setColorAt(0, QColor(0x1f, 0x5f, 0xb8));
    band.setColorAt(1, QColor(0x3a, 0x9a, 0xd9));
    p.fillRect(QRect(0, 0, 431, 60), band);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(QRectF(330, -40, 140, 140));
    p.drawEllipse(QRectF(-30, 30, 90, 90));
    return image;
}

// The tray icon, 32 x 32: a blue rounded square with a white shuttle stroke (星梭).
static QImage trayIcon()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x6f, 0xc8));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    QPainterPath shuttle;
    shuttle.moveTo(5, 22);
    shuttle.quadTo(16, 4, 27, 10);
    shuttle.quadTo(17, 13, 5, 22);
    p.setBrush(Qt::white);
    p.drawPath(shuttle);
    p.drawEllipse(QRectF(20, 19, 6, 6));
    return image;
}

static bool writePictures(const QDir &out, const QString &suffix)
{
    struct Picture {
        const char *name;
        QImage image;
    } pictures[] = {
        { "info.png", badge(QColor(0x2f, 0x7f, 0xd8), QStringLiteral("i")) },
        { "question.png", badge(QColor(0x3c, 0xa5, 0x5c), QStringLiteral("?")) },
        { "error.png", badge(QColor(0xd6, 0x3b, 0x3b), QStringLiteral("!")) },
        { "update.png", checkMark() },
        { "close.png", cross() },
        { "btncheckon.png", switchPicture(true) },
        { "btncheckoff.png", switchPicture(false) },
        { "alipay.png", paymentCard(QColor(0x16, 0x77, 0xff), QStringLiteral("支付宝")) },
        { "wxpay.png", paymentCard(QColor(0x07, 0xc1, 0x60), QStringLiteral("微信支付")) },
        { "banner.png", banner() },
    };
    for (const Picture &picture : pictures) {
        QString name = QString::fromLatin1(picture.name);
        name.insert(name.lastIndexOf(QLatin1Char('.')), suffix);
        if (!picture.image.save(out.filePath(name), "PNG"))
            return false;
    }
    return true;
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!writePictures(out, QString()))
        return 1;
    scale = 2;
    if (!writePictures(out, QStringLiteral("@2x")))
        return 1;
    scale = 1;
    if (!trayIcon().save(out.filePath(QStringLiteral("tb.ico")), "ICO"))
        return 1;
    return 0;
}
