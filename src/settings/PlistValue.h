// The values a user-defaults domain holds: the kinds of an XML property list.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>
#include <variant>

// An array or dictionary written into the domain by another program. The store cannot read
// it, but keeps its XML so that rewriting the domain does not lose it.
struct PlistForeign
{
    QString xml;
    bool operator==(const PlistForeign &) const = default;
};

// Text, integer, real, Boolean, date (an absolute instant, kept in UTC), bytes, or foreign.
using PlistValue =
    std::variant<QString, qint64, double, bool, QDateTime, QByteArray, PlistForeign>;

// What a lookup finds: nothing, or a value.
using OptionalPlistValue = std::optional<PlistValue>;

// A domain's keys and values, listed in key order.
using PlistDictionary = QMap<QString, PlistValue>;

inline bool IsPlistNumber(const PlistValue &value)
{
    return std::holds_alternative<qint64>(value) || std::holds_alternative<double>(value);
}

// A number read as the other type converts it, losing precision where it must: integers wrap
// to 32 bits, reals are truncated toward zero and saturate at the ends of the range.
qint32 PlistNumberAsInt32(const PlistValue &number);
double PlistNumberAsDouble(const PlistValue &number);
