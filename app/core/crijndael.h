#pragma once

#include <QtCore/QString>

#include <exception>

// What CRijndael throws: the only exception of the program. The text cipher catches it.
class RijndaelError : public std::exception
{
public:
    explicit RijndaelError(const QString &message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override;

private:
    QString m_message;
    QByteArray m_what;
};

// Rijndael (FIPS-197 for 16-byte blocks) with 16-, 24- or 32-byte keys and blocks, in
// electronic-codebook, cipher-block-chaining or cipher-feedback mode.
class CRijndael
{
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    CRijndael();
    virtual ~CRijndael();

    // chain: one block, the initial chaining block of CBC and CFB (may be null: zeros).
    void setKey(const char *key, const char *chain, int keyLength, int blockSize);
    // length must be a positive whole number of blocks; the chaining block carries over
    // from block to block and from call to call until resetChain().
    void encrypt(const char *in, char *out, unsigned length, int mode);
    void decrypt(const char *in, char *out, unsigned length, int mode);
    void resetChain();

    int keyLength() const { return m_keyLength; }
    int blockSize() const { return m_blockSize; }
    int rounds() const { return m_rounds; }

private:
    enum { MaxRounds = 14, MaxBlock = 32 };

    void encryptBlock(const unsigned char *in, unsigned char *out) const;
    void decryptBlock(const unsigned char *in, unsigned char *out) const;
    void checkData(unsigned length) const;

    bool m_keyed = false;
    int m_keyLength = 0;
    int m_blockSize = 0;
    int m_rounds = 0;
    // Round keys, one block per round, as bytes in state order.
    unsigned char m_encKeys[MaxRounds + 1][MaxBlock] = {};
    unsigned char m_decKeys[MaxRounds + 1][MaxBlock] = {};
    unsigned char m_initialChain[MaxBlock] = {};
    unsigned char m_chain[MaxBlock] = {};
};
