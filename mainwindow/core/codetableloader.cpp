/*
 * Reads a code table on a separate thread and moves the result into the caller's table on the
 * loader's own thread. Each load raises a generation number, and a result whose number is no
 * longer the latest is dropped. Refused, failed and good reads that are still current all end in
 * finish, which announces the outcome.
 */
#include "mainwindow/core/codetableloader.h"

#include <QtCore/QThread>

#include <memory>

CodeTableLoader::CodeTableLoader(CodeTable &target, QObject *parent)
    : QObject(parent)
    , m_target(target)
{
}

CodeTableLoader::~CodeTableLoader()
{
    for (QThread *thread : qAsConst(m_threads)) {
        thread->wait();
        delete thread;
    }
}

void CodeTableLoader::load(const QString &folder, const QString &name)
{
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_target.clear();
    const QString path = CodeTable::pathToRead(folder, name);
    if (path.isEmpty()) {
        // Refused (and logged) or no table chosen: as a read that found nothing, after this call.
        QMetaObject::invokeMethod(
            this, [this, generation]() { finish(generation); }, Qt::QueuedConnection);
        return;
    }
    struct Read {
        CodeTable table;
        ReadRefusal refusal = ReadRefusal::None;
    };
    const auto read = std::make_shared<Read>();
    QThread *thread = QThread::create([read, path]() { read->refusal = read->table.read(path); });
    thread->setParent(this);
    // This runs on the loader's thread after the worker has ended, so the two never touch the
    // shared read data at once.
    connect(thread, &QThread::finished, this, [this, thread, read, generation, name]() {
        m_threads.removeOne(thread);
        thread->deleteLater();
        if (generation != m_generation)
            return;
        CodeTable::logRefusal(name, read->refusal);
        m_target = std::move(read->table);
        finish(generation);
    });
    m_threads.append(thread);
    thread->start();
}

void CodeTableLoader::noteAskedWhileLoading()
{
    if (m_loading)
        m_asked = true;
}

void CodeTableLoader::finish(quint64 generation)
{
    if (generation != m_generation)
        return;
    m_loading = false;
    emit loaded();
    // Cleared after the signal, so that a directly connected slot can still see that someone
    // asked.
    m_asked = false;
}
