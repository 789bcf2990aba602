#include "TableViewCursor.h"

#include "register/MemTable.h"
#include "register/MemTableModel.h"

#include <QTableView>

TableViewCursor::TableViewCursor(QTableView &view, MemTableModel &model)
    : QObject(&view), m_view(view), m_model(model)
{
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { MoveTableCursor(current); });
    connect(&model.Table(), &TMemTable::currentRowChanged, this, &TableViewCursor::Follow);
    // After rows came, went or moved the table's cursor decides, not where the view carried its
    // selection.
    connect(&model, &QAbstractItemModel::rowsInserted, this, &TableViewCursor::Follow);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &TableViewCursor::Follow);
    connect(&model, &QAbstractItemModel::rowsMoved, this, [this] {
        Follow();
        // A row that moved to its place in the order (say by a new check number) stays in
        // view. The view scrolls once the event that moved it is through: a click that ended
        // the edit must land on the row under the pointer when it was pressed.
        QMetaObject::invokeMethod(this, &TableViewCursor::ShowCurrentRow, Qt::QueuedConnection);
    });
    connect(&model, &QAbstractItemModel::modelReset, this, &TableViewCursor::Follow);
}

void TableViewCursor::Follow()
{
    QItemSelectionModel &selection = *m_view.selectionModel();
    const int row = m_model.Table().RecNo() - 1;
    m_following = true;
    if (row < 0 || row >= m_model.rowCount()) {
        if (selection.hasSelection() || selection.currentIndex().isValid())
            selection.clear();
    } else if (selection.currentIndex().row() != row || !selection.isRowSelected(row)) {
        const int column = selection.currentIndex().isValid() ? selection.currentIndex().column()
                                                              : 0;
        const QModelIndex target = m_model.index(row, column);
        selection.setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                              | QItemSelectionModel::Rows);
        m_view.scrollTo(target);
    }
    m_following = false;
}

void TableViewCursor::ShowCurrentRow()
{
    const QModelIndex current = m_view.currentIndex();
    if (current.isValid())
        m_view.scrollTo(current);
}

void TableViewCursor::MoveTableCursor(const QModelIndex &current)
{
    // While the model changes, the view carries its current row along on its own; the table's
    // cursor is put back on it once the change is through.
    if (m_following || !current.isValid() || m_model.Changing())
        return;
    TMemTable &table = m_model.Table();
    if (table.GetState() != TMemTable::State::Browse)
        return;
    if (table.RecNo() != current.row() + 1)
        table.SetRecNo(current.row() + 1);
}
