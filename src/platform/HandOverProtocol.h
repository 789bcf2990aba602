// What a second start and the running program say to each other over the local socket
// (SingleInstance.h). The start decides: it reports success only when its commit reached the
// program, and the program opens a request only on its commit.
//
//   start -> program   request: each path in UTF-8 followed by a NUL byte, then one more NUL
//   program -> start   kConfirm, once the program takes requests (not while its window closes)
//   start -> program   kCommit: the files are the program's to open; the start ends with success
//
// A start that gets no confirmation in time hangs up without committing, and its request is
// dropped. A program that drops a confirmed request first shuts its side for reading: a commit
// sent before that is still read and honoured, one sent after fails on the start's side.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace HandOverProtocol {

constexpr char kEnd = '\0';
constexpr char kConfirm = '\x11';
constexpr char kCommit = '\x06';
// Far more than any list of paths a start is given; a peer sending more is cut off.
constexpr qsizetype kMaxRequestBytes = 1 << 20;

inline QByteArray EncodeRequest(const QStringList &paths)
{
    QByteArray request;
    for (const QString &path : paths)
        request += path.toUtf8() + kEnd;
    return request + kEnd;
}

struct Request
{
    QStringList paths;
    qsizetype size = 0; // bytes the request took, its last NUL included
};

// The request at the start of received; nullopt while its end has not arrived.
inline std::optional<Request> DecodeRequest(const QByteArray &received)
{
    Request request;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = received.indexOf(kEnd, from);
        if (end < 0)
            return std::nullopt;
        if (end == from) {
            request.size = end + 1;
            return request;
        }
        request.paths << QString::fromUtf8(received.mid(from, end - from));
        from = end + 1;
    }
}

} // namespace HandOverProtocol
