#include "practice/core/zigenpractice.h"

#include "app/core/characters.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/core/textfile.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>

#include <memory>

namespace
{

const QString scheme86 = QStringLiteral("86");
const QString scheme98 = QStringLiteral("98");
const QString allRadicals = QStringLiteral("全部字根");
const QChar separator = QLatin1Char('|');

// Folders only: "." and ".." are no scheme and no set, whatever the listing puts first.
QStringList folders(const QString &path)
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString joined(const QStringList &entries)
{
    QString stored;
    for (const QString &entry : entries)
        stored += entry + separator;
    return stored;
}

} // namespace

RandomDraw RadicalPractice::seededDraw()
{
    auto source = std::make_shared<QRandomGenerator>(QRandomGenerator::system()->generate());
    return [source]() { return int(source->bounded(0x7FFFFFFF)); };
}

RadicalPractice::RadicalPractice(RandomDraw draw, std::function<void()> save)
    : m_draw(std::move(draw))
    , m_save(save ? std::move(save) : std::function<void()>([]() { myApp::WriteConfig(); }))
{
}

QString RadicalPractice::radicalFolder()
{
    return QStringLiteral("字根");
}

QString RadicalPractice::wrongCollectionSet()
{
    return QStringLiteral("错字收集");
}

QString RadicalPractice::savedProgressSet()
{
    return QStringLiteral("上次进度");
}

QStringList RadicalPractice::entries(const QString &stored)
{
    return stored.split(separator, Qt::SkipEmptyParts);
}

void RadicalPractice::fillLists()
{
    m_schemes = folders(radicalFolder());
    const QString schemeFolder = radicalFolder() + QLatin1Char('/') + myApp::Zgver;
    m_sets.clear();
    if (!myApp::Zgver.isEmpty() && QDir(schemeFolder).exists())
        m_sets = folders(schemeFolder) << wrongCollectionSet() << savedProgressSet();
}

int RadicalPractice::schemeIndex() const
{
    const int at = m_schemes.indexOf(myApp::Zgver);
    return at >= 0 || m_schemes.isEmpty() ? at : 0;
}

int RadicalPractice::setIndex() const
{
    const int at = m_sets.indexOf(myApp::Pra);
    return at >= 0 || m_sets.isEmpty() ? at : 0;
}

QString RadicalPractice::currentSet() const
{
    const int at = setIndex();
    return at < 0 ? QString() : m_sets.at(at);
}

// Only the schemes 86 and 98 have a wrong collection and a saved order, each its own setting.
static QString *ofScheme(QString &of86, QString &of98)
{
    if (myApp::Zgver == scheme86)
        return &of86;
    if (myApp::Zgver == scheme98)
        return &of98;
    return nullptr;
}

QString *RadicalPractice::wrongCollection() const
{
    return ofScheme(myApp::Wro, myApp::Wro2);
}

QString *RadicalPractice::savedOrder() const
{
    return ofScheme(myApp::Sitem, myApp::Sitem2);
}

QString RadicalPractice::setFolder(const QString &set) const
{
    // The wrong collection's pictures are those of all radicals.
    return myApp::Zgver + QLatin1Char('/') + (set == wrongCollectionSet() ? allRadicals : set);
}

void RadicalPractice::clearShown()
{
    m_shown = false;
    m_current.clear();
    m_answer.clear();
}

void RadicalPractice::loadSet()
{
    m_folder = setFolder(myApp::Pra);
    m_items.clear();
    if (myApp::Pra == wrongCollectionSet()) {
        if (const QString *collection = wrongCollection())
            m_items = entries(*collection);
    } else {
        const QStringList pictures = QDir(radicalFolder() + QLatin1Char('/') + m_folder)
                                         .entryList({ QStringLiteral("*.jpg"), QStringLiteral("*.png"),
                                                        QStringLiteral("*.gif"), QStringLiteral("*.bmp") },
                                             QDir::Files, QDir::Name | QDir::IgnoreCase);
        // "|" separates the stored lists: a picture whose name holds it could be neither
        // collected nor resumed.
        for (const QString &picture : pictures) {
            if (!picture.contains(separator))
                m_items << picture;
        }
    }
    clearShown();
    shuffle();
}

void RadicalPractice::shuffle()
{
    m_items = TypingModes::shufflePieces(m_items, m_draw);
    if (myApp::Pra != savedProgressSet()) {
        m_shuffleEnabled = true;
        m_position = 0;
    } else {
        m_shuffleEnabled = false;
        const QString *order = savedOrder();
        m_items = order ? entries(*order) : QStringList();
        m_folder = setFolder(myApp::Spra);
        // The saved position names the item after the one shown at saving; 0 (saved after the
        // last, or never) and positions of the other scheme's order wrap into the list.
        const int count = m_items.size();
        m_position = count == 0 ? 0 : ((myApp::Snum - 1) % count + count) % count;
    }
    clearShown();
    next();
}

void RadicalPractice::next()
{
    if (m_items.isEmpty())
        return;
    m_current = m_items.at(m_position);
    m_answer = Characters::left(m_current, 1);
    m_shown = true;
    m_position = m_position + 1 < m_items.size() ? m_position + 1 : 0;
}

RadicalPractice::Attempt RadicalPractice::answer(const QString &typed)
{
    if (typed.isEmpty() || !m_shown)
        return Attempt::None;
    QString *collection = wrongCollection();
    if (typed == m_answer) {
        const QString answered = m_current;
        next();
        if (collection) {
            QStringList kept = entries(*collection);
            if (kept.removeAll(answered) > 0) {
                *collection = joined(kept);
                m_save();
            }
        }
        return Attempt::Right;
    }
    if (collection && !entries(*collection).contains(m_current)) {
        *collection += m_current + separator;
        m_save();
    }
    return Attempt::Wrong;
}

void RadicalPractice::saveProgress()
{
    if (QString *order = savedOrder())
        *order = joined(m_items);
    if (myApp::Pra != savedProgressSet())
        myApp::Spra = myApp::Pra;
    myApp::Snum = m_position;
    m_save();
}

void RadicalPractice::chooseSet(const QString &set)
{
    myApp::Pra = set;
    m_save();
    loadSet();
}

void RadicalPractice::chooseScheme(const QString &scheme)
{
    myApp::Zgver = scheme;
    m_save();
    fillLists();
    myApp::Pra = currentSet();
    m_save();
    loadSet();
}

void RadicalPractice::setHintShown(bool shown)
{
    myApp::Bm = shown;
    m_save();
}

QString RadicalPractice::picturePath() const
{
    // The names come from the settings too (saved orders, wrong collections, Spra): whatever
    // they say, no picture is read from outside the radical folder.
    return m_shown ? containedPath(radicalFolder(), m_folder + QLatin1Char('/') + m_current) : QString();
}

QString RadicalPractice::countLabel() const
{
    return m_shown ? QStringLiteral("字根数:%1个").arg(m_items.size()) : QStringLiteral("字根数:");
}

int RadicalPractice::shownNumber() const
{
    // The position has moved on past the item shown (to 0 after the last).
    return (m_position + m_items.size() - 1) % m_items.size() + 1;
}

QString RadicalPractice::positionLabel() const
{
    return m_shown ? QStringLiteral("当前字根:第%1个").arg(shownNumber()) : QStringLiteral("当前字根:");
}

QString RadicalPractice::progressLabel() const
{
    if (!m_shown)
        return QStringLiteral("进度:");
    return QStringLiteral("进度:") + QString::number(100.0 * shownNumber() / m_items.size(), 'f', 2) + QLatin1Char('%');
}

QString RadicalPractice::hintText() const
{
    if (!myApp::Bm || !m_shown)
        return QString();
    return QStringLiteral(" <font color='red';><b>") + plainText(m_answer) + QStringLiteral("</b></font>");
}
