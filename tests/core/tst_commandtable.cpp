/*
 * Checks the list behind CommandTable against the Command enum and the settings of myApp, then
 * runs handlers through a table object. The descriptions from all() and info() are read without an
 * object, while setHandler() and run() work on one instance. The test that changes a shortcut does
 * so in the global settings, so it resets them before and after.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/commandtable.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

// The command table: every command once, in the order of the enum, with the shortcut setting
// the window shortcuts give it, the Return-key table in its order, and running by handler.
class TestCommandTable : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandOnceInOrder();
    void textsAreUniqueWithinTheirMenu();
    void shortcutSettings_data();
    void shortcutSettings();
    void onlyTheBoundCommandsHaveShortcuts();
    void returnKeyTableOrder();
    void pendingCommandsAreCommands();
    void runsTheHandlerItHas();
};

void TestCommandTable::everyCommandOnceInOrder()
{
    const QVector<CommandInfo> &all = CommandTable::all();
    // The list starts with the command of value 1 and leaves out Count, so row i holds command i +
    // 1. A command added to the enum without its row breaks the size, a row in the wrong place
    // breaks the order.
    QCOMPARE(all.size(), int(Command::Count) - 1);
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(int(all.at(i).command), i + 1);
        QCOMPARE(int(CommandTable::info(Command(i + 1)).command), i + 1);
    }
    QCOMPARE(CommandTable::info(Command::None).command, Command::None);
    // Count is no command, and asking for it gives the entry of None instead of reading past the
    // list.
    QCOMPARE(CommandTable::info(Command::Count).command, Command::None);
}

void TestCommandTable::textsAreUniqueWithinTheirMenu()
{
    QSet<QString> seen;
    for (const CommandInfo &info : CommandTable::all()) {
        // Only the second half of 重打 and the title bar's buttons have no entry text.
        if (info.text.isEmpty()) {
            QVERIFY2(info.command == Command::PressReset || info.group == CommandGroup::TitleBar,
                qPrintable(QString::number(int(info.command))));
            continue;
        }
        // The same text may stand in another group or submenu, so the key joins all three.
        const QString where = QString::number(int(info.group)) + QLatin1Char('/') + info.submenu + QLatin1Char('/');
        QVERIFY2(!seen.contains(where + info.text), qPrintable(info.text));
        seen.insert(where + info.text);
    }
}

void TestCommandTable::shortcutSettings_data()
{
    // The window shortcuts: the setting of each command's key sequence.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("key");
    // The setting's name doubles as the name of the data row.
    const std::pair<Command, const char *> bindings[] = {
        { Command::BossKey, "Kjlb" },
        { Command::ShowSetting, "Kjsz" },
        { Command::ShowFawen, "Kjfw" },
        { Command::Retype, "Kjcd" },
        { Command::ChangeGroup, "Kjhq" },
        { Command::Shuffle, "Kjlx" },
        { Command::PhraseShuffle, "Kjcz" },
        { Command::Pause, "Kjzt" },
        { Command::PauseOrEndFree, "Kjzj" },
        { Command::SendResult, "Kjcj" },
        { Command::ShareSegment, "Kjsh" },
        { Command::NextSegment, "Kjfx" },
        { Command::StopSending, "Kjtz" },
        { Command::LoadFromChat, "Kjzd" },
        { Command::LoadFromChatClipboard, "Kjsd" },
        { Command::CheckResult, "Kjjy" },
        { Command::CharacterSplit, "Kjcf" },
        { Command::LoadClipboard, "Kjzw" },
        { Command::LoadCompetitionText, "Kjsw" },
        { Command::RandomText, "Kjsj" },
    };
    for (const auto &binding : bindings)
        QTest::newRow(binding.second) << int(binding.first) << QString::fromLatin1(binding.second);
}

void TestCommandTable::shortcutSettings()
{
    QFETCH(int, command);
    QFETCH(QString, key);
    // The settings are global. The reset at the end is passed over when a check fails, so the test
    // also starts with one.
    myApp::ResetConfigToDefaults();
    const CommandInfo &info = CommandTable::info(Command(command));
    QCOMPARE(QString(info.shortcutKey), key);
    // Must hold before the pointer is followed below.
    QVERIFY(info.shortcut);
    // The member of that name, not a copy: a changed setting is the command's new key.
    QVERIFY(myApp::setSettingValue(key, QStringLiteral("CTRL+F11")));
    QCOMPARE(*info.shortcut, QStringLiteral("CTRL+F11"));
    QCOMPARE(info.hotKey, Command(command) == Command::BossKey);
    myApp::ResetConfigToDefaults();
}

void TestCommandTable::onlyTheBoundCommandsHaveShortcuts()
{
    int bound = 0;
    for (const CommandInfo &info : CommandTable::all()) {
        // The pointer to the setting and the setting's name go together: both are there or
        // neither.
        QCOMPARE(info.shortcut != nullptr, !QString(info.shortcutKey).isEmpty());
        if (info.shortcut)
            ++bound;
        if (!info.fixedShortcut.isEmpty())
            QVERIFY(!info.shortcut);
    }
    // As many as the rows of shortcutSettings_data(), so a newly bound command needs a row there
    // and a new number here.
    QCOMPARE(bound, 20);
    QCOMPARE(CommandTable::info(Command::SaveProgress).fixedShortcut, QStringLiteral("Ctrl+S"));
    QCOMPARE(CommandTable::info(Command::Open).fixedShortcut, QStringLiteral("Ctrl+O"));
}

void TestCommandTable::returnKeyTableOrder()
{
    QStringList keys;
    for (const Command command : CommandTable::returnKeyCommands())
        keys << QString(CommandTable::info(command).shortcutKey);
    // These are 17 of the 20 bound commands; PhraseShuffle, LoadCompetitionText and RandomText
    // (Kjcz, Kjsw, Kjsj) are not among them.
    QCOMPARE(keys.join(QLatin1Char(' ')),
        QStringLiteral("Kjsz Kjfw Kjcd Kjlx Kjzt Kjzj Kjfx Kjtz Kjsd Kjzd Kjhq Kjcj Kjlb Kjjy Kjcf Kjsh Kjzw"));
}

void TestCommandTable::pendingCommandsAreCommands()
{
    QSet<int> seen;
    // An empty list passes as well; the test asks for real commands and no repeats.
    for (const Command command : CommandTable::pendingCommands()) {
        QVERIFY(command != Command::None && command != Command::Count);
        QVERIFY2(!seen.contains(int(command)), qPrintable(QString::number(int(command))));
        seen.insert(int(command));
    }
}

void TestCommandTable::runsTheHandlerItHas()
{
    CommandTable table;
    int shuffles = 0;
    QVERIFY(!table.hasHandler(Command::Shuffle));
    // run() tells by its result whether a handler was there.
    QVERIFY(!table.run(Command::Shuffle));
    table.setHandler(Command::Shuffle, [&shuffles]() { ++shuffles; });
    QVERIFY(table.hasHandler(Command::Shuffle));
    QVERIFY(table.run(Command::Shuffle));
    QCOMPARE(shuffles, 1);
    // Another command is not this one; None never runs.
    QVERIFY(!table.run(Command::PhraseShuffle));
    QVERIFY(!table.run(Command::None));
    int replaced = 0;
    // A second handler takes the place of the first: shuffles stays at 1 while replaced becomes 1.
    table.setHandler(Command::Shuffle, [&replaced]() { ++replaced; });
    table.run(Command::Shuffle);
    QCOMPARE(shuffles, 1);
    QCOMPARE(replaced, 1);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
