// The register grid: a read-only table view of whole rows over RegisterTableModel, with title
// clicks reported by field name, a sort indicator that shows the table's IndexFieldNames, the
// selection in GridSelectedColor and rows GridFontSize + 8 high. Its current row follows the
// table's cursor and the other way round.
#pragma once

#include <QTableView>

class TMemTable;
class RegisterTableModel;

class TRegisterGrid : public QTableView
{
    Q_OBJECT

public:
    TRegisterGrid(TMemTable &table, RegisterTableModel &model, QWidget *parent = nullptr);

    // Title sort options: while off, no sort indicator is shown.
    bool TitleSortOptions() const { return m_titleSortOptions; }
    void SetTitleSortOptions(bool on);
    // Shows the indicator of the table's current title sort ("Field:AN", "Field:DN"), if any.
    void ShowSortIndicator();
    // Applies the display settings: selection colour, fonts, row and title height.
    void ApplyStyle();
    // Puts the grid's current row on the table's current row.
    void FollowTableCursor();

    int ColumnWidth(const QString &fieldName) const;
    void SetColumnWidth(const QString &fieldName, int width);

signals:
    void titleClicked(const QString &fieldName);
    void rowDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The current row always stays selected: a click beside the rows selects nothing else.
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    void MoveTableCursor(const QModelIndex &current);

    TMemTable &m_table;
    RegisterTableModel &m_model;
    bool m_titleSortOptions = true;
    bool m_following = false; // set while the grid moves to the table's row
};
