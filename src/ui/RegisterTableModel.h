// The register table as a Qt table model: eight columns (every field but ID), read-only, with
// the grid's texts, alignment, cleared check box, colours and font as roles. It knows nothing of
// widgets; the view and its delegate paint what the roles say.
#pragma once

#include "register/MemTableModel.h"

#include <QStringList>

class RegisterTableModel : public MemTableModel
{
    Q_OBJECT

public:
    enum Column { ColDate, ColPayType, ColPayee, ColMemo, ColIncome, ColExpense, ColBalance,
                  ColCleared, ColumnCount };

    explicit RegisterTableModel(TMemTable &table, QObject *parent = nullptr);

    // The field shown in a column; its title is the same text.
    static QString FieldName(int column);
    static int ColumnOfField(const QString &fieldName); // -1 when no column shows it

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Colours or font size changed: every cell and title repaints.
    void RefreshStyle();

private:
    QVariant DisplayText(int row, int column) const;

    QList<int> m_fieldIndexes; // table field index of each column
};
