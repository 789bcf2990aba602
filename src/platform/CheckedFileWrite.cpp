// QSaveFile with every step checked. Buffered, a QSaveFile forgets an error raised while commit()
// flushes its buffer and renames a cut-off file over the old one; unbuffered, each write reaches
// the system at once and reports its failure.
#include "CheckedFileWrite.h"

#include "PennyloftError.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace {

// Thrown out of WriteFileChecked, whose QSaveFile then removes the temporary file.
[[noreturn]] void throwWriteError(const QSaveFile &file, const QString &reason)
{
    const QString why = reason.isEmpty() ? file.errorString() : reason;
    throw PennyloftError(QStringLiteral("Cannot write \"%1\": %2.").arg(file.fileName(), why));
}

// A write that stops short (the disk filled up, a size limit was reached) is given the rest
// again, so that the failing call reports the system's reason.
void writeAll(QSaveFile &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written < 0)
            throwWriteError(file, QString());
        if (written == 0)
            throwWriteError(file, QStringLiteral("the write was cut short"));
        bytes = bytes.sliced(written);
    }
}

// QSaveFile syncs before it renames but does not look at the result; a file system that reports
// a late failure (a network share, a quota) does so here.
void syncToDisk(QSaveFile &file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        throwWriteError(file, qt_error_string(errno));
#else
    Q_UNUSED(file);
#endif
}

// Why the file cannot be opened, in words. Qt's own reason names the file a second time
// ("Existing file … is not writable"), or, for a folder that does not allow writing, where the
// new file is made before it replaces the old one, is the system's bare "Permission denied".
QString openFailure(const QSaveFile &file)
{
    const QFileInfo target(file.fileName());
    const QFileInfo folder(target.absolutePath());
    if (target.exists() && !target.isWritable())
        return QStringLiteral("the file is read-only");
    if (!folder.isDir())
        return QStringLiteral("the folder \"%1\" does not exist").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("the folder \"%1\" does not allow writing").arg(folder.filePath());
    return file.errorString();
}

} // namespace

void WriteFileChecked(const QString &fileName, std::initializer_list<QByteArrayView> parts)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throwWriteError(file, openFailure(file));
    for (const QByteArrayView part : parts)
        writeAll(file, part);
    if (!file.flush())
        throwWriteError(file, QString());
    syncToDisk(file);
    if (!file.commit())
        throwWriteError(file, QString());
}
