// A Qt table model over a TMemTable, one model row per table row in the table's current order.
// It passes the table's announcements on to the views: inserted, removed and moved rows and
// changed values keep the views' selection and scroll position; loads, sorts and the update
// bracket reach them as one reset. Subclasses give the columns and what the cells show.
#pragma once

#include <QAbstractTableModel>

class TMemTable;

class MemTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    MemTableModel(TMemTable &table, int columnCount, QObject *parent = nullptr);

    TMemTable &Table() const { return m_table; }
    // True between the announcement of a change and its end, while the views catch up.
    bool Changing() const { return m_changing; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;

protected:
    // An index of this model on a row the table holds; false for the invalid index.
    bool IsValid(const QModelIndex &index) const;

private:
    void ConnectTable();

    TMemTable &m_table;
    const int m_columnCount;
    int m_rowCount = 0; // the row count the views were last told
    bool m_changing = false;
};
