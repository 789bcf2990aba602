/*
 * Implements MemTableModel by turning each TMemTable announcement into Qt's matching begin/end
 * call, so views are told of a change before and after it happens. m_rowCount is the count the
 * views have been told, and it changes only when a change ends. m_changing is true from each begin
 * to its end.
 */
#include "MemTableModel.h"

#include "MemTable.h"

MemTableModel::MemTableModel(TMemTable &table, int columnCount, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columnCount(columnCount),
      m_rowCount(table.RecordCount())
{
    ConnectTable();
}

void MemTableModel::ConnectTable()
{
    connect(&m_table, &TMemTable::rowsAboutToBeInserted, this, [this](int first, int last) {
        m_changing = true;
        beginInsertRows({}, first, last);
    });
    connect(&m_table, &TMemTable::rowsInserted, this, [this](int first, int last) {
        // For example, first 3 and last 5 adds three rows.
        m_rowCount += last - first + 1;
        endInsertRows();
        m_changing = false;
    });
    connect(&m_table, &TMemTable::rowsAboutToBeRemoved, this, [this](int first, int last) {
        m_changing = true;
        beginRemoveRows({}, first, last);
    });
    connect(&m_table, &TMemTable::rowsRemoved, this, [this](int first, int last) {
        m_rowCount -= last - first + 1;
        endRemoveRows();
        m_changing = false;
    });
    connect(&m_table, &TMemTable::rowAboutToBeMoved, this, [this](int from, int to) {
        m_changing = true;
        // Qt counts the destination before the move: past the row itself when it goes down.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    // A move keeps the row count, so only the end is needed.
    connect(&m_table, &TMemTable::rowMoved, this, [this] {
        endMoveRows();
        m_changing = false;
    });
    connect(&m_table, &TMemTable::rowsChanged, this, [this](int first, int last) {
        // Covers every column of the changed rows.
        emit dataChanged(index(first, 0), index(last, m_columnCount - 1));
    });
    connect(&m_table, &TMemTable::tableAboutToBeReset, this, [this] {
        m_changing = true;
        beginResetModel();
    });
    connect(&m_table, &TMemTable::tableReset, this, [this] {
        // A reset may follow many changes, so the count is read again from the table.
        m_rowCount = m_table.RecordCount();
        endResetModel();
        m_changing = false;
    });
}

int MemTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rowCount;
}

int MemTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

bool MemTableModel::IsValid(const QModelIndex &index) const
{
    if (!index.isValid())
        return false;
    // A view may ask while the table holds its signals and has fewer rows than it was told.
    return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
           && index.row() < m_table.RecordCount();
}
