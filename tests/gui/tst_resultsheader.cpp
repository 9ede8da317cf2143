#include "mainwindow/resultsheader.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// The results table's header: measured without the bold face where that gives the same size.
class TestResultsHeader : public QObject
{
    Q_OBJECT

private slots:
    void whichLabelsMeasureAlike_data();
    void whichLabelsMeasureAlike();
    void sectionsAreAsLargeAsQtMakesThem_data();
    void sectionsAreAsLargeAsQtMakesThem();
};

namespace
{

// Both headers' measure of a section, which QHeaderView keeps protected.
template <class Header>
class Measured : public Header
{
public:
    using Header::Header;
    QSize sectionSize(int section) const { return Header::sectionSizeFromContents(section); }
};

} // namespace

void TestResultsHeader::whichLabelsMeasureAlike_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("alike");
    QTest::newRow("Han") << QStringLiteral("速度") << true;
    QTest::newRow("digits") << QStringLiteral("12") << false;
    QTest::newRow("Han and a digit") << QStringLiteral("速度1") << false;
    QTest::newRow("full-width Latin") << QStringLiteral("ＡＢ") << false;
    QTest::newRow("Han punctuation") << QStringLiteral("速度：") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestResultsHeader::whichLabelsMeasureAlike()
{
    QFETCH(QString, label);
    QFETCH(bool, alike);
    QCOMPARE(ResultsHeader::measuresAlikeInEitherWeight(label), alike);
}

void TestResultsHeader::sectionsAreAsLargeAsQtMakesThem_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("the table's columns") << Qt::Horizontal
                                         << QStringList({ QStringLiteral("速度"), QStringLiteral("击键"),
                                                QStringLiteral("码长"), QStringLiteral("错字") });
    QTest::newRow("rows") << Qt::Vertical << QStringList({ QStringLiteral("1"), QStringLiteral("1234567890") });
    QTest::newRow("mixed") << Qt::Horizontal << QStringList({ QStringLiteral("WWW速度"), QStringLiteral("Mm") });
}

void TestResultsHeader::sectionsAreAsLargeAsQtMakesThem()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QStringList, labels);
    QStandardItemModel model(labels.size(), labels.size());
    if (orientation == Qt::Horizontal)
        model.setHorizontalHeaderLabels(labels);
    else
        model.setVerticalHeaderLabels(labels);
    Measured<QHeaderView> qt(orientation);
    Measured<ResultsHeader> ours(orientation);
    qt.setModel(&model);
    ours.setModel(&model);
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(ours.sectionSize(i), qt.sectionSize(i));
    QCOMPARE(ours.sizeHint(), qt.sizeHint());
}

QTEST_MAIN(TestResultsHeader)
#include "tst_resultsheader.moc"
