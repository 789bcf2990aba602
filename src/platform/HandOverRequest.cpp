#include "HandOverRequest.h"

#include <QLocalSocket>
#include <sys/socket.h>

namespace {
using namespace HandOverProtocol;

// A start writes its request as soon as it has connected, and its commit as soon as it has the
// confirmation; five seconds leave room for a start slowed down by a busy machine.
constexpr int kLimitMs = 5000;
} // namespace

HandOverRequest::HandOverRequest(QLocalSocket *socket, bool taking, QObject *parent)
    : QObject(parent), m_socket(socket), m_taking(taking)
{
    socket->setParent(this);
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        // This program may itself have been too busy to read: what arrived meanwhile counts.
        Receive();
        if (m_confirmed)
            Settle();
        else if (!m_request)
            Finish();
        // A complete request that waits for this program to take requests again is ended by
        // its start, which gives up in time.
    });
    connect(socket, &QLocalSocket::readyRead, this, &HandOverRequest::Receive);
    connect(socket, &QLocalSocket::disconnected, this, [this] {
        Receive();
        Finish();
    });
    m_limit.start(kLimitMs);
    // What the socket holds already gives no further readyRead; the owner connects first.
    QMetaObject::invokeMethod(this, &HandOverRequest::Receive, Qt::QueuedConnection);
}

void HandOverRequest::SetTaking(bool taking)
{
    m_taking = taking;
    if (m_finished)
        return;
    if (!taking) {
        if (m_confirmed)
            Settle();
    } else if (m_request && !m_confirmed) {
        Confirm();
        TakeCommit();
    }
}

void HandOverRequest::HangUp()
{
    if (m_confirmed)
        Settle();
    else
        Finish();
}

void HandOverRequest::Receive()
{
    if (m_finished)
        return;
    m_received += m_socket->readAll();
    if (!m_request) {
        m_request = DecodeRequest(m_received);
        if (!m_request) {
            if (m_received.size() > kMaxRequestBytes)
                Finish();
            return;
        }
        m_limit.stop();
        if (m_taking)
            Confirm();
    }
    TakeCommit();
}

void HandOverRequest::TakeCommit()
{
    if (m_finished || !m_confirmed || m_received.size() <= m_request->size)
        return;
    if (m_received.at(m_request->size) == kCommit)
        emit committed(m_request->paths);
    Finish();
}

void HandOverRequest::Confirm()
{
    m_confirmed = true;
    m_socket->putChar(kConfirm);
    m_socket->flush();
    if (!m_finished) // a start that has gone is seen at once
        m_limit.start(kLimitMs);
}

void HandOverRequest::Settle()
{
    if (m_finished)
        return;
    // Shut for reading, the socket fails every commit the start sends from now on; a commit it
    // has sent already is still there to read, and the start counts on it being opened.
    const auto descriptor = static_cast<int>(m_socket->socketDescriptor());
    ::shutdown(descriptor, SHUT_RD);
    m_received += m_socket->readAll();
    char bytes[64];
    ssize_t got = 0;
    while ((got = ::recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT)) > 0)
        m_received.append(bytes, got);
    Receive();
    Finish();
}

void HandOverRequest::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_limit.stop();
    m_socket->abort();
    emit finished();
}
