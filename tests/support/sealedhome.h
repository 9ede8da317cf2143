#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Every per-user folder of a test program points into a temporary home, set before the
// application object exists, so that no test reads or writes the user's own settings store,
// key file or keyring.
class SealedHome
{
public:
    SealedHome();
    // The home of the running test program.
    static QString path();

private:
    QTemporaryDir m_dir;
};

// main() of a logic test that needs the sealed home.
#define XS_SEALED_CORE_TEST_MAIN(TestClass)                                                                            \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        SealedHome home;                                                                                               \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
