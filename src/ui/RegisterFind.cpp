/*
 * Searches a register table for a text. FindInRegister walks the rows and applies FindTextMatches
 * to every string field in turn, matching the whole field or part of it, with or without case. It
 * moves the cursor to the first row that matches.
 */
#include "RegisterFind.h"

#include "register/MemTable.h"
#include "register/Utility.h"

namespace {

QString upperAsciiLetters(QString text)
{
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

} // namespace

bool FindTextMatches(const QString &fieldText, const QString &searchText, bool caseSensitive,
                     bool partialMatch)
{
    if (caseSensitive) {
        if (partialMatch)
            return fieldText.contains(searchText);
        // An empty field never counts as an exact match in this case-sensitive branch.
        return !fieldText.isEmpty() && fieldText == searchText;
    }
    const QString field = upperAsciiLetters(fieldText);
    const QString search = upperAsciiLetters(searchText);
    return partialMatch ? field.contains(search) : field == search;
}

bool FindInRegister(TMemTable &table, const QString &searchText, const FindOptions &options)
{
    if (TrimText(searchText).isEmpty() || table.IsEmpty())
        return false;

    QList<int> textFields;
    for (int i = 0; i < table.Fields().size(); ++i) {
        if (table.Fields().at(i).type == TFieldType::String)
            textFields << i;
    }
    // The rows are read by position, so the cursor moves only to a match; From Current leaves
    // out the whole current row, so repeated searches step down through the matches.
    const int firstRow = options.fromBeginning ? 0 : table.RecNo();
    for (int row = firstRow; row < table.RecordCount(); ++row) {
        for (int field : textFields) {
            if (FindTextMatches(table.TextAt(row, field), searchText, options.caseSensitive,
                                options.partialMatch)) {
                table.SetRecNo(row + 1);
                return true;
            }
        }
    }
    return false;
}
