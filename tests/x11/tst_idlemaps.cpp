#include "tests/support/x11program.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtX11Extras/QX11Info>

#include "tests/support/xwindows.h"

// The program as a user starts it maps none of its modules, nor what they link, until it
// needs them, nor fonts it does not draw with: a started, idle program and what its process
// has mapped.
class TestIdleMaps : public QObject
{
    Q_OBJECT

private slots:
    void idleProgramMapsNoModule();
};

void TestIdleMaps::idleProgramMapsNoModule()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    SealedProgram program;
    QVERIFY(program.prepare());
    // As installed: the modules are there to be opened.
    QVERIFY(QFile::exists(program.folder() + QStringLiteral("/xschart.so")));
    QVERIFY(program.start());
    QVERIFY2(
        program.waitForWindow(QX11Info::display(), QStringLiteral("星梭跟打器v1.82 ")), qPrintable(program.output()));
    QTest::qWait(1000);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.process().processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt5Widgets")); // the maps of the right process
    for (const char *name : { "/xschart.so", "/xsaudio.so", "/xscredentials.so", "libQCustomPlot", "libQt5PrintSupport",
             "libQt5Multimedia", "libpulse", "libsecret-1", "libcrypto.so" })
        QVERIFY2(!mapped.contains(name), name);
    // No text of the first window is bold: no bold face of a CJK font is loaded.
    for (const QByteArray &line : mapped.split('\n'))
        QVERIFY2(!(line.contains("CJK") && line.contains("Bold")), line.constData());
}

QTEST_MAIN(TestIdleMaps)
#include "tst_idlemaps.moc"
