#include "tests/support/x11typist.h"

#include "tests/support/xtest.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtTest/QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

X11Typist::X11Typist(Display *x)
    : m_x(x)
{
    int maxKeycode = 0;
    XDisplayKeycodes(m_x, &m_minKeycode, &maxKeycode);
    KeySym *map = XGetKeyboardMapping(m_x, KeyCode(m_minKeycode), maxKeycode - m_minKeycode + 1, &m_perKeycode);
    if (!map)
        return;
    m_map = QVector<unsigned long>(map, map + (maxKeycode - m_minKeycode + 1) * m_perKeycode);
    XFree(map);
    for (int keycode = m_minKeycode; keycode <= maxKeycode; ++keycode) {
        const unsigned long *symbols = m_map.constData() + (keycode - m_minKeycode) * m_perKeycode;
        bool spare = true;
        for (int i = 0; i < m_perKeycode; ++i)
            spare = spare && (symbols[i] == NoSymbol || (symbols[i] >= 0x1008FF00 && symbols[i] <= 0x1008FFFF));
        if (spare)
            m_spareKeycodes << keycode;
    }
}

X11Typist::~X11Typist()
{
    // The spare keycodes get their own symbols back.
    writeMapping(m_map, m_spareKeycodes.size());
}

void X11Typist::writeMapping(const QVector<unsigned long> &map, int spareCount)
{
    // One request over the keycodes from the first spare one to the last one used, the others
    // between them as they are: every change of the keymap makes each client (a window manager
    // too) read it again, which a request per keycode would keep a manager busy with.
    if (spareCount <= 0 || m_perKeycode <= 0)
        return;
    const int first = m_spareKeycodes.first();
    const int count = m_spareKeycodes[spareCount - 1] - first + 1;
    QVector<KeySym> symbols(map.begin() + (first - m_minKeycode) * m_perKeycode,
        map.begin() + (first - m_minKeycode + count) * m_perKeycode);
    XChangeKeyboardMapping(m_x, first, m_perKeycode, symbols.data(), count);
    XSync(m_x, False);
}

int X11Typist::defaultKeyGapMs()
{
    return qEnvironmentVariableIsSet("XS_TEST_KEY_GAP_MS") ? qEnvironmentVariableIntValue("XS_TEST_KEY_GAP_MS") : 15;
}

std::optional<KeyStroke> X11Typist::keyboardStroke(QChar c)
{
    if (c.unicode() >= 128 || !c.isPrint())
        return std::nullopt;
    const QString shifted = QStringLiteral("!@#$%^&*()_+{}:\"~|<>?");
    const QString base = QStringLiteral("1234567890-=[];'`\\,./");
    const int at = shifted.indexOf(c);
    const QString name = at >= 0 ? QStringLiteral("{Shift+") + base.at(at) + QLatin1Char('}') : QString(c);
    const QList<KeyStroke> strokes = keySequence(name);
    if (strokes.size() != 1)
        return std::nullopt;
    return strokes.first();
}

void X11Typist::mapSpareKeycodes(const QVector<uint> &keysyms)
{
    // Both levels carry the symbol, so no modifier is needed and a letter is not folded.
    QVector<unsigned long> map = m_map;
    for (int i = 0; i < keysyms.size(); ++i) {
        unsigned long *symbols = map.data() + (m_spareKeycodes[i] - m_minKeycode) * m_perKeycode;
        for (int level = 0; level < m_perKeycode; ++level)
            symbols[level] = level < 2 ? keysyms[i] : NoSymbol;
    }
    writeMapping(map, keysyms.size());
}

void X11Typist::tap(const KeyStroke &stroke)
{
    fakeStroke(m_x, stroke, 10);
}

void X11Typist::tapKeycode(int keycode)
{
    XTestFakeKeyEvent(m_x, unsigned(keycode), True, CurrentTime);
    XTestFakeKeyEvent(m_x, unsigned(keycode), False, CurrentTime);
    XSync(m_x, False);
}

qint64 X11Typist::type(const QString &text, int keyGapMs)
{
    const QVector<uint> codePoints = text.toUcs4();
    QElapsedTimer typing;
    qint64 lastKeyAt = 0;
    int from = 0;
    while (from < codePoints.size()) {
        QVector<uint> keysyms;
        QHash<uint, int> keycodeOf;
        int to = from;
        for (; to < codePoints.size(); ++to) {
            const uint c = codePoints[to];
            if ((c < 0x10000 && keyboardStroke(QChar(c))) || keycodeOf.contains(c))
                continue;
            if (keysyms.size() == m_spareKeycodes.size())
                break;
            keycodeOf.insert(c, m_spareKeycodes[keysyms.size()]);
            keysyms << (c < 0x100 ? c : 0x1000000 + c);
        }
        mapSpareKeycodes(keysyms);
        QTest::qWait(100);
        if (!typing.isValid())
            typing.start();
        for (int i = from; i < to; ++i) {
            const uint c = codePoints[i];
            if (keycodeOf.contains(c))
                tapKeycode(keycodeOf.value(c));
            else
                tap(*keyboardStroke(QChar(c)));
            lastKeyAt = typing.elapsed();
            QTest::qWait(keyGapMs);
        }
        from = to;
        if (from < codePoints.size())
            QTest::qWait(500);
    }
    return lastKeyAt;
}

void X11Typist::typeRemappingEachKey(const QString &text, int keyGapMs)
{
    if (m_spareKeycodes.isEmpty())
        return;
    for (const uint c : text.toUcs4()) {
        if (c < 0x10000 && keyboardStroke(QChar(c))) {
            tap(*keyboardStroke(QChar(c)));
        } else {
            // Each client reads the changed keymap when the change reaches it: the key waits
            // for that, and the keymap is put back once the key has been read.
            mapSpareKeycodes({ c < 0x100 ? c : 0x1000000 + c });
            QTest::qWait(keyGapMs);
            tapKeycode(m_spareKeycodes.first());
            QTest::qWait(keyGapMs);
            writeMapping(m_map, 1);
        }
        QTest::qWait(keyGapMs);
    }
}
