#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>

class TestFolder;

// The statistics and account record of a test, in the native store of the sealed home, with
// the credential protection on a key file of its own and no keyring.
class RecordStoreFixture
{
public:
    RecordStoreFixture();
    ~RecordStoreFixture();

    // The store's file, and what it holds.
    static QString filePath();
    static QByteArray fileBytes();
    // Every field of the record empty or zero.
    static void clearAccountVariables();

    QString keyFolder() const { return m_keys.path(); }

private:
    std::unique_ptr<TestFolder> m_folder;
    QTemporaryDir m_keys;
};
