// The text form of memory-table values: what AsString shows and SetAsString reads. Numbers and
// dates are the register's number and date texts (Utility.h), so a field reads back from its
// file exactly as it was written; Booleans are "True"/"False".
#pragma once

#include "MemTable.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace FieldText {

// The text of a value of the given type; empty for null.
QString Format(TFieldType type, const QVariant &value);
// The value of a text for the field; null for empty text. Throws PennyloftError when the text
// does not convert. String texts come back whole (the table cuts them to the field's size).
QVariant Parse(const TFieldDef &field, const QString &text);
// A text as a String field of the size keeps it: a longer text is cut to size code units, or
// one fewer where the cut would split a character written as a surrogate pair (a lone half
// would reach the register file as "?"). A size of 0 keeps texts whole.
QStringView Cut(QStringView text, int size);

} // namespace FieldText
