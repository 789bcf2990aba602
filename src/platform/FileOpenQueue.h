// File-open requests (files named on the command line, the system's file-open events, files
// dropped on the window, files handed over by a second start) wait here and reach the open
// routine one at a time, in the order they came.
#pragma once

#include <QObject>
#include <QQueue>
#include <QStringList>
#include <functional>

class FileOpenQueue : public QObject
{
public:
    // Opens one file; false when the user cancelled (the save-changes prompt), which drops the
    // rest of that request.
    using Opener = std::function<bool(const QString &)>;

    explicit FileOpenQueue(Opener opener);

    // Queues one request. Its files open one after another; a failure (shown by the error
    // guard) or a cancel drops the files after it, not the requests after it. A request starts
    // only from the event loop, once the one before has ended and no modal dialog is open, so
    // its prompts and messages never mix with those of another request or command.
    void Enqueue(const QStringList &paths);
    // True while a request waits or runs.
    bool Pending() const { return m_running || !m_requests.isEmpty(); }
    // Drops the waiting requests, and the files of the running one not yet opened, and takes no
    // more: the window they would open in has closed.
    void Close();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ScheduleNext();
    void RunNext();

    const Opener m_opener;
    QQueue<QStringList> m_requests;
    bool m_running = false;
    bool m_scheduled = false;
    bool m_closed = false;
};
