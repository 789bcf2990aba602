#include "RegisterTableModel.h"

#include "register/MemTable.h"
#include "register/Utility.h"

#include <QColor>
#include <QFont>

namespace {
const QStringList kFieldNames = {
    QStringLiteral("Date"),   QStringLiteral("Pay Type"), QStringLiteral("Payee"),
    QStringLiteral("Memo"),   QStringLiteral("Income"),   QStringLiteral("Expense"),
    QStringLiteral("Balance"), QStringLiteral("Cleared"),
};

bool IsAmountColumn(int column)
{
    return column == RegisterTableModel::ColIncome || column == RegisterTableModel::ColExpense
        || column == RegisterTableModel::ColBalance;
}

QFont GridFont()
{
    QFont font;
    font.setPixelSize(GridFontSize > 0 ? GridFontSize : 1);
    return font;
}
} // namespace

RegisterTableModel::RegisterTableModel(TMemTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
    for (const QString &name : kFieldNames)
        m_fieldIndexes << m_table.FieldIndex(name);
    m_rowCount = m_table.RecordCount();

    // The table tells only after a change, so an insertion or removal is passed on as a reset;
    // inside the update bracket the table sends a single reset for the whole command anyway.
    connect(&m_table, &TMemTable::tableReset, this, &RegisterTableModel::Reset);
    connect(&m_table, &TMemTable::rowsInserted, this, &RegisterTableModel::Reset);
    connect(&m_table, &TMemTable::rowsRemoved, this, &RegisterTableModel::Reset);
    connect(&m_table, &TMemTable::rowChanged, this, [this](int row) {
        if (row < 0 || row >= m_rowCount || m_rowCount != m_table.RecordCount()) {
            Reset();
            return;
        }
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
}

QString RegisterTableModel::FieldName(int column)
{
    return kFieldNames.value(column);
}

int RegisterTableModel::ColumnOfField(const QString &fieldName)
{
    return kFieldNames.indexOf(fieldName);
}

int RegisterTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int RegisterTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags RegisterTableModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant RegisterTableModel::DisplayText(int row, int column) const
{
    const QVariant value = m_table.ValueAt(row, m_fieldIndexes[column]);
    if (value.isNull())
        return QString();
    if (column == ColDate)
        return DateText(value.toDate());
    if (IsAmountColumn(column))
        return FloatToMoneyText(value.toDouble());
    return value.toString();
}

QVariant RegisterTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.row() >= m_table.RecordCount())
        return {};
    const int row = index.row();
    const int column = index.column();

    switch (role) {
    case Qt::DisplayRole:
        return column == ColCleared ? QVariant() : DisplayText(row, column);
    case Qt::CheckStateRole:
        if (column != ColCleared)
            return {};
        return m_table.ValueAt(row, m_fieldIndexes[column]).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (column == ColCleared)
            return QVariant(Qt::AlignCenter);
        return QVariant((IsAmountColumn(column) ? Qt::AlignRight : Qt::AlignLeft)
                        | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (column == ColBalance && m_table.ValueAt(row, m_fieldIndexes[column]).toDouble() < 0)
            return QColor::fromRgba(GridNegativeColor);
        return QColor::fromRgba(GridFontColor);
    case Qt::BackgroundRole:
        // Rows count from 0 in the current order: the second, fourth... rows alternate.
        return QColor::fromRgba(row % 2 == 1 ? GridAlternatingColor : GridBackgroundColor);
    case Qt::FontRole:
        return GridFont();
    default:
        return {};
    }
}

QVariant RegisterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return FieldName(section);
    case Qt::FontRole:
        return GridFont();
    case Qt::TextAlignmentRole:
        return QVariant((IsAmountColumn(section) ? Qt::AlignRight : Qt::AlignLeft)
                        | Qt::AlignVCenter);
    default:
        return {};
    }
}

void RegisterTableModel::RefreshStyle()
{
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void RegisterTableModel::Reset()
{
    beginResetModel();
    m_rowCount = m_table.RecordCount();
    endResetModel();
}
