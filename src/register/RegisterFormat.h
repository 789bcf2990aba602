// The layout of a register file, shared by its writer, its reader and the password check: one
// line per transaction of eight fields, each followed by a BEL, under a header line of titles.
#pragma once

#include "platform/PennyloftError.h"

#include <QChar>
#include <QString>

namespace RegisterFormat {

constexpr QChar bel(0x07);
constexpr int fieldCount = 8;
inline const QString clearedMark = QStringLiteral("\u00FE");
inline const QString unclearedMark = QStringLiteral("o");
inline const QString payTypeTitle = QStringLiteral("Pay Type");
// The title enciphered: a start value and a group per character, two hexadecimal digits each.
// Deciphering ignores a last lone digit, so a text one digit longer reads the same.
inline const qsizetype payTypeCipherLength = 2 + 2 * payTypeTitle.size();

[[noreturn]] inline void throwUnreadable(const QString &fileName, const QString &what)
{
    throw PennyloftError(QStringLiteral("Cannot read \"%1\": %2.").arg(fileName, what));
}

inline QString fieldCountProblem(int lineNumber, qsizetype fields)
{
    return QStringLiteral("line %1 has %2 %3; a register line has %4")
        .arg(lineNumber)
        .arg(fields)
        .arg(fields == 1 ? QStringLiteral("field") : QStringLiteral("fields"))
        .arg(fieldCount);
}

} // namespace RegisterFormat
