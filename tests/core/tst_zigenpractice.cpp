/*
 * Drives a RadicalPractice over a small tree of picture files and checks the outcome in three
 * places: the practice's own getters, the settings in myApp and a count of saves. init() rebuilds
 * the tree, the settings and the count before each test, since the settings are shared state that
 * a test would otherwise hand on to the next. practice() then builds the object, fills its lists
 * and loads a set in one go, so a test that wants another scheme or set at the start writes Zgver
 * or Pra before calling it. Later changes go through chooseScheme() and chooseSet(), or through a
 * direct write followed by fillLists() and loadSet().
 */
#include "app/core/myapp.h"
#include "practice/core/zigenpractice.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

// Radical practice: the lists, the order, the labels, the wrong collections, saving and
// resuming, with a random source the test gives.
class TestZigenPractice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lists();
    void labelsOfASetOfThreeAndTheWrap();
    void wrongThenRight();
    void collectionsCompareWholeEntries();
    void attempts_data();
    void attempts();
    void hint();
    void saveAtTheSecondItemAndResume();
    void saveAfterTheLastItem();
    void savedPositionBeyondTheCount();
    void emptyWrongCollection();
    void resumeFromTheWrongCollection();
    void schemeChangeKeepsASetOfTheSameName();
    void schemeWithoutCollections();
    void seededShuffleKeepsEveryItemAndRepeats();

private:
    // A practice whose shuffles keep the sorted order, saving counted.
    std::unique_ptr<RadicalPractice> practice(RandomDraw draw = [] { return 0; });
    // A failed QCOMPARE returns from this helper only: the calling test is marked as failed but
    // runs on.
    void answerRight(RadicalPractice &p) { QCOMPARE(p.answer(p.expectedAnswer()), RadicalPractice::Attempt::Right); }

    std::unique_ptr<TestFolder> m_folder;
    // Counts calls of the save callback, so a test can tell a change that is stored from one that
    // is not.
    int m_saves = 0;
};

// Gives each test two schemes with two sets each, plus names the lists have to leave out. Every
// file holds the same three letters instead of a picture, which is enough because the tests
// compare names and paths and decode nothing. When a write fails here, Qt Test skips the test
// function itself.
void TestZigenPractice::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    m_saves = 0;
    for (const char *file : { "86/全部字根/a1.png", "86/全部字根/b.png", "86/全部字根/c.gif", "86/全部字根/notes.txt",
             "86/全部字根/x|y.png", "86/键名字根/g.png", "86/键名字根/h.jpg", "98/全部字根/k.bmp", "98/其他/q.png",
             "readme.txt" })
        QVERIFY(m_folder->writeFile(QStringLiteral("字根/") + QString::fromUtf8(file), "png"));
}

void TestZigenPractice::cleanup()
{
    m_folder.reset();
}

// The callback holds this test object and really writes the configuration, so a test can read a
// saved value back with ReadConfig(). fillLists() comes before loadSet(), as the set to load is
// picked from the lists.
std::unique_ptr<RadicalPractice> TestZigenPractice::practice(RandomDraw draw)
{
    auto p = std::make_unique<RadicalPractice>(std::move(draw), [this] {
        ++m_saves;
        myApp::WriteConfig();
    });
    p->fillLists();
    p->loadSet();
    return p;
}

void TestZigenPractice::lists()
{
    auto p = practice();
    QCOMPARE(p->schemes(), QStringList({ QStringLiteral("86"), QStringLiteral("98") }));
    // The last two entries have no folder in the tree: the wrong collection and the saved progress
    // are added after the sets found on disk.
    QCOMPARE(p->sets(),
        QStringList({ QStringLiteral("全部字根"), QStringLiteral("键名字根"), QStringLiteral("错字收集"),
            QStringLiteral("上次进度") }));
    QCOMPARE(p->schemeIndex(), 0);
    QCOMPARE(p->setIndex(), 0);
    // Pictures only, and no name that holds the lists' separator.
    QCOMPARE(p->items(), QStringList({ QStringLiteral("a1.png"), QStringLiteral("b.png"), QStringLiteral("c.gif") }));
    QCOMPARE(p->picturePath(), m_folder->filePath(QStringLiteral("字根/86/全部字根/a1.png")));
    // A scheme without its folder: no sets at all, an empty practice.
    myApp::Zgver = QStringLiteral("五笔");
    // Writing Zgver changes nothing in the practice by itself; the lists follow at this call and
    // the items only at loadSet().
    p->fillLists();
    QVERIFY(p->sets().isEmpty());
    // With no sets the index is -1, while the scheme index falls back to 0 although Zgver names
    // neither listed scheme.
    QCOMPARE(p->setIndex(), -1);
    QCOMPARE(p->schemeIndex(), 0); // the first stays shown
    p->loadSet();
    QVERIFY(p->items().isEmpty());
    QCOMPARE(p->countLabel(), QStringLiteral("字根数:"));
    QCOMPARE(p->positionLabel(), QStringLiteral("当前字根:"));
    QCOMPARE(p->progressLabel(), QStringLiteral("进度:"));
    QCOMPARE(p->picturePath(), QString());
    QCOMPARE(p->answer(QStringLiteral("a")), RadicalPractice::Attempt::None);
    // No radical folder at all.
    QVERIFY(QDir(m_folder->filePath(QStringLiteral("字根"))).removeRecursively());
    // With the folder gone the scheme index drops to -1 too, unlike above, where two schemes were
    // still listed.
    p->fillLists();
    QVERIFY(p->schemes().isEmpty());
    QCOMPARE(p->schemeIndex(), -1);
}

void TestZigenPractice::labelsOfASetOfThreeAndTheWrap()
{
    auto p = practice();
    QCOMPARE(p->countLabel(), QStringLiteral("字根数:3个"));
    QCOMPARE(p->positionLabel(), QStringLiteral("当前字根:第1个"));
    // The percentage is the current position over the count, not the number answered: 1 of 3 gives
    // 33.33% before any answer, and 3 of 3 shows 100.00% while the last item is still open.
    QCOMPARE(p->progressLabel(), QStringLiteral("进度:33.33%"));
    answerRight(*p);
    answerRight(*p);
    QCOMPARE(p->currentItem(), QStringLiteral("c.gif"));
    QCOMPARE(p->positionLabel(), QStringLiteral("当前字根:第3个"));
    QCOMPARE(p->progressLabel(), QStringLiteral("进度:100.00%"));
    // The same order again from its start, without a new shuffle.
    answerRight(*p);
    QCOMPARE(p->currentItem(), QStringLiteral("a1.png"));
    QCOMPARE(p->progressLabel(), QStringLiteral("进度:33.33%"));
    // 下一个 moves on without an answer.
    p->next();
    QCOMPARE(p->currentItem(), QStringLiteral("b.png"));
    // Neither moving on nor a right answer on an item outside the wrong collection writes the
    // configuration.
    QCOMPARE(m_saves, 0);
}

// Follows one item into the wrong collection and out again. The collection is one string with a
// separator after each name, so adding appends "a1.png|" and removing has to leave the "c.gif|"
// before it untouched.
void TestZigenPractice::wrongThenRight()
{
    auto p = practice();
    myApp::Wro = QStringLiteral("c.gif|");
    QCOMPARE(p->answer(QStringLiteral("x")), RadicalPractice::Attempt::Wrong);
    QCOMPARE(p->currentItem(), QStringLiteral("a1.png")); // the picture stays
    QCOMPARE(myApp::Wro, QStringLiteral("c.gif|a1.png|"));
    QCOMPARE(p->answer(QStringLiteral("y")), RadicalPractice::Attempt::Wrong);
    QCOMPARE(myApp::Wro, QStringLiteral("c.gif|a1.png|")); // once
    // The second wrong answer changed nothing, so it did not save either.
    QCOMPARE(m_saves, 1);
    answerRight(*p);
    QCOMPARE(myApp::Wro, QStringLiteral("c.gif|"));
    QCOMPARE(m_saves, 2);
    // Clearing the value in memory first makes the next comparison prove that the removal reached
    // the stored configuration.
    myApp::Wro.clear();
    myApp::ReadConfig();
    QCOMPARE(myApp::Wro, QStringLiteral("c.gif|"));
    // A right answer on an item not collected saves nothing.
    answerRight(*p);
    QCOMPARE(m_saves, 2);
}

// The name b.png is also the tail of ab.png. A plain substring search would find "b.png|" inside
// "ab.png|", take b.png for already collected and never add it, or cut the longer name when
// removing the shorter.
void TestZigenPractice::collectionsCompareWholeEntries()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/二/ab.png"), "png"));
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/二/b.png"), "png"));
    myApp::Pra = QStringLiteral("二");
    myApp::Wro = QStringLiteral("ab.png|");
    auto p = practice();
    answerRight(*p); // ab.png
    QCOMPARE(myApp::Wro, QString());
    // Put back by hand after the right answer emptied it, so that the longer name is there while
    // b.png is added and removed.
    myApp::Wro = QStringLiteral("ab.png|");
    QCOMPARE(p->currentItem(), QStringLiteral("b.png"));
    QCOMPARE(p->answer(QStringLiteral("x")), RadicalPractice::Attempt::Wrong);
    QCOMPARE(myApp::Wro, QStringLiteral("ab.png|b.png|"));
    answerRight(*p);
    QCOMPARE(myApp::Wro, QStringLiteral("ab.png|"));
}

// The expected answer for a1.png is "a", and typed text counts as right only when it equals that
// exactly, case and length included. Empty text is no attempt at all. The enum travels as int, so
// attempts() casts the result the same way before comparing.
void TestZigenPractice::attempts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("attempt");
    QTest::newRow("the key") << QStringLiteral("a") << int(RadicalPractice::Attempt::Right);
    QTest::newRow("upper case") << QStringLiteral("A") << int(RadicalPractice::Attempt::Wrong);
    QTest::newRow("a commit of two characters") << QStringLiteral("aa") << int(RadicalPractice::Attempt::Wrong);
    QTest::newRow("another key") << QStringLiteral("1") << int(RadicalPractice::Attempt::Wrong);
    QTest::newRow("no text (a lone Shift)") << QString() << int(RadicalPractice::Attempt::None);
}

void TestZigenPractice::attempts()
{
    QFETCH(QString, typed);
    QFETCH(int, attempt);
    auto p = practice();
    QCOMPARE(p->expectedAnswer(), QStringLiteral("a"));
    QCOMPARE(int(p->answer(typed)), attempt);
    // Only a wrong answer collects the item and saves; only a right one moves on to b.png. An
    // empty text does neither.
    const bool wrong = attempt == int(RadicalPractice::Attempt::Wrong);
    QCOMPARE(myApp::Wro, wrong ? QStringLiteral("a1.png|") : QString());
    QCOMPARE(m_saves, wrong ? 1 : 0);
    QCOMPARE(p->currentItem(),
        attempt == int(RadicalPractice::Attempt::Right) ? QStringLiteral("b.png") : QStringLiteral("a1.png"));
}

void TestZigenPractice::hint()
{
    // Written before practice() is called, because the set list is read from disk there.
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/符号/<.png"), "png"));
    auto p = practice();
    QCOMPARE(p->hintText(), QStringLiteral(" <font color='red';><b>a</b></font>"));
    p->setHintShown(false);
    QCOMPARE(p->hintText(), QString());
    QVERIFY(!myApp::Bm);
    // Switching the hint off is a setting and is saved at once.
    QCOMPARE(m_saves, 1);
    p->setHintShown(true);
    p->chooseSet(QStringLiteral("符号"));
    QCOMPARE(p->expectedAnswer(), QStringLiteral("<"));
    // The hint is markup, so the "<" of the file name has to arrive escaped or it would open a
    // tag.
    QCOMPARE(p->hintText(), QStringLiteral(" <font color='red';><b>&lt;</b></font>"));
}

void TestZigenPractice::saveAtTheSecondItemAndResume()
{
    // An order that is not the sorted one: c, a1, b.
    int n = 0;
    // The first draw is 2 and later ones are 0: from the sorted a1, b, c the third item changes
    // places with the first and the rest stay, which gives c, b, a1. The counter is declared
    // before the practice because the draw refers to it.
    auto p = practice([&n] { return n++ == 0 ? 2 : 0; });
    const QStringList order = p->items();
    QCOMPARE(order, QStringList({ QStringLiteral("c.gif"), QStringLiteral("b.png"), QStringLiteral("a1.png") }));
    answerRight(*p);
    QCOMPARE(p->positionLabel(), QStringLiteral("当前字根:第2个"));
    p->saveProgress();
    QCOMPARE(myApp::Sitem, QStringLiteral("c.gif|b.png|a1.png|"));
    QCOMPARE(myApp::Spra, QStringLiteral("全部字根"));
    // Positions count from 1, so the second item is stored as 2.
    QCOMPARE(myApp::Snum, 2);
    QCOMPARE(m_saves, 1);

    auto resumed = practice();
    resumed->chooseSet(QStringLiteral("上次进度"));
    // A resumed order has to stay as it was saved, so shuffling is off while this set is chosen.
    QVERIFY(!resumed->shuffleEnabled());
    QCOMPARE(resumed->items(), order);
    QCOMPARE(resumed->currentItem(), QStringLiteral("b.png"));
    QCOMPARE(resumed->positionLabel(), QStringLiteral("当前字根:第2个"));
    QCOMPARE(resumed->picturePath(), m_folder->filePath(QStringLiteral("字根/86/全部字根/b.png")));
    answerRight(*resumed);
    QCOMPARE(resumed->currentItem(), QStringLiteral("a1.png"));
    // Saving the resumed progress keeps its set.
    resumed->saveProgress();
    QCOMPARE(myApp::Spra, QStringLiteral("全部字根"));
    // Position 3 of 3 is stored as 0: the saved number is the position modulo the count.
    QCOMPARE(myApp::Snum, 0);
    // Another set makes the shuffle available again.
    resumed->chooseSet(QStringLiteral("键名字根"));
    QVERIFY(resumed->shuffleEnabled());
}

// The stored 0 has to be read back as the last item: one less is -1, which wraps to index 2,
// c.gif.
void TestZigenPractice::saveAfterTheLastItem()
{
    auto p = practice();
    answerRight(*p);
    answerRight(*p);
    QCOMPARE(p->currentItem(), QStringLiteral("c.gif"));
    p->saveProgress();
    QCOMPARE(myApp::Snum, 0);
    // Resumed, the last item is shown again, inside the list.
    p->chooseSet(QStringLiteral("上次进度"));
    QCOMPARE(p->currentItem(), QStringLiteral("c.gif"));
    QCOMPARE(p->positionLabel(), QStringLiteral("当前字根:第3个"));
}

void TestZigenPractice::savedPositionBeyondTheCount()
{
    // Saved under the other scheme, whose order is longer.
    myApp::Sitem = QStringLiteral("a1.png|b.png|c.gif|");
    myApp::Spra = QStringLiteral("全部字根");
    myApp::Pra = QStringLiteral("上次进度");
    for (const int saved : { 5, 3, 1, -7 }) {
        myApp::Snum = saved;
        auto p = practice();
        QVERIFY(p->items().contains(p->currentItem()));
        // The saved number wraps into the list: 5 gives index 1, 3 gives 2, 1 gives 0. For -7, C++
        // leaves -8 % 3 at -2, and adding 3 before the second modulo brings it to 1.
        QCOMPARE(p->currentItem(), p->items().at(((saved - 1) % 3 + 3) % 3));
    }
}

void TestZigenPractice::emptyWrongCollection()
{
    myApp::Pra = QStringLiteral("错字收集");
    auto p = practice();
    QVERIFY(p->items().isEmpty());
    QCOMPARE(p->countLabel(), QStringLiteral("字根数:"));
    QCOMPARE(p->positionLabel(), QStringLiteral("当前字根:"));
    QCOMPARE(p->progressLabel(), QStringLiteral("进度:"));
    QCOMPARE(p->hintText(), QString());
    // Moving on in an empty list must do nothing, as there is no count to wrap by.
    p->next();
    QCOMPARE(p->answer(QStringLiteral("a")), RadicalPractice::Attempt::None);
    QCOMPARE(myApp::Wro, QString());
}

void TestZigenPractice::resumeFromTheWrongCollection()
{
    myApp::Wro = QStringLiteral("c.gif|b.png|");
    myApp::Pra = QStringLiteral("错字收集");
    auto p = practice();
    // Items come in the order they were collected, not sorted; the zero draws leave that order
    // alone.
    QCOMPARE(p->items(), QStringList({ QStringLiteral("c.gif"), QStringLiteral("b.png") }));
    QCOMPARE(p->picturePath(), m_folder->filePath(QStringLiteral("字根/86/全部字根/c.gif")));
    p->saveProgress();
    QCOMPARE(myApp::Spra, QStringLiteral("错字收集"));
    p->chooseSet(QStringLiteral("上次进度"));
    QCOMPARE(p->currentItem(), QStringLiteral("c.gif"));
    // The saved set is the wrong collection, which has no folder, so the pictures are still looked
    // up in 全部字根.
    QCOMPARE(p->picturePath(), m_folder->filePath(QStringLiteral("字根/86/全部字根/c.gif")));
}

void TestZigenPractice::schemeChangeKeepsASetOfTheSameName()
{
    auto p = practice();
    p->chooseScheme(QStringLiteral("98"));
    QCOMPARE(myApp::Zgver, QStringLiteral("98"));
    // Scheme 98 also has a set of this name, so the choice survives the change.
    QCOMPARE(myApp::Pra, QStringLiteral("全部字根"));
    QCOMPARE(p->items(), QStringList({ QStringLiteral("k.bmp") }));
    p->chooseSet(QStringLiteral("其他"));
    // 86 has no set 其他: the first set listed, and Pra follows.
    p->chooseScheme(QStringLiteral("86"));
    QCOMPARE(myApp::Pra, QStringLiteral("全部字根"));
    QCOMPARE(p->setIndex(), 0);
    QCOMPARE(p->currentItem(), QStringLiteral("a1.png"));
    // The wrong collections are the schemes' own.
    QCOMPARE(p->answer(QStringLiteral("x")), RadicalPractice::Attempt::Wrong);
    p->chooseScheme(QStringLiteral("98"));
    QCOMPARE(p->answer(QStringLiteral("x")), RadicalPractice::Attempt::Wrong);
    QCOMPARE(myApp::Wro, QStringLiteral("a1.png|"));
    QCOMPARE(myApp::Wro2, QStringLiteral("k.bmp|"));
}

// A third scheme has no place of its own for wrong items or for a saved order. A wrong answer is
// still reported as wrong, but nothing is saved and the fields of the other two schemes stay
// empty; both special sets therefore load as empty.
void TestZigenPractice::schemeWithoutCollections()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/郑码/全部字根/m.png"), "png"));
    myApp::Zgver = QStringLiteral("郑码");
    auto p = practice();
    QCOMPARE(p->answer(QStringLiteral("x")), RadicalPractice::Attempt::Wrong);
    QCOMPARE(m_saves, 0);
    p->saveProgress();
    QCOMPARE(myApp::Sitem, QString());
    QCOMPARE(myApp::Sitem2, QString());
    // The name of the set is stored all the same.
    QCOMPARE(myApp::Spra, QStringLiteral("全部字根"));
    p->chooseSet(QStringLiteral("上次进度"));
    QVERIFY(p->items().isEmpty());
    p->chooseSet(QStringLiteral("错字收集"));
    QVERIFY(p->items().isEmpty());
}

void TestZigenPractice::seededShuffleKeepsEveryItemAndRepeats()
{
    for (int i = 0; i < 30; ++i)
        QVERIFY(
            m_folder->writeFile(QStringLiteral("字根/86/全部字根/%1%2.png").arg(QChar('d' + i % 20)).arg(i), "png"));
    // The generator sits behind a shared pointer, so copies of the draw function go on with one
    // sequence instead of each restarting it. Every call of seeded() makes a new generator, which
    // keeps p and q independent.
    const auto seeded = [](quint32 seed) {
        auto source = std::make_shared<QRandomGenerator>(seed);
        return RandomDraw([source] { return int(source->bounded(1000000)); });
    };
    auto p = practice(seeded(7));
    auto q = practice(seeded(7));
    QStringList sorted = p->items();
    sorted.sort();
    const QStringList first = p->items();
    QCOMPARE(q->items(), first); // the same seed, the same order
    // With fixed seeds these inequalities come out the same on every run, so chance cannot fail
    // them now and then.
    QVERIFY(first != sorted);
    p->shuffle();
    const QStringList second = p->items();
    QVERIFY(second != first); // one source: the next shuffle draws on
    QStringList again = second;
    again.sort();
    QCOMPARE(again, sorted); // every item kept, none twice
    // A shuffle also goes back to the first item.
    QCOMPARE(p->position(), 1);
}

QTEST_GUILESS_MAIN(TestZigenPractice)
#include "tst_zigenpractice.moc"
