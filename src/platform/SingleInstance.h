// One running program per user session. A start first looks for the program already running
// for the same user: it hands that program its files (absolute paths) over a local socket and
// ends. Otherwise it becomes the running program and listens for later starts.
//
// The socket lives in the user's runtime folder (XDG_RUNTIME_DIR, which only that user can
// enter) and is itself open to that user only. A socket left behind by a program that crashed
// answers nobody, and the next start takes its place. A lock file beside it keeps two starts
// at the same moment from both becoming the running program.
//
// Request: each path in UTF-8 followed by a NUL byte, then one more NUL. Answer: one ACK byte,
// sent once the request is queued.
#pragma once

#include <QObject>
#include <QStringList>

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

    // Hands paths to the running program, or becomes it.
    Role Start(const QStringList &paths);

signals:
    // A later start handed these files over; none when it was started without files.
    void filesHandedOver(const QStringList &paths);

private:
    enum class HandOverResult { Answered, NoServer, NoAnswer };
    HandOverResult HandOver(const QStringList &paths) const;
    bool Listen();
    void AcceptConnections();

    const QString m_name;
    QLocalServer *m_server = nullptr;
};
