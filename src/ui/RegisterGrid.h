// The register grid: a read-only table view of whole rows over RegisterTableModel, with title
// clicks reported by field name, a sort indicator that shows the table's IndexFieldNames, the
// selection in GridSelectedColor and rows GridFontSize + 8 high. Its current row follows the
// table's cursor and the other way round.
#pragma once

#include <QTableView>

class RegisterTableModel;
class TableViewCursor;

class TRegisterGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TRegisterGrid(RegisterTableModel &model, QWidget *parent = nullptr);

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
    RegisterTableModel &m_model;
    TableViewCursor *m_cursor = nullptr;
    bool m_titleSortOptions = true;
};
