/*
 * Presents the check list table as a seven-column Qt model whose cells read straight from the
 * table's rows and whose two editable cells write straight back into them. A fixed column table
 * gives each column's field, title and default width; the constructor turns the fields into table
 * field indexes once, and every data and setData call goes through those indexes. Sorting works
 * through the table's index field names, which SortColumn reads back, so the reported sort column
 * follows any order set elsewhere on the same fields.
 */
#include "printing/CheckListModel.h"

#include "register/MemTable.h"

namespace {

struct TColumn
{
    QString field;
    QString title;
    int width;
};

// Entries must stay in the order of the Column enum, since a column number indexes this array and
// m_fieldIndexes directly.
const TColumn Columns[CheckListModel::ColumnCount] = {
    {QStringLiteral("Date"), QStringLiteral("Date"), 100},
    {QStringLiteral("CheckNo"), QStringLiteral("Check No."), 99},
    {QStringLiteral("Payee"), QStringLiteral("Payee"), 150},
    {QStringLiteral("Memo"), QStringLiteral("Memo"), 150},
    {QStringLiteral("Expense"), QStringLiteral("Amount"), 100},
    {QStringLiteral("Cleared"), QStringLiteral("Cleared"), 60},
    {QStringLiteral("Print"), QStringLiteral("Print"), 60},
};

// Cleared shows as a check box too, but flags makes only Print checkable, so Cleared cannot be
// changed from the grid.
bool IsCheckBox(int column)
{
    return column == CheckListModel::ColCleared || column == CheckListModel::ColPrint;
}

Qt::Alignment AlignmentOf(int column)
{
    const bool right = column == CheckListModel::ColCheckNo || column == CheckListModel::ColAmount;
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// The whole number typed into "Check No.", nullopt when it is none.
std::optional<int> CheckNumberOf(const QVariant &value)
{
    // An Int arrives as is; anything else is read as trimmed text, so " 105 " gives 105 while
    // "10a" or empty text gives nullopt and the edit is refused.
    bool ok = false;
    const int number = value.typeId() == QMetaType::Int ? value.toInt(&ok)
                                                        : value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

CheckListModel::CheckListModel(TMemTable &list, QObject *parent)
    : MemTableModel(list, ColumnCount, parent)
{
    for (const TColumn &column : Columns)
        m_fieldIndexes << list.FieldIndex(column.field);
}

QString CheckListModel::FieldName(int column)
{
    return column >= 0 && column < ColumnCount ? Columns[column].field : QString();
}

QString CheckListModel::Title(int column)
{
    return column >= 0 && column < ColumnCount ? Columns[column].title : QString();
}

int CheckListModel::DefaultWidth(int column)
{
    return column >= 0 && column < ColumnCount ? Columns[column].width : 0;
}

void CheckListModel::SortByColumn(int column)
{
    if (column >= 0 && column < ColumnCount)
        Table().SetIndexFieldNames(FieldName(column) + QStringLiteral(":AN"));
}

int CheckListModel::SortColumn() const
{
    // Sort names carry a suffix such as ":AN", cut off here: "Payee:AN" gives column 2, and the
    // plain "CheckNo" the fills set gives column 1.
    const QString order = Table().IndexFieldNames().section(QLatin1Char(':'), 0, 0);
    for (int column = 0; column < ColumnCount; ++column) {
        if (FieldName(column) == order)
            return column;
    }
    return -1;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex &index) const
{
    if (!IsValid(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == ColCheckNo)
        flags |= Qt::ItemIsEditable;
    else if (index.column() == ColPrint)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CheckListModel::data(const QModelIndex &index, int role) const
{
    if (!IsValid(index))
        return {};
    const int column = index.column();
    const QVariant value = Table().ValueAt(index.row(), m_fieldIndexes[column]);
    switch (role) {
    case Qt::DisplayRole:
        return IsCheckBox(column) ? QVariant()
                                  : QVariant(Table().TextAt(index.row(), m_fieldIndexes[column]));
    case Qt::EditRole:
        // The editor gets a whole number rather than the display text.
        return column == ColCheckNo ? QVariant(value.toInt()) : QVariant();
    case Qt::CheckStateRole:
        // An empty Boolean shows as unticked.
        return IsCheckBox(column) ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked)
                                  : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(AlignmentOf(column));
    default:
        return {};
    }
}

bool CheckListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TMemTable &list = Table();
    // Refused while the table is not browsing, since the Edit and Post below begin a fresh edit of
    // the target row.
    if (!IsValid(index) || list.GetState() != TMemTable::State::Browse)
        return false;
    QVariant newValue;
    if (index.column() == ColCheckNo && role == Qt::EditRole) {
        const std::optional<int> number = CheckNumberOf(value);
        if (!number)
            return false;
        newValue = *number;
    } else if (index.column() == ColPrint && role == Qt::CheckStateRole) {
        // Only Qt::Checked ticks the row; Unchecked or PartiallyChecked clears it.
        newValue = value.toInt() == Qt::Checked;
    } else {
        return false;
    }
    // The edited row stays current; a new check number moves it to its place in the order,
    // which the views hear of as a moved row, so the editor that made the change stays theirs
    // until it closes.
    list.SetRecNo(index.row() + 1);
    // SetRecNo counts from 1, so model row 0 is record 1; the edit applies to the row the view
    // showed.
    list.Edit();
    list.SetValue(m_fieldIndexes[index.column()], newValue);
    list.Post();
    return true;
}

QVariant CheckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return Title(section);
    case Qt::TextAlignmentRole:
        return QVariant(AlignmentOf(section));
    default:
        return {};
    }
}
