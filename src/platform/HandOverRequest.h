// One second start's hand-over as the running program sees it (HandOverProtocol.h): the request
// arrives, waits while the program does not take requests, is confirmed, and is handed on when
// the start commits to it. Whatever happens it ends with finished(), once.
#pragma once

#include "HandOverProtocol.h"

#include <QObject>
#include <QTimer>

class QLocalSocket;

class HandOverRequest : public QObject
{
    Q_OBJECT

public:
    // Takes over socket, a connection the server has just accepted.
    HandOverRequest(QLocalSocket *socket, bool taking, QObject *parent);

    // Taking: a complete request is confirmed (now or when it arrives). Not taking: it waits
    // unconfirmed, and a request already confirmed is settled.
    void SetTaking(bool taking);
    // Ends the hand-over; a confirmed request is settled first.
    void HangUp();

signals:
    void committed(const QStringList &paths);
    void finished();

private:
    void Receive();
    void Confirm();
    void TakeCommit();
    void Settle();
    void Finish();

    QLocalSocket *const m_socket;
    QByteArray m_received;
    std::optional<HandOverProtocol::Request> m_request;
    bool m_taking = true;
    bool m_confirmed = false;
    bool m_finished = false;
    // A start sends its request and its commit as soon as it can: a connection that is still
    // short of either after this long is cut off.
    QTimer m_limit;
};
