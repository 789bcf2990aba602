// The search of the find window: text matching over the register's text columns, walking the
// table in its current order. Kept apart from the window so it can be tested without one.
#pragma once

#include <QString>

class TMemTable;

struct FindOptions
{
    bool caseSensitive = false;
    bool partialMatch = false;
    bool fromBeginning = true; // false: from the current row, skipping matches in that row
};

// Whether one field's text matches the search text as typed (blanks included). Without case
// sensitivity only the letters a to z are folded, so accented letters match only in their case.
bool FindTextMatches(const QString &fieldText, const QString &searchText, bool caseSensitive,
                     bool partialMatch);

// Makes the first row whose string fields match current and returns true. When nothing matches,
// or the search text is blank, the current row stays current and the result is false.
bool FindInRegister(TMemTable &table, const QString &searchText, const FindOptions &options);
