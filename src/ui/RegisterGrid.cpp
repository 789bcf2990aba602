/*
 * Sets up a read-only, whole-row table view over RegisterTableModel and paints its cells through a
 * private delegate that recolours the selected row and centres the Cleared check box. The
 * constructor turns header clicks into titleClicked with a field name. It also creates the
 * TableViewCursor that ties the view's current row to the table's, and reruns ShowSortIndicator
 * after every model reset. ApplyStyle turns the display settings into row and title heights and a
 * background palette, then asks the model to repaint every role.
 */
#include "RegisterGrid.h"

#include "RegisterTableModel.h"
#include "register/MemTable.h"
#include "register/RegisterState.h"
#include "register/TableViewCursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Paints the selected row in GridSelectedColor with the cell's own text colour, and the
// Cleared check box in the middle of its cell.
class RegisterGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Cells with no check indicator get the default painting. The Cleared cell is painted in two
    // steps: first the item panel, whose background is already GridSelectedColor on the selected
    // row, then the indicator centred in the whole cell rather than at its usual leading position.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        // This calls the override below, so the selection colour is applied before the check is
        // made.
        initStyleOption(&cell, index);
        // Only ColCleared answers CheckStateRole in the model, so only that column takes the
        // custom path.
        if (!(cell.features & QStyleOptionViewItem::HasCheckIndicator)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *view = cell.widget;
        // Falls back to the application style when the option carries no widget.
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, view);
        QStyleOptionViewItem check = cell;
        const QRect box =
            style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, view);
        // alignedRect centres the box's size in the cell. For example, a 16 by 16 box in a 100 by
        // 30 cell lands 42 pixels in from the left and 7 down from the top.
        check.rect = QStyle::alignedRect(cell.direction, Qt::AlignCenter, box.size(), cell.rect);
        // The indicator primitive reads its checked look from State_On or State_Off, so the
        // model's check state is copied into the state flags here.
        check.state |= cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, view);
    }

protected:
    // The style's highlight is swapped for GridSelectedColor as the background. State_Selected is
    // then cleared so the text keeps the model's foreground colour, for example GridNegativeColor
    // on a negative balance, instead of the highlighted-text colour. Focus is dropped on every
    // cell, so no focus frame is drawn.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->backgroundBrush = QColor::fromRgba(GridSelectedColor);
            option->state &= ~QStyle::State_Selected;
        }
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

TRegisterGrid::TRegisterGrid(RegisterTableModel &model, QWidget *parent)
    : QTableView(parent), m_model(model)
{
    setModel(&m_model);
    setItemDelegate(new RegisterGridDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(true);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: slategray; }"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // FieldName gives an empty string for a section outside the eight columns.
        emit titleClicked(RegisterTableModel::FieldName(section));
    });
    m_cursor = new TableViewCursor(*this, m_model);
    // A reset can bring a new IndexFieldNames, so the indicator is read again each time.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { ShowSortIndicator(); });
    ApplyStyle();
    ShowSortIndicator();
}

void TRegisterGrid::SetTitleSortOptions(bool on)
{
    m_titleSortOptions = on;
    ShowSortIndicator();
}

// The part before the last colon names the field, and a part after it that starts with D means
// descending. For example, "Payee:DN" gives colon 5, field "Payee", column 2 and a descending
// arrow. No colon, or a field no column shows, hides the indicator.
void TRegisterGrid::ShowSortIndicator()
{
    const QString index = m_model.Table().IndexFieldNames();
    const int colon = index.lastIndexOf(QLatin1Char(':'));
    const int column = colon < 0 ? -1 : RegisterTableModel::ColumnOfField(index.left(colon));
    QHeaderView *header = horizontalHeader();
    if (!m_titleSortOptions || column < 0) {
        header->setSortIndicatorShown(false);
        // Section -1 clears any arrow left from an earlier sort.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    const bool descending = index.mid(colon + 1).startsWith(QLatin1Char('D'));
    header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
}

void TRegisterGrid::ApplyStyle()
{
    // With GridFontSize 12, both rows and titles become 20 pixels high.
    const int height = GridFontSize + 8;
    // Without this, the header's default minimum section size could override a small height taken
    // from a small font size.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor::fromRgba(GridBackgroundColor));
    setPalette(colours);
    // The style sheet leaves the viewport a palette of its own, which the view's no longer
    // reaches: the area below the rows takes the new colour only when it is set there too.
    viewport()->setPalette(colours);
    // Colours and font come from model roles, so the model must announce that every cell and title
    // changed before the view reads them again.
    m_model.RefreshStyle();
    viewport()->update();
}

void TRegisterGrid::FollowTableCursor()
{
    m_cursor->Follow();
}

int TRegisterGrid::ColumnWidth(const QString &fieldName) const
{
    return columnWidth(RegisterTableModel::ColumnOfField(fieldName));
}

void TRegisterGrid::SetColumnWidth(const QString &fieldName, int width)
{
    setColumnWidth(RegisterTableModel::ColumnOfField(fieldName), width);
}

// The base handler runs first so the clicked row is handled as usual. Only a left double click on
// an actual cell emits, so double-clicking the empty area below the rows does nothing.
void TRegisterGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit rowDoubleClicked();
}

// The event is ignored, so Ctrl and Shift never add to or extend the selection. A click on a cell
// always replaces the selection with that whole row, and a click outside the cells leaves it as it
// is.
QItemSelectionModel::SelectionFlags TRegisterGrid::selectionCommand(const QModelIndex &index,
                                                                    const QEvent *) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}
