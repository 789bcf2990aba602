// Exact decimal arithmetic for money tests: what a plain decimal text stands for, worked out on
// its digits with integers, never through a double.
#pragma once

#include <QString>
#include <QtGlobal>

// The ten-thousandths of a plain decimal text of at most four places ("-12.5", "100").
inline qint64 ExactTenThousandths(const QString &text)
{
    const bool negative = text.startsWith(u'-');
    const QString digits = negative ? text.mid(1) : text;
    const QString places = (digits.section(u'.', 1) + QStringLiteral("0000")).left(4);
    const qint64 magnitude = digits.section(u'.', 0, 0).toLongLong() * 10000 + places.toLongLong();
    return negative ? -magnitude : magnitude;
}
