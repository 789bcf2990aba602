// Which of some files any process opens from now on, as the kernel reports it (inotify): how a
// test sees what another process, a running program, did with the files handed to it.
#pragma once

#include <QFile>
#include <QHash>
#include <QStringList>
#include <sys/inotify.h>
#include <unistd.h>

class OpenedFiles
{
public:
    // The files must exist; opening them from here on counts, this test's own openings too.
    explicit OpenedFiles(const QStringList &paths)
        : m_descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString &path : paths) {
            const int watch =
                ::inotify_add_watch(m_descriptor, QFile::encodeName(path).constData(), IN_OPEN);
            if (watch >= 0)
                m_watched.insert(watch, path);
        }
        m_watching = m_descriptor >= 0 && m_watched.size() == paths.size();
    }
    ~OpenedFiles() { ::close(m_descriptor); }
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    bool watching() const { return m_watching; }

    // The watched files opened so far, each once, in the order they were first opened.
    QStringList files()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(m_descriptor, buffer, sizeof buffer)) > 0) {
            for (const char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                const QString path = m_watched.value(event->wd);
                if ((event->mask & IN_OPEN) != 0 && !m_opened.contains(path))
                    m_opened << path;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_opened;
    }

private:
    const int m_descriptor;
    QHash<int, QString> m_watched;
    QStringList m_opened;
    bool m_watching = false;
};
