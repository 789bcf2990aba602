#include "SingleInstance.h"

#include "HandOverProtocol.h"
#include "HandOverRequest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace {
using namespace HandOverProtocol;

// A running program answers from its event loop; one busy loading a large register may take a
// while.
constexpr int kAnswerMs = 10000;
// How long a start waits before it looks again for a program that hung up on it while closing.
constexpr int kRetryMs = 50;

int Remaining(const QDeadlineTimer &deadline)
{
    return static_cast<int>(deadline.remainingTime());
}

// Only a socket that is not there, or one left by a crash that refuses, means no program
// listens. Any other failure (a program that does not accept in time, or one whose queue of
// connections is full, which Qt reports as an unknown error) means a program is there.
bool NothingListens(const QLocalSocket &socket)
{
    return socket.error() == QLocalSocket::ServerNotFoundError
           || socket.error() == QLocalSocket::ConnectionRefusedError;
}
} // namespace

QString SingleInstance::DefaultServerName()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("pennyloft-%1").arg(::getuid()));
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), m_name(std::move(serverName))
{
}

SingleInstance::~SingleInstance()
{
    StopServing();
}

SingleInstance::Role SingleInstance::Start(const QStringList &paths)
{
    if (m_name.isEmpty())
        return Role::Alone;
    const QDeadlineTimer deadline(kAnswerMs);
    for (;;) {
        switch (HandOver(paths, deadline)) {
        case HandOverResult::Taken:
            return Role::HandedOver;
        case HandOverResult::NoAnswer:
            return Role::Unanswered;
        case HandOverResult::HungUp:
            // The running program is closing: soon it listens no more, and this start takes
            // its place.
            if (deadline.hasExpired())
                return Role::Unanswered;
            QThread::msleep(kRetryMs);
            break;
        case HandOverResult::NoServer:
            if (const std::optional<Role> role = BecomeRunningProgram(deadline))
                return *role;
            break; // another start became the running program meanwhile
        }
    }
}

SingleInstance::HandOverResult SingleInstance::HandOver(const QStringList &paths,
                                                        const QDeadlineTimer &deadline) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(Remaining(deadline)))
        return NothingListens(socket) ? HandOverResult::NoServer : HandOverResult::NoAnswer;
    socket.write(EncodeRequest(paths));
    // Waiting for the confirmation sends the request too.
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(Remaining(deadline))) {
            return socket.error() == QLocalSocket::SocketTimeoutError ? HandOverResult::NoAnswer
                                                                      : HandOverResult::HungUp;
        }
    }
    char answer = 0;
    if (!socket.getChar(&answer) || answer != kConfirm)
        return HandOverResult::HungUp;
    // The files are the running program's once the commit is written: a program that has
    // settled this request meanwhile makes the write fail.
    if (!socket.putChar(kCommit) || !socket.flush() || socket.bytesToWrite() > 0) {
        socket.abort();
        return HandOverResult::HungUp;
    }
    return HandOverResult::Taken;
}

std::optional<SingleInstance::Role>
SingleInstance::BecomeRunningProgram(const QDeadlineTimer &deadline)
{
    // Two starts that found no program must not both listen: one at a time looks again.
    QLockFile lock(m_name + QStringLiteral(".lock"));
    if (!lock.tryLock(Remaining(deadline)))
        return Role::Unanswered;
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(Remaining(deadline)) || !NothingListens(probe))
        return std::nullopt;
    // Nobody answers on a socket left by a program that crashed: it goes.
    QLocalServer::removeServer(m_name);
    return Listen() ? Role::Serving : Role::Alone;
}

bool SingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    return true;
}

void SingleInstance::AcceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto *request = new HandOverRequest(socket, m_taking, this);
        connect(request, &HandOverRequest::committed, this, &SingleInstance::filesHandedOver);
        connect(request, &HandOverRequest::finished, request, &QObject::deleteLater);
    }
}

void SingleInstance::PauseConfirmations()
{
    SetTaking(false);
}

void SingleInstance::ResumeConfirmations()
{
    SetTaking(true);
}

void SingleInstance::SetTaking(bool taking)
{
    m_taking = taking;
    for (HandOverRequest *request : findChildren<HandOverRequest *>(Qt::FindDirectChildrenOnly))
        request->SetTaking(taking);
}

void SingleInstance::StopServing()
{
    m_taking = false;
    if (m_server != nullptr)
        m_server->close();
    for (HandOverRequest *request : findChildren<HandOverRequest *>(Qt::FindDirectChildrenOnly))
        request->HangUp();
}
