#pragma once

#include "app/core/textfile.h"
#include "resources/resources.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTextCodec>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What a fuzz target takes from its input: small numbers from the front, texts separated by
// NUL bytes, decoded as the program decodes files. Once used up, numbers are 0 and texts empty.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_bytes(reinterpret_cast<const char *>(data), int(size))
    {
    }
    uint8_t byte() { return m_at < m_bytes.size() ? uint8_t(m_bytes.at(m_at++)) : 0; }
    int32_t int32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        return int32_t(value);
    }
    // Up to the next NUL byte (or the end).
    QString text()
    {
        const int end = m_bytes.indexOf('\0', m_at);
        const int stop = end < 0 ? m_bytes.size() : end;
        const QByteArray part = m_bytes.mid(m_at, stop - m_at);
        m_at = end < 0 ? m_bytes.size() : end + 1;
        return decodeText(part);
    }
    // The bytes left, as they are.
    QByteArray restBytes()
    {
        const QByteArray part = m_bytes.mid(m_at);
        m_at = m_bytes.size();
        return part;
    }
    QString rest()
    {
        const QByteArray part = m_bytes.mid(m_at);
        m_at = m_bytes.size();
        return decodeText(part);
    }

private:
    QByteArray m_bytes;
    int m_at = 0;
};

// A broken promise of the code under test: the fuzzer reports it with the input.
#define FUZZ_ASSERT(condition)                                                                                         \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                        \
            abort();                                                                                                   \
        }                                                                                                              \
    } while (false)

// The program's state that every target needs: resources, and UTF-8 as the local encoding (as
// the program runs under a UTF-8 locale).
inline void initFuzzing()
{
    XsResources::init();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

// What the code under test logs about a bad input is no finding, and would slow the run.
inline void silenceLog()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}
