// Writes the built-in skins: resources/qss/<skin>.css from the one template skin.qss.in and the
// one colour table colours.txt, and the pictures of each skin's controls in resources/qss/<skin>/.
// Every colour of a sheet comes from its line of the table (or is worked out from it here), so
// a sheet's rules and its closing colour comment never disagree. Stops with a message when a
// text colour does not stand out enough from what it is drawn on.
// Build and run by hand (not part of the program's build); its outputs are committed:
//   g++ -std=c++17 -fPIC resources/skins/make_skins.cpp -o /tmp/make_skins $(pkg-config --cflags --libs Qt5Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_skins resources
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <cstdio>

namespace
{

struct Skin {
    QString name;
    bool base = false;
    QColor text, panel, border, normalStart, normalEnd, darkStart, darkEnd, high;
};

QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb).toUpper();
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Relative luminance and contrast ratio as the WCAG define them.
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

double worstContrast(const QColor &fg, const QList<QColor> &backgrounds)
{
    double worst = 100;
    for (const QColor &bg : backgrounds)
        worst = qMin(worst, contrast(fg, bg));
    return worst;
}

// The first candidate readable on every background, else the most readable one.
QColor readableOn(const QList<QColor> &candidates, const QList<QColor> &backgrounds)
{
    QColor best = candidates.first();
    for (const QColor &c : candidates) {
        if (worstContrast(c, backgrounds) >= 4.5)
            return c;
        if (worstContrast(c, backgrounds) > worstContrast(best, backgrounds))
            best = c;
    }
    return best;
}

bool isFlat(const Skin &s)
{
    return s.normalStart == s.normalEnd && s.darkStart == s.darkEnd;
}

QString fill(const QColor &start, const QColor &end)
{
    if (start == end)
        return hex(start);
    return QStringLiteral("qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2)")
        .arg(hex(start), hex(end));
}

bool isLight(const QColor &c)
{
    return luminance(c) > 0.3;
}

// Everything the template names, from a skin's eight colours.
QMap<QString, QString> fields(const Skin &s, QStringList *problems)
{
    const QColor white(0xFF, 0xFF, 0xFF), dark(0x1E, 0x1E, 0x1E);
    const QColor input = isLight(s.panel) ? mix(s.panel, white, 0.65) : mix(s.panel, QColor(Qt::black), 0.25);
    const QColor normalMid = mix(s.normalStart, s.normalEnd, 0.5);
    const QColor onNormal = readableOn({ s.text, white, dark }, { s.normalStart, s.normalEnd });
    const QColor onDark = readableOn({ onNormal, s.text, white, dark }, { s.darkStart, s.darkEnd });
    const QColor onHigh = readableOn({ white, dark }, { s.high });
    const QList<QColor> titleBackgrounds
        = s.base ? QList<QColor> { s.normalStart, s.normalEnd } : QList<QColor> { s.panel, s.normalStart, s.normalEnd };
    const QColor titleText = readableOn({ s.base ? onNormal : s.text, white, dark }, titleBackgrounds);

    const auto require = [&](const QString &what, const QColor &fg, const QList<QColor> &bgs) {
        const double worst = worstContrast(fg, bgs);
        if (worst < 4.5)
            *problems << QStringLiteral("%1: %2 %3 reaches only %4:1").arg(s.name, what, hex(fg)).arg(worst, 0, 'f', 2);
    };
    require(QStringLiteral("text on panel"), s.text, { s.panel });
    require(QStringLiteral("text on input"), s.text, { input });
    require(QStringLiteral("button text"), onNormal, { s.normalStart, s.normalEnd });
    require(QStringLiteral("pressed button text"), onDark, { s.darkStart, s.darkEnd });
    require(QStringLiteral("selected text"), onHigh, { s.high });
    require(QStringLiteral("title text"), titleText, titleBackgrounds);

    const bool flat = isFlat(s);
    QMap<QString, QString> f;
    f[QStringLiteral("Name")] = s.name;
    f[QStringLiteral("Images")] = QStringLiteral(":/qss/") + s.name;
    f[QStringLiteral("Text")] = hex(s.text);
    f[QStringLiteral("Panel")] = hex(s.panel);
    f[QStringLiteral("Border")] = hex(s.border);
    f[QStringLiteral("NormalStart")] = hex(s.normalStart);
    f[QStringLiteral("NormalEnd")] = hex(s.normalEnd);
    f[QStringLiteral("DarkStart")] = hex(s.darkStart);
    f[QStringLiteral("DarkEnd")] = hex(s.darkEnd);
    f[QStringLiteral("High")] = hex(s.high);
    f[QStringLiteral("NormalFill")] = fill(s.normalStart, s.normalEnd);
    f[QStringLiteral("DarkFill")] = fill(s.darkStart, s.darkEnd);
    f[QStringLiteral("HoverFill")] = fill(mix(s.normalStart, s.high, 0.15), mix(s.normalEnd, s.high, 0.15));
    f[QStringLiteral("TitleFill")] = fill(s.normalStart, s.normalEnd);
    f[QStringLiteral("TitleText")] = hex(titleText);
    f[QStringLiteral("TitleHover")] = hex(mix(normalMid, titleText, 0.18));
    f[QStringLiteral("OnNormal")] = hex(onNormal);
    f[QStringLiteral("OnDark")] = hex(onDark);
    f[QStringLiteral("OnHigh")] = hex(onHigh);
    f[QStringLiteral("Input")] = hex(input);
    f[QStringLiteral("Hover")] = hex(mix(input, s.high, 0.18));
    f[QStringLiteral("Disabled")] = hex(mix(s.text, s.panel, 0.5));
    f[QStringLiteral("DisabledOnNormal")] = hex(mix(onNormal, normalMid, 0.5));
    f[QStringLiteral("Grid")] = hex(mix(s.border, s.panel, 0.5));
    f[QStringLiteral("Rule")] = hex(mix(input, s.text, 0.25));
    f[QStringLiteral("Alternate")] = hex(mix(s.panel, s.text, 0.05));
    f[QStringLiteral("Handle")] = hex(mix(s.panel, s.text, 0.35));
    f[QStringLiteral("Radius")] = flat ? QStringLiteral("0px") : QStringLiteral("3px");
    f[QStringLiteral("HandleRadius")] = flat ? QStringLiteral("0px") : QStringLiteral("4px");
    // Not in the template: the pictures' colours.
    f[QStringLiteral("@onHigh")] = hex(onHigh);
    f[QStringLiteral("@input")] = hex(input);
    f[QStringLiteral("@outline")] = hex(contrast(s.border, input) >= 1.8 ? s.border : mix(s.border, s.text, 0.5));
    return f;
}

QString expand(const QString &templ, const Skin &skin, const QMap<QString, QString> &f, QStringList *problems)
{
    QStringList out;
    QList<bool> keep { true };
    for (const QString &line : templ.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("@--")))
            continue;
        if (line == QStringLiteral("@if base") || line == QStringLiteral("@if !base")) {
            keep << (keep.last() && (line == QStringLiteral("@if base")) == skin.base);
            continue;
        }
        if (line == QStringLiteral("@endif")) {
            keep.removeLast();
            continue;
        }
        if (!keep.last())
            continue;
        QString expanded = line;
        static const QRegularExpression field(QStringLiteral("@([A-Za-z]+)@"));
        auto it = field.globalMatch(line);
        while (it.hasNext()) {
            const QString key = it.next().captured(1);
            if (!f.contains(key))
                *problems << QStringLiteral("%1: template names @%2@, which is not known").arg(skin.name, key);
            expanded.replace(QLatin1Char('@') + key + QLatin1Char('@'), f.value(key));
        }
        out << expanded;
    }
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// ---- pictures ----

// How many pixels a picture has for each of its points: 1, or 2 for the "@2x" forms that
// screens scaled by 1.5 or 2 show. The pictures are drawn in points, so both forms come from
// the same drawing.
qreal scale = 1;

QImage canvas(int size)
{
    QImage image(qRound(size * scale), qRound(size * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

enum class Direction { Up, Down, Right };

QImage arrow(Direction d, const QColor &colour, int size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, size / 6.0 + 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double a = size * 0.2, b = size * 0.8, m = size * 0.5, h = size * 0.35, l = size * 0.65;
    QPainterPath path;
    switch (d) {
    case Direction::Down:
        path.moveTo(a, h);
        path.lineTo(m, l);
        path.lineTo(b, h);
        break;
    case Direction::Up:
        path.moveTo(a, l);
        path.lineTo(m, h);
        path.lineTo(b, l);
        break;
    case Direction::Right:
        path.moveTo(h, a);
        path.lineTo(l, m);
        path.lineTo(h, b);
        break;
    }
    p.drawPath(path);
    return image;
}

QPainterPath checkPath(int size)
{
    QPainterPath path;
    path.moveTo(size * 0.22, size * 0.52);
    path.lineTo(size * 0.42, size * 0.72);
    path.lineTo(size * 0.78, size * 0.30);
    return path;
}

QImage checkBox(const QColor &outline, const QColor &fillColour, const QColor &mark, int kind, bool flat)
{
    // kind: 0 unchecked, 1 checked, 2 partly checked
    const int size = 15;
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 1));
    p.setBrush(fillColour);
    const QRectF box(0.5, 0.5, size - 1, size - 1);
    if (flat)
        p.drawRect(box);
    else
        p.drawRoundedRect(box, 2.5, 2.5);
    p.setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kind == 1)
        p.drawPath(checkPath(size));
    else if (kind == 2)
        p.drawLine(QPointF(4, 7.5), QPointF(11, 7.5));
    return image;
}

QImage radio(const QColor &outline, const QColor &fillColour, const QColor &dot)
{
    const int size = 15;
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 1));
    p.setBrush(fillColour);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    if (dot.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QRectF(4, 4, size - 8, size - 8));
    }
    return image;
}

QImage mark(const QColor &colour, bool dot)
{
    const int size = 14;
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(4, 4, 6, 6));
    } else {
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(checkPath(size));
    }
    return image;
}

QImage faded(QImage image)
{
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(image.rect(), QColor(0, 0, 0, 110));
    return image;
}

QMap<QString, QImage> pictures(const Skin &s, const QMap<QString, QString> &f)
{
    const QColor text = s.text;
    const QColor onHigh(f.value(QStringLiteral("@onHigh")));
    const QColor input(f.value(QStringLiteral("@input")));
    const QColor outline(f.value(QStringLiteral("@outline")));
    const QColor disabled(f.value(QStringLiteral("Disabled")));
    const bool flat = isFlat(s);
    QMap<QString, QImage> images;
    images[QStringLiteral("arrow_down")] = arrow(Direction::Down, text, 10);
    images[QStringLiteral("arrow_up")] = arrow(Direction::Up, text, 10);
    images[QStringLiteral("arrow_down_disabled")] = arrow(Direction::Down, disabled, 10);
    images[QStringLiteral("arrow_up_disabled")] = arrow(Direction::Up, disabled, 10);
    images[QStringLiteral("arrow_right")] = arrow(Direction::Right, text, 8);
    images[QStringLiteral("arrow_right_high")] = arrow(Direction::Right, onHigh, 8);
    images[QStringLiteral("checkbox_unchecked")] = checkBox(outline, input, QColor(), 0, flat);
    images[QStringLiteral("checkbox_checked")] = checkBox(s.high, s.high, onHigh, 1, flat);
    images[QStringLiteral("checkbox_partial")] = checkBox(s.high, s.high, onHigh, 2, flat);
    images[QStringLiteral("checkbox_unchecked_disabled")] = faded(checkBox(outline, input, QColor(), 0, flat));
    images[QStringLiteral("checkbox_checked_disabled")] = faded(checkBox(s.high, s.high, onHigh, 1, flat));
    images[QStringLiteral("radio_unchecked")] = radio(outline, input, QColor());
    images[QStringLiteral("radio_checked")] = radio(s.high, input, s.high);
    images[QStringLiteral("check")] = mark(text, false);
    images[QStringLiteral("check_high")] = mark(onHigh, false);
    images[QStringLiteral("dot")] = mark(text, true);
    images[QStringLiteral("dot_high")] = mark(onHigh, true);
    return images;
}

QList<Skin> readTable(const QString &path, QStringList *problems)
{
    QList<Skin> skins;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *problems << QStringLiteral("cannot read ") + path;
        return skins;
    }
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (cols.size() != 10 || (cols.at(1) != QStringLiteral("base") && cols.at(1) != QStringLiteral("comment"))) {
            *problems << QStringLiteral("bad line: ") + line;
            continue;
        }
        Skin s;
        s.name = cols.at(0);
        s.base = cols.at(1) == QStringLiteral("base");
        QColor *colours[]
            = { &s.text, &s.panel, &s.border, &s.normalStart, &s.normalEnd, &s.darkStart, &s.darkEnd, &s.high };
        for (int i = 0; i < 8; ++i) {
            *colours[i] = QColor(cols.at(2 + i));
            if (!colours[i]->isValid() || cols.at(2 + i).size() != 7)
                *problems << QStringLiteral("%1: bad colour %2").arg(s.name, cols.at(2 + i));
        }
        if (s.base && s.panel != QColor(Qt::white))
            *problems << s.name + QStringLiteral(": a base skin's panel colour is #FFFFFF");
        skins << s;
    }
    return skins;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir resources(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources"));
    QStringList problems;
    const QList<Skin> skins = readTable(resources.filePath(QStringLiteral("skins/colours.txt")), &problems);
    QFile templFile(resources.filePath(QStringLiteral("skins/skin.qss.in")));
    if (!templFile.open(QIODevice::ReadOnly | QIODevice::Text))
        problems << QStringLiteral("cannot read the template");
    const QString templ = QString::fromUtf8(templFile.readAll());

    QStringList qrcLines;
    for (const Skin &skin : skins) {
        const QMap<QString, QString> f = fields(skin, &problems);
        const QString sheet = expand(templ, skin, f, &problems);
        const QString folder = QStringLiteral("qss/") + skin.name;
        if (!resources.mkpath(folder))
            problems << QStringLiteral("cannot make ") + folder;
        QFile out(resources.filePath(folder + QStringLiteral(".css")));
        if (!out.open(QIODevice::WriteOnly) || out.write(sheet.toLatin1()) != sheet.toLatin1().size())
            problems << QStringLiteral("cannot write ") + out.fileName();
        qrcLines << QStringLiteral("    <file>%1.css</file>").arg(folder);
        for (const qreal each : { 1.0, 2.0 }) {
            scale = each;
            const QString suffix = each == 1.0 ? QString() : QStringLiteral("@2x");
            const QMap<QString, QImage> images = pictures(skin, f);
            for (auto it = images.constBegin(); it != images.constEnd(); ++it) {
                const QString file = folder + QLatin1Char('/') + it.key() + suffix + QStringLiteral(".png");
                if (!it.value().save(resources.filePath(file), "PNG"))
                    problems << QStringLiteral("cannot write ") + file;
                qrcLines << QStringLiteral("    <file>%1</file>").arg(file);
            }
        }
    }
    for (const QString &problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    if (!problems.isEmpty())
        return 1;
    // The resource list, for resources/xingsuo.qrc.
    QTextStream(stdout) << qrcLines.join(QLatin1Char('\n')) << '\n';
    return 0;
}
