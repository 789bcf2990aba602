// Helpers for the memory-table tests: the IDs of a table in its current order.
#pragma once

#include "register/MemTable.h"

#include <QList>

// By walking the cursor from First to Eof.
inline QList<int> IdsInOrder(TMemTable &table)
{
    QList<int> ids;
    for (table.First(); !table.Eof(); table.Next())
        ids.append(table.AsInteger(QStringLiteral("ID")));
    return ids;
}

// By position, without moving the cursor (what a view sees).
inline QList<int> IdsByPosition(const TMemTable &table)
{
    QList<int> ids;
    for (int row = 0; row < table.RecordCount(); ++row)
        ids.append(table.ValueAt(row, table.FieldIndex(QStringLiteral("ID"))).toInt());
    return ids;
}
