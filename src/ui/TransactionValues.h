// The values of one transaction of the register table, every field but ID, read and written as a
// whole: for commands that move a transaction, or put one back when they are refused.
#pragma once

#include <QVariantList>

class TMemTable;

// The current row's values.
QVariantList ReadTransaction(const TMemTable &table);
// Writes the values into the current row and posts it; a failed write leaves the row as it was.
void WriteTransaction(TMemTable &table, const QVariantList &values);
// Puts a deleted transaction back under its ID, which gives it its place in the entry order.
void RestoreTransaction(TMemTable &table, int id, const QVariantList &values);
