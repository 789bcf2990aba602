#include "FileOpenQueue.h"

#include "ApplicationErrors.h"

#include <QEvent>
#include <QGuiApplication>

FileOpenQueue::FileOpenQueue(Opener opener) : m_opener(std::move(opener))
{
    // A modal dialog that closes unblocks the other windows: the moment a waiting request may
    // start.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void FileOpenQueue::Enqueue(const QStringList &paths)
{
    if (m_closed || paths.isEmpty())
        return;
    m_requests.enqueue(paths);
    ScheduleNext();
}

void FileOpenQueue::Close()
{
    m_closed = true;
    m_requests.clear();
}

bool FileOpenQueue::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowUnblocked)
        ScheduleNext();
    return QObject::eventFilter(watched, event);
}

void FileOpenQueue::ScheduleNext()
{
    if (m_scheduled || m_running || m_requests.isEmpty())
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &FileOpenQueue::RunNext, Qt::QueuedConnection);
}

void FileOpenQueue::RunNext()
{
    m_scheduled = false;
    // Inside the modal loop of a prompt, of this request or of a command, nothing starts: the
    // request waits for the loop's dialog to close.
    if (m_running || m_requests.isEmpty() || QGuiApplication::modalWindow() != nullptr)
        return;
    m_running = true;
    const QStringList paths = m_requests.dequeue();
    for (const QString &path : paths) {
        if (m_closed)
            break;
        bool goOn = false;
        if (!RunGuarded([&] { goOn = m_opener(path); }) || !goOn)
            break;
    }
    m_running = false;
    ScheduleNext();
}
