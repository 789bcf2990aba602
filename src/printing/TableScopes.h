// Scoped brackets of a memory table for the check branch's walks, closed on every way out.
#pragma once

#include "register/MemTable.h"

// Opens a bracket of the table when made and closes it when destroyed.
template<void (TMemTable::*Open)(), void (TMemTable::*Close)()>
class TableBracket
{
public:
    explicit TableBracket(TMemTable &table) : m_table(table) { (m_table.*Open)(); }
    ~TableBracket() { (m_table.*Close)(); }
    TableBracket(const TableBracket &) = delete;
    TableBracket &operator=(const TableBracket &) = delete;

private:
    TMemTable &m_table;
};

// A bulk change: views hear one reset at the end.
using TableUpdate = TableBracket<&TMemTable::BeginUpdate, &TMemTable::EndUpdate>;
// A walk: views do not follow it and show the current row again at the end.
using HeldControls = TableBracket<&TMemTable::DisableControls, &TMemTable::EnableControls>;

// Makes the row that was current when made current again (by ID) when destroyed.
class KeepCurrentRow
{
public:
    explicit KeepCurrentRow(TMemTable &table)
        : m_table(table), m_id(table.IsEmpty() ? QVariant() : table.Value(QStringLiteral("ID")))
    {
    }
    ~KeepCurrentRow()
    {
        if (!m_id.isNull()) {
            m_table.CheckBrowseMode();
            m_table.Locate(QStringLiteral("ID"), m_id);
        }
    }
    KeepCurrentRow(const KeepCurrentRow &) = delete;
    KeepCurrentRow &operator=(const KeepCurrentRow &) = delete;

private:
    TMemTable &m_table;
    QVariant m_id;
};
