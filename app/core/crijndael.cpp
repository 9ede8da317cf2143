#include "app/core/crijndael.h"

#include <cstring>

RijndaelError::RijndaelError(const QString &message)
    : m_message(message)
    , m_what(message.toUtf8())
{
}

const char *RijndaelError::what() const noexcept
{
    return m_what.constData();
}

namespace
{

unsigned char xtime(unsigned char b)
{
    return static_cast<unsigned char>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

unsigned char gmul(unsigned char a, unsigned char b)
{
    unsigned char p = 0;
    while (b) {
        if (b & 1)
            p ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return p;
}

// The S-box and its inverse, derived once from the field inverse and the affine map of the
// published algorithm rather than typed in, so no table entry can be mistyped.
struct Tables {
    unsigned char sbox[256];
    unsigned char inverse[256];

    Tables()
    {
        for (int x = 0; x < 256; ++x) {
            unsigned char inv = 0;
            if (x != 0) {
                for (int y = 1; y < 256; ++y) {
                    if (gmul(static_cast<unsigned char>(x), static_cast<unsigned char>(y)) == 1) {
                        inv = static_cast<unsigned char>(y);
                        break;
                    }
                }
            }
            unsigned char s = inv;
            unsigned char r = inv;
            for (int i = 0; i < 4; ++i) {
                r = static_cast<unsigned char>((r << 1) | (r >> 7));
                s ^= r;
            }
            s ^= 0x63;
            sbox[x] = s;
            inverse[s] = static_cast<unsigned char>(x);
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

// Row shifts for 4, 6 and 8 columns (rows 1 to 3).
void shiftsFor(int columns, int shifts[4])
{
    shifts[0] = 0;
    shifts[1] = 1;
    shifts[2] = columns == 8 ? 3 : 2;
    shifts[3] = columns == 8 ? 4 : 3;
}

bool validLength(int n)
{
    return n == 16 || n == 24 || n == 32;
}

} // namespace

CRijndael::CRijndael() = default;

CRijndael::~CRijndael() = default;

void CRijndael::setKey(const char *key, const char *chain, int keyLength, int blockSize)
{
    if (key == nullptr)
        throw RijndaelError(QStringLiteral("Empty key"));
    if (!validLength(keyLength))
        throw RijndaelError(QStringLiteral("Incorrect key length"));
    if (!validLength(blockSize))
        throw RijndaelError(QStringLiteral("Incorrect block length"));

    const Tables &t = tables();
    m_keyLength = keyLength;
    m_blockSize = blockSize;
    const int nk = keyLength / 4;
    const int nb = blockSize / 4;
    m_rounds = qMax(nk, nb) + 6;

    std::memset(m_initialChain, 0, sizeof m_initialChain);
    if (chain != nullptr)
        std::memcpy(m_initialChain, chain, static_cast<size_t>(blockSize));
    std::memcpy(m_chain, m_initialChain, sizeof m_chain);

    // Key expansion into words, then laid out one block per round.
    const int totalWords = nb * (m_rounds + 1);
    unsigned char w[(MaxRounds + 1) * MaxBlock / 4][4];
    for (int i = 0; i < nk; ++i)
        for (int j = 0; j < 4; ++j)
            w[i][j] = static_cast<unsigned char>(key[4 * i + j]);
    unsigned char rcon = 1;
    for (int i = nk; i < totalWords; ++i) {
        unsigned char temp[4] = { w[i - 1][0], w[i - 1][1], w[i - 1][2], w[i - 1][3] };
        if (i % nk == 0) {
            const unsigned char first = temp[0];
            temp[0] = static_cast<unsigned char>(t.sbox[temp[1]] ^ rcon);
            temp[1] = t.sbox[temp[2]];
            temp[2] = t.sbox[temp[3]];
            temp[3] = t.sbox[first];
            rcon = xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            for (unsigned char &b : temp)
                b = t.sbox[b];
        }
        for (int j = 0; j < 4; ++j)
            w[i][j] = w[i - nk][j] ^ temp[j];
    }
    for (int r = 0; r <= m_rounds; ++r) {
        for (int c = 0; c < nb; ++c)
            for (int j = 0; j < 4; ++j)
                m_encKeys[r][4 * c + j] = w[r * nb + c][j];
    }
    // The straightforward inverse cipher uses the same keys in reverse round order.
    for (int r = 0; r <= m_rounds; ++r)
        std::memcpy(m_decKeys[r], m_encKeys[m_rounds - r], static_cast<size_t>(blockSize));
    m_keyed = true;
}

void CRijndael::resetChain()
{
    std::memcpy(m_chain, m_initialChain, sizeof m_chain);
}

void CRijndael::checkData(unsigned length) const
{
    if (!m_keyed)
        throw RijndaelError(QStringLiteral("Object not Initialized"));
    if (length == 0 || length % static_cast<unsigned>(m_blockSize) != 0)
        throw RijndaelError(QStringLiteral("Data not multiple of Block Size"));
}

void CRijndael::encryptBlock(const unsigned char *in, unsigned char *out) const
{
    const Tables &t = tables();
    const int nb = m_blockSize / 4;
    int shifts[4];
    shiftsFor(nb, shifts);
    unsigned char s[MaxBlock];
    for (int i = 0; i < m_blockSize; ++i)
        s[i] = in[i] ^ m_encKeys[0][i];
    for (int round = 1; round <= m_rounds; ++round) {
        unsigned char n[MaxBlock];
        // SubBytes and ShiftRows together: byte (row, col) comes from column col + shift.
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r)
                n[4 * c + r] = t.sbox[s[4 * ((c + shifts[r]) % nb) + r]];
        if (round != m_rounds) {
            for (int c = 0; c < nb; ++c) {
                unsigned char *col = n + 4 * c;
                const unsigned char a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                const unsigned char all = a0 ^ a1 ^ a2 ^ a3;
                col[0] = a0 ^ all ^ xtime(a0 ^ a1);
                col[1] = a1 ^ all ^ xtime(a1 ^ a2);
                col[2] = a2 ^ all ^ xtime(a2 ^ a3);
                col[3] = a3 ^ all ^ xtime(a3 ^ a0);
            }
        }
        for (int i = 0; i < m_blockSize; ++i)
            s[i] = n[i] ^ m_encKeys[round][i];
    }
    std::memcpy(out, s, static_cast<size_t>(m_blockSize));
}

void CRijndael::decryptBlock(const unsigned char *in, unsigned char *out) const
{
    const Tables &t = tables();
    const int nb = m_blockSize / 4;
    int shifts[4];
    shiftsFor(nb, shifts);
    unsigned char s[MaxBlock];
    for (int i = 0; i < m_blockSize; ++i)
        s[i] = in[i] ^ m_decKeys[0][i];
    for (int round = 1; round <= m_rounds; ++round) {
        unsigned char n[MaxBlock];
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r)
                n[4 * ((c + shifts[r]) % nb) + r] = t.inverse[s[4 * c + r]];
        for (int i = 0; i < m_blockSize; ++i)
            n[i] ^= m_decKeys[round][i];
        if (round != m_rounds) {
            for (int c = 0; c < nb; ++c) {
                unsigned char *col = n + 4 * c;
                const unsigned char a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = gmul(a0, 14) ^ gmul(a1, 11) ^ gmul(a2, 13) ^ gmul(a3, 9);
                col[1] = gmul(a0, 9) ^ gmul(a1, 14) ^ gmul(a2, 11) ^ gmul(a3, 13);
                col[2] = gmul(a0, 13) ^ gmul(a1, 9) ^ gmul(a2, 14) ^ gmul(a3, 11);
                col[3] = gmul(a0, 11) ^ gmul(a1, 13) ^ gmul(a2, 9) ^ gmul(a3, 14);
            }
        }
        std::memcpy(s, n, static_cast<size_t>(m_blockSize));
    }
    std::memcpy(out, s, static_cast<size_t>(m_blockSize));
}

void CRijndael::encrypt(const char *in, char *out, unsigned length, int mode)
{
    checkData(length);
    const auto *src = reinterpret_cast<const unsigned char *>(in);
    auto *dst = reinterpret_cast<unsigned char *>(out);
    const unsigned bs = static_cast<unsigned>(m_blockSize);
    unsigned char block[MaxBlock];
    for (unsigned offset = 0; offset < length; offset += bs) {
        switch (mode) {
        case CBC:
            for (unsigned i = 0; i < bs; ++i)
                block[i] = src[offset + i] ^ m_chain[i];
            encryptBlock(block, dst + offset);
            std::memcpy(m_chain, dst + offset, bs);
            break;
        case CFB:
            encryptBlock(m_chain, block);
            for (unsigned i = 0; i < bs; ++i)
                dst[offset + i] = src[offset + i] ^ block[i];
            std::memcpy(m_chain, dst + offset, bs);
            break;
        default:
            encryptBlock(src + offset, dst + offset);
            break;
        }
    }
}

void CRijndael::decrypt(const char *in, char *out, unsigned length, int mode)
{
    checkData(length);
    const auto *src = reinterpret_cast<const unsigned char *>(in);
    auto *dst = reinterpret_cast<unsigned char *>(out);
    const unsigned bs = static_cast<unsigned>(m_blockSize);
    unsigned char block[MaxBlock];
    unsigned char cipher[MaxBlock];
    for (unsigned offset = 0; offset < length; offset += bs) {
        // in and out may be the same buffer: keep the cipher block before overwriting it.
        std::memcpy(cipher, src + offset, bs);
        switch (mode) {
        case CBC:
            decryptBlock(cipher, block);
            for (unsigned i = 0; i < bs; ++i)
                dst[offset + i] = block[i] ^ m_chain[i];
            std::memcpy(m_chain, cipher, bs);
            break;
        case CFB:
            encryptBlock(m_chain, block);
            for (unsigned i = 0; i < bs; ++i)
                dst[offset + i] = cipher[i] ^ block[i];
            std::memcpy(m_chain, cipher, bs);
            break;
        default:
            decryptBlock(cipher, dst + offset);
            break;
        }
    }
}
