#pragma once

#include "mainwindow/core/codetable.h"

#include <QtCore/QList>
#include <QtCore/QObject>

class QThread;

// Loads the code table into `target` on a thread of its own, so that a large table never holds
// up the window: the target is empty from the start of a load (a key typed meanwhile gets no
// hint, as without a table) and takes the whole table at once, on the loader's thread, when the
// read is over; `loaded` follows. A load started while another runs wins: the older read's
// table is dropped. The checks of the name and the log lines stay on the loader's thread.
class CodeTableLoader : public QObject
{
    Q_OBJECT
public:
    explicit CodeTableLoader(CodeTable &target, QObject *parent = nullptr);
    // Waits for a read still running: it never outlives the loader.
    ~CodeTableLoader() override;

    // The table `name` (a setting) of `folder`, as CodeTable::load reads it.
    void load(const QString &folder, const QString &name);
    // The table is there: the first load, and any started since, has given its table. Not
    // before the first load: a key typed then is as one typed while a table is read.
    bool isReady() const { return !m_loading; }
    // A reader that found the table not there yet says so, so that whoever shows it can look
    // again when `loaded` comes (asked since the table was last ready).
    void noteAskedWhileLoading();
    bool wasAskedWhileLoading() const { return m_asked; }

signals:
    void loaded();

private:
    void finish(quint64 generation);

    CodeTable &m_target;
    QList<QThread *> m_threads;
    quint64 m_generation = 0;
    bool m_loading = true;
    bool m_asked = false;
};
