#include "RegisterMemory.h"

#include "platform/AvailableMemory.h"

#include <QLocale>

namespace {

constexpr qint64 megabyte = 1024 * 1024;

// What a need of a few megabytes leaves to the allocation itself: the system is asked only above
// this, which spares every small register's opening a walk through /proc and /sys.
constexpr qint64 alwaysMet = 16 * megabyte;

std::optional<qint64> availableFor(qint64 needed)
{
    return needed <= alwaysMet ? std::nullopt : AvailableMemory();
}

QString megabytes(qint64 bytes)
{
    return QLocale().toString((bytes + megabyte - 1) / megabyte);
}

} // namespace

qint64 RegisterMemory::Needed(qint64 rows, qint64 textBytes)
{
    return rows * bytesPerRow + textBytes * quartersPerTextByte / 4;
}

RegisterMemory::RegisterMemory(QString fileName) : m_fileName(std::move(fileName)) {}

void RegisterMemory::RequireForReading(qint64 contentBytes)
{
    m_contentBytes = contentBytes;
    require(contentBytes);
}

void RegisterMemory::RequireForRows(qint64 rows, qint64 textBytes)
{
    m_rows = rows;
    m_textBytes = textBytes;
    require(Needed(rows, textBytes));
}

void RegisterMemory::require(qint64 needed) const
{
    const std::optional<qint64> available = availableFor(needed);
    if (available && needed > *available)
        throw refusal(needed, QStringLiteral("but only about %1 MB are free")
                                  .arg(megabytes(*available)));
}

PennyloftError RegisterMemory::OutOfMemory() const
{
    return refusal(m_rows < 0 ? m_contentBytes : Needed(m_rows, m_textBytes),
                   QStringLiteral("more than the system would give the program"));
}

PennyloftError RegisterMemory::refusal(qint64 needed, const QString &lack) const
{
    // Before its rows are counted, a file's size is all there is to tell.
    const QString what = m_rows < 0
        ? QStringLiteral("reading it needs about %1 MB of memory").arg(megabytes(needed))
        : QStringLiteral("it needs about %1 MB of memory for its %2 %3")
              .arg(megabytes(needed), QLocale().toString(m_rows),
                   m_rows == 1 ? QStringLiteral("transaction") : QStringLiteral("transactions"));
    return PennyloftError(
        QStringLiteral("Cannot open \"%1\": %2, %3.").arg(m_fileName, what, lack));
}
