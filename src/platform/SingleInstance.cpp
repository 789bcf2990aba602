#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {
constexpr char kEnd = '\0';
constexpr char kAnswer = '\x06';
constexpr int kConnectMs = 2000;
// A running program answers from its event loop; one busy loading a large register may take a
// while.
constexpr int kAnswerMs = 10000;
constexpr int kLockMs = 2 * kAnswerMs;
// Far more than any list of paths a start is given; a peer sending more is cut off.
constexpr qsizetype kMaxRequestBytes = 1 << 20;

QByteArray EncodeRequest(const QStringList &paths)
{
    QByteArray request;
    for (const QString &path : paths)
        request += path.toUtf8() + kEnd;
    return request + kEnd;
}

// The paths of a complete request; nullopt while its end has not arrived.
std::optional<QStringList> DecodeRequest(const QByteArray &received)
{
    QStringList paths;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = received.indexOf(kEnd, from);
        if (end < 0)
            return std::nullopt;
        if (end == from)
            return paths;
        paths << QString::fromUtf8(received.mid(from, end - from));
        from = end + 1;
    }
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

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::Start(const QStringList &paths)
{
    if (m_name.isEmpty())
        return Role::Alone;
    QLockFile lock(m_name + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockMs))
        return Role::Alone;
    switch (HandOver(paths)) {
    case HandOverResult::Answered:
        return Role::HandedOver;
    case HandOverResult::NoAnswer:
        return Role::Unanswered;
    case HandOverResult::NoServer:
        break;
    }
    // Nobody answers on a socket left by a program that crashed: it goes.
    QLocalServer::removeServer(m_name);
    return Listen() ? Role::Serving : Role::Alone;
}

SingleInstance::HandOverResult SingleInstance::HandOver(const QStringList &paths) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectMs))
        return HandOverResult::NoServer;
    socket.write(EncodeRequest(paths));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kAnswerMs))
            return HandOverResult::NoAnswer;
    }
    if (!socket.waitForReadyRead(kAnswerMs) || socket.read(1) != QByteArray(1, kAnswer))
        return HandOverResult::NoAnswer;
    return HandOverResult::Answered;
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            const std::optional<QStringList> paths = DecodeRequest(*received);
            if (!paths) {
                if (received->size() > kMaxRequestBytes)
                    socket->abort();
                return;
            }
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            emit filesHandedOver(*paths);
            socket->write(QByteArray(1, kAnswer));
            socket->disconnectFromServer();
        });
    }
}
