#pragma once

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtGui/QFont>

class QAbstractButton;
class QLabel;

// Puts glyphs of the compiled-in icon font (Font Awesome 4.7, ":/image/fontawesome-webfont.ttf")
// on labels and buttons. One instance per process, a child of the application object.
class IconHelper : public QObject
{
public:
    // The process-wide instance, created on the first call (under a mutex).
    static IconHelper *instance();
    ~IconHelper() override;

    // Sets the icon font at `size` points on the widget and its text to the one glyph.
    void setIcon(QLabel *label, QChar glyph, int size = 10);
    void setIcon(QAbstractButton *button, QChar glyph, int size = 10);

    QFont iconFont;

private:
    explicit IconHelper(QObject *parent);
    static IconHelper *self;
    static QMutex mutex;
};
