#pragma once

#include <QtCore/QTemporaryDir>
#include <QtGui/QInputMethodEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// What an input method sends when it commits text into a pane.
inline void commitText(QWidget *pane, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(pane, &event);
}

// The control of a window's form with the object name.
template <class T>
T *childNamed(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// main() of a test that makes windows: the statistics record goes to the native store, so
// the user's home is replaced by a temporary folder for the whole run.
#define XS_WINDOW_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QTemporaryDir home;                                                                                            \
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());                                                              \
        qputenv("HOME", home.path().toUtf8());                                                                         \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
