/*
 * Runs code in a forked child so that what it does to the process (a lowered file-size limit,
 * memory it takes) never reaches the test process, and brings back only text. RunInChild catches
 * the body's exceptions in the child and sends its result as UTF-8 down a pipe. The parent reads
 * to end of file and only then waits for the child, turning a signal or a nonzero exit into "died:
 * " text. WriteErrorUnderSizeLimit builds on it, and PeakResidentBytes reads the process's own
 * peak from getrusage.
 */
#include "ChildProcess.h"

#include "FileSizeLimit.h"
#include "platform/PennyloftError.h"

#include <QByteArray>
#include <cerrno>
#include <exception>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeAllTo(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // An error or a zero-byte write ends the loop, so the parent gets only the bytes written
        // so far.
        if (written <= 0)
            return;
        done += written;
    }
}

QByteArray readAllFrom(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    // A read of zero is end of file, which comes once every write end is closed. EINTR is retried
    // and any other error stops with what was read.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        bytes.append(buffer, got);
    }
    return bytes;
}

} // namespace

QString RunInChild(const std::function<QString()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("died: no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("died: no fork");
    if (child == 0) {
        ::close(channel[0]);
        QString result;
        try {
            result = body();
        } catch (const PennyloftError &error) {
            result = QStringLiteral("threw: ") + error.message();
        } catch (const std::exception &error) {
            result = QStringLiteral("threw: ") + QString::fromLocal8Bit(error.what());
        }
        writeAllTo(channel[1], result.toUtf8());
        ::_exit(0);
    }
    ::close(channel[1]);
    // The parent's write end is already closed, so this read ends when the child exits. Reading
    // before waitpid also keeps a child with a large result from blocking on a full pipe.
    const QByteArray reported = readAllFrom(channel[0]);
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // An exception of another type escapes the body and ends the child by a signal, reported here.
    if (WIFSIGNALED(status))
        return QStringLiteral("died: signal %1").arg(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("died: exit status %1").arg(WEXITSTATUS(status));
    return QString::fromUtf8(reported);
}

QString WriteErrorUnderSizeLimit(qint64 limit, const std::function<void()> &write)
{
    // Capturing by reference is enough because RunInChild returns only after the child has ended.
    // The limit is lifted when sizeLimit goes out of scope, before the result is written to the
    // pipe.
    return RunInChild([&] {
        const FileSizeLimit sizeLimit(limit);
        if (!sizeLimit.isSet())
            return QStringLiteral("the file-size limit could not be set");
        try {
            write();
        } catch (const PennyloftError &error) {
            return error.message();
        }
        return QStringLiteral("no error");
    });
}

qint64 PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
}
