// Rows made apart from a memory table and added to it in one step, for loads of many rows: each
// value goes straight into its typed column, without a QVariant, the edit buffer or a signal.
#pragma once

#include "MemTable.Columns.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <vector>

class TMemTable;

class TRowBatch
{
public:
    explicit TRowBatch(const TMemTable &table); // rows for the table's fields, none yet

    int RowCount() const { return m_rows.Count(); }
    void AddRow(); // a new last row without values
    void Reserve(int rows); // room for so many rows in all, so that none moves the others

    // Values of the last row, each setter for a field of its own type. They follow the table's
    // rules: a text is cut to its field's size, an empty text or an invalid date is no value.
    // A text equal to that of a recent row in the same field shares that row's copy: payees and
    // memos recur, and each is then made once, sparing an allocation and the memory of a copy.
    void SetText(int field, QStringView text);
    void SetDate(int field, const QDate &date);
    void SetFloat(int field, double value);
    void SetBoolean(int field, bool value);

private:
    friend class TMemTable; // TMemTable::AppendRows takes the rows

    // Of the texts a field had, the last row with each, one per slot of a fixed table by hash:
    // memory and the time of a look-up stay the same however many distinct texts come.
    struct RecentText
    {
        quint64 hash = 0;
        int row = -1;
    };
    static constexpr std::size_t recentSlots = 4093; // prime: every bit of the hash counts
    static quint64 HashOf(QStringView text);

    std::vector<int> m_textSizes;                      // by field; 0 for no String field
    std::vector<std::vector<RecentText>> m_recentTexts; // by field; empty for no String field
    TableColumns m_rows;
};
