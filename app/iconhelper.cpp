#include "app/iconhelper.h"

#include "resources/resources.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutexLocker>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

IconHelper *IconHelper::self = nullptr;
QMutex IconHelper::mutex;

IconHelper *IconHelper::instance()
{
    if (!self) {
        QMutexLocker locker(&mutex);
        if (!self)
            self = new IconHelper(QCoreApplication::instance());
    }
    return self;
}

IconHelper::IconHelper(QObject *parent)
    : QObject(parent)
{
    XsResources::init();
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/image/fontawesome-webfont.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        iconFont = QFont(families.first());
}

IconHelper::~IconHelper()
{
    QMutexLocker locker(&mutex);
    if (self == this)
        self = nullptr;
}

void IconHelper::setIcon(QLabel *label, QChar glyph, int size)
{
    iconFont.setPointSize(size);
    label->setFont(iconFont);
    label->setText(QString(glyph));
}

void IconHelper::setIcon(QAbstractButton *button, QChar glyph, int size)
{
    iconFont.setPointSize(size);
    button->setFont(iconFont);
    button->setText(QString(glyph));
    // A skin pads a button's text on both sides for its words: a glyph alone on a narrow
    // button (the login dialog's keyboard, 31 pixels) keeps its whole width.
    button->setStyleSheet(QStringLiteral("padding-left:0px;padding-right:0px;"));
}
