// Keeps a table view's current row and its memory table's cursor together: the row a user makes
// current becomes the table's current row, and the view follows the table's cursor after every
// move and every change its model passes on. The register grid and the print wizard's check
// grid each have one.
#pragma once

#include <QObject>

class MemTableModel;
class QModelIndex;
class QTableView;

class TableViewCursor : public QObject
{
    Q_OBJECT

public:
    // The view shows the model; the link lives as long as the view.
    TableViewCursor(QTableView &view, MemTableModel &model);

    // Puts the view's current row on the table's current row, selected and scrolled into view.
    void Follow();

private:
    void ShowCurrentRow();
    void MoveTableCursor(const QModelIndex &current);

    QTableView &m_view;
    MemTableModel &m_model;
    bool m_following = false; // set while the view moves to the table's row
};
