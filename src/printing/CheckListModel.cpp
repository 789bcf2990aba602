#include "printing/CheckListModel.h"

#include "register/MemTable.h"

namespace {

struct TColumn
{
    QString field;
    QString title;
    int width;
};

const TColumn Columns[CheckListModel::ColumnCount] = {
    {QStringLiteral("Date"), QStringLiteral("Date"), 100},
    {QStringLiteral("CheckNo"), QStringLiteral("Check No."), 99},
    {QStringLiteral("Payee"), QStringLiteral("Payee"), 150},
    {QStringLiteral("Memo"), QStringLiteral("Memo"), 150},
    {QStringLiteral("Expense"), QStringLiteral("Amount"), 100},
    {QStringLiteral("Cleared"), QStringLiteral("Cleared"), 60},
    {QStringLiteral("Print"), QStringLiteral("Print"), 60},
};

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
    bool ok = false;
    const int number = value.typeId() == QMetaType::Int ? value.toInt(&ok)
                                                        : value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

CheckListModel::CheckListModel(TMemTable &list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list)
{
    for (const TColumn &column : Columns)
        m_fieldIndexes << m_list.FieldIndex(column.field);
    m_rowCount = m_list.RecordCount();

    // The table tells only after a change: insertions, removals and moves become a reset.
    connect(&m_list, &TMemTable::tableReset, this, &CheckListModel::Reset);
    connect(&m_list, &TMemTable::rowsInserted, this, &CheckListModel::Reset);
    connect(&m_list, &TMemTable::rowsRemoved, this, &CheckListModel::Reset);
    connect(&m_list, &TMemTable::rowChanged, this, [this](int row) {
        if (row < 0 || row >= m_rowCount || m_rowCount != m_list.RecordCount()) {
            Reset();
            return;
        }
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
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
        m_list.SetIndexFieldNames(FieldName(column) + QStringLiteral(":AN"));
}

int CheckListModel::SortColumn() const
{
    const QString order = m_list.IndexFieldNames().section(QLatin1Char(':'), 0, 0);
    for (int column = 0; column < ColumnCount; ++column) {
        if (FieldName(column) == order)
            return column;
    }
    return -1;
}

int CheckListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int CheckListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool CheckListModel::IsValid(const QModelIndex &index) const
{
    return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
           && index.row() < m_list.RecordCount();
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
    const QVariant value = m_list.ValueAt(index.row(), m_fieldIndexes[column]);
    switch (role) {
    case Qt::DisplayRole:
        return IsCheckBox(column) ? QVariant() : QVariant(m_list.TextAt(index.row(),
                                                                        m_fieldIndexes[column]));
    case Qt::EditRole:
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
    if (!IsValid(index) || m_list.GetState() != TMemTable::State::Browse)
        return false;
    QVariant newValue;
    if (index.column() == ColCheckNo && role == Qt::EditRole) {
        const std::optional<int> number = CheckNumberOf(value);
        if (!number)
            return false;
        newValue = *number;
    } else if (index.column() == ColPrint && role == Qt::CheckStateRole) {
        newValue = value.toInt() == Qt::Checked;
    } else {
        return false;
    }
    // The edited row stays current; a new check number moves it to its place in the order.
    // The views hear of that as a moved row, not a reset, so the editor that made the change
    // stays theirs until it closes.
    const int from = index.row();
    m_list.SetRecNo(from + 1);
    m_list.DisableControls();
    m_list.Edit();
    m_list.SetValue(m_fieldIndexes[index.column()], newValue);
    m_list.Post();
    m_editedRow = std::pair(from, m_list.RecNo() - 1);
    m_list.EnableControls();
    m_editedRow.reset();
    return true;
}

void CheckListModel::MoveRow(int from, int to)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        int row = old.row();
        if (row == from)
            row = to;
        else if (from < to && row > from && row <= to)
            --row;
        else if (to < from && row >= to && row < from)
            ++row;
        changePersistentIndex(old, index(row, old.column()));
    }
    emit layoutChanged();
}

QVariant CheckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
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

void CheckListModel::Reset()
{
    if (m_editedRow && m_rowCount == m_list.RecordCount()) {
        const auto [from, to] = *m_editedRow;
        if (from == to)
            emit dataChanged(index(from, 0), index(from, ColumnCount - 1));
        else
            MoveRow(from, to);
        return;
    }
    beginResetModel();
    m_rowCount = m_list.RecordCount();
    endResetModel();
}
