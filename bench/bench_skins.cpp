// Applies every built-in skin to a fully built main window with a half-typed text, as its skin
// menu and the rotation do, and prints, per skin, the median and the maximum of: the skin applied
// (sheet, appearance, the page in the new colours) and the posted events handled ("apply"), and
// that followed by a paint of the whole window ("apply+paint"). Each round goes through the skins in another order, so
// every apply changes the look. Run: build/bench/bench_skins [rounds] (offscreen or under Xvfb).
#include "app/core/myapp.h"
#include "features/appearancefeature.h"
#include "features/core/skins.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "ui_frmmain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double maximum(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The offscreen platform's remarks on window features it lacks would bury the figures.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && !message.startsWith(QStringLiteral("This plugin does not support")))
        qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    qInstallMessageHandler(quietHandler);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    XsResources::init();
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{bench}");
    initSkinLists();

    frmMain window;
    window.show();
    const QString text = QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。").repeated(20);
    window.resetSlot();
    window.setTypingText(text);
    QInputMethodEvent event;
    event.setCommitString(text.left(text.size() / 2));
    QApplication::sendEvent(window.ui->textEdit2, &event);
    QApplication::processEvents();

    auto *appearance = window.findChild<AppearanceFeature *>();
    QStringList skins = allSkinNames;
    skins.removeDuplicates();
    std::map<QString, std::vector<double>> applied, painted;
    QRandomGenerator order(2015);
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(skins.begin(), skins.end(), order);
        for (const QString &name : skins) {
            QElapsedTimer timer;
            timer.start();
            myApp::Style = name;
            appearance->applySkin();
            QApplication::processEvents();
            applied[name].push_back(timer.nsecsElapsed() / 1e6);
            window.grab();
            painted[name].push_back(timer.nsecsElapsed() / 1e6);
        }
    }

    std::printf("%-14s %12s %12s %18s %18s   (%d rounds, ms)\n", "skin", "apply med", "apply max", "apply+paint med",
        "apply+paint max", rounds);
    std::vector<double> allApplied;
    for (const auto &entry : applied) {
        std::printf("%-14s %12.1f %12.1f %18.1f %18.1f\n", qPrintable(entry.first), median(entry.second),
            maximum(entry.second), median(painted[entry.first]), maximum(painted[entry.first]));
        allApplied.insert(allApplied.end(), entry.second.begin(), entry.second.end());
    }
    std::printf("all skins: apply median %.1f ms, max %.1f ms\n", median(allApplied), maximum(allApplied));
    return 0;
}
