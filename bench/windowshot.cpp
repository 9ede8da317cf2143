// Screenshots for the start-up benchmark: "windowshot grab <window id> <file.png>" saves the
// window (its id as xwininfo prints it) as the X server shows it; "windowshot compare <a.png>
// <b.png>" prints how many pixels differ and the rectangle they lie in (a blinking caret
// differs in a thin one).
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0) {
        const QImage a = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
        if (a.isNull() || b.isNull() || a.size() != b.size()) {
            std::printf("sizes differ or unreadable\n");
            return 2;
        }
        int differing = 0, left = a.width(), top = a.height(), right = -1, bottom = -1;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) == b.pixel(x, y))
                    continue;
                ++differing;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (differing == 0)
            std::printf("identical (%dx%d)\n", a.width(), a.height());
        else
            std::printf(
                "%d pixels differ, within %dx%d at %d,%d\n", differing, right - left + 1, bottom - top + 1, left, top);
        return differing == 0 ? 0 : 1;
    }
    if (argc != 4 || std::strcmp(argv[1], "grab") != 0) {
        std::fprintf(stderr, "windowshot grab <window id> <file.png> | windowshot compare <a.png> <b.png>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const WId w = WId(std::strtoul(argv[2], nullptr, 0));
    return QGuiApplication::primaryScreen()->grabWindow(w).save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
