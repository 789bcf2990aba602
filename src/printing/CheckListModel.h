// The check list (CheckList.h) as a Qt table model for the wizard's choose-checks grid: seven
// columns, of which only "Check No." (a whole number) and "Print" (a check box) can be edited.
// Edits go straight into the list table; a title click sorts the list by its column.
#pragma once

#include "register/MemTableModel.h"

class CheckListModel : public MemTableModel
{
    Q_OBJECT

public:
    enum Column { ColDate, ColCheckNo, ColPayee, ColMemo, ColAmount, ColCleared, ColPrint,
                  ColumnCount };

    explicit CheckListModel(TMemTable &list, QObject *parent = nullptr);

    static QString FieldName(int column); // "Expense" for "Amount"
    static QString Title(int column);
    static int DefaultWidth(int column);

    // Orders the list ascending by the column's field.
    void SortByColumn(int column);
    // The column the list is ordered by, -1 when its order is none of the columns'.
    int SortColumn() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<int> m_fieldIndexes; // table field index of each column
};
