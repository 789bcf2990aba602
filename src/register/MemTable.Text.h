// The text form of memory-table values: what AsString shows and SetAsString reads, in the
// default QLocale (short date with a four-digit year, plain decimal numbers, "True"/"False").
#pragma once

#include "MemTable.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace FieldText {

// The text of a value of the given type; empty for null.
QString Format(TFieldType type, const QVariant &value);
// The value of a text for the field; null for empty text. Throws PennyloftError when the text
// does not convert. String texts come back whole (the table cuts them to the field's size).
QVariant Parse(const TFieldDef &field, const QString &text);

// 15 significant digits in plain decimal form, the locale's decimal separator, no trailing
// zeros and no group separators: 12.5, 100, 0.5, -3.25.
QString FormatFloat(double value);
// Reads number text with the locale's decimal separator (an exponent is accepted).
std::optional<double> ParseFloat(const QString &text);

// The locale's short date format with the year widened to four digits.
QString FormatDate(const QDate &date);
// Reads a date in the locale's short date order with a two- or four-digit year; two-digit
// years fall in the hundred years starting fifty years before the current one.
QDate ParseDate(const QString &text);

} // namespace FieldText
