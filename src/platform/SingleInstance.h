// One running program per user session. A start first looks for the program already running
// for the same user: it hands that program its files (absolute paths) over a local socket and
// ends. Otherwise it becomes the running program and listens for later starts.
//
// The socket lives in the user's runtime folder (XDG_RUNTIME_DIR, which only that user can
// enter) and is itself open to that user only. A socket left behind by a program that crashed
// answers nobody, and the next start takes its place. A lock file beside it lets only one start
// at a time look for a running program and, finding none, listen in its place.
//
// A start says it handed its files over only when the running program has them, and a start
// that gave up has its files opened by nobody (HandOverProtocol.h).
#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

class QDeadlineTimer;
class QLocalServer;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        HandedOver, // the running program took the files: this start ends
        Unanswered, // a program runs but did not answer in time: this start ends too
        Serving,    // this start is the running program now
        Alone,      // no socket could be made: this start runs without one
    };

    // This user's server name: "pennyloft-<user id>" in the runtime folder; empty when there is
    // no runtime folder.
    static QString DefaultServerName();

    explicit SingleInstance(QString serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Hands paths to the running program, or becomes it. Takes ten seconds at most.
    Role Start(const QStringList &paths);

    // The running program's side. While its window is closing, a later start's request waits
    // unconfirmed, and one confirmed but not yet committed is settled.
    void PauseConfirmations();
    void ResumeConfirmations();
    // Stops listening and hangs up on every start still waiting: each goes on as if no
    // program ran, and the first becomes the running program.
    void StopServing();

signals:
    // A later start handed these files over; none when it was started without files.
    void filesHandedOver(const QStringList &paths);

private:
    enum class HandOverResult { Taken, NoServer, HungUp, NoAnswer };
    HandOverResult HandOver(const QStringList &paths, const QDeadlineTimer &deadline) const;
    std::optional<Role> BecomeRunningProgram(const QDeadlineTimer &deadline);
    bool Listen();
    void AcceptConnections();
    void SetTaking(bool taking);

    const QString m_name;
    QLocalServer *m_server = nullptr;
    bool m_taking = true;
};
