/*
 * Maps the eight grid columns to table fields by name and answers each Qt role from the row's
 * values and the Grid display settings. Field indexes are looked up once in the constructor, so
 * each cell read goes straight to Table().ValueAt. Dates and the three amount columns are turned
 * into text by DateText and FloatToMoneyText, while Cleared gives only a check state. RefreshStyle
 * makes views read every role again after the settings change.
 */
#include "RegisterTableModel.h"

#include "register/MemTable.h"
#include "register/Utility.h"

#include <QColor>
#include <QFont>

namespace {
// The order must match the Column enum: FieldName and ColumnOfField index straight into this list.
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
    // Pixel sizes below 1 are kept at 1, since QFont does not accept a pixel size of zero or less.
    font.setPixelSize(GridFontSize > 0 ? GridFontSize : 1);
    return font;
}
} // namespace

RegisterTableModel::RegisterTableModel(TMemTable &table, QObject *parent)
    : MemTableModel(table, ColumnCount, parent)
{
    for (const QString &name : kFieldNames)
        m_fieldIndexes << table.FieldIndex(name);
}

QString RegisterTableModel::FieldName(int column)
{
    return kFieldNames.value(column);
}

int RegisterTableModel::ColumnOfField(const QString &fieldName)
{
    return kFieldNames.indexOf(fieldName);
}

Qt::ItemFlags RegisterTableModel::flags(const QModelIndex &index) const
{
    if (!IsValid(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// A null value shows as blank in every column, so an empty amount reads as nothing rather than as
// a zero amount.
QVariant RegisterTableModel::DisplayText(int row, int column) const
{
    const QVariant value = Table().ValueAt(row, m_fieldIndexes[column]);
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
    if (!IsValid(index))
        return {};
    const int row = index.row();
    const int column = index.column();

    switch (role) {
    case Qt::DisplayRole:
        // Cleared has no text, so the delegate draws only its box.
        return column == ColCleared ? QVariant() : DisplayText(row, column);
    case Qt::CheckStateRole:
        if (column != ColCleared)
            return {};
        return Table().ValueAt(row, m_fieldIndexes[column]).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (column == ColCleared)
            return QVariant(Qt::AlignCenter);
        return QVariant((IsAmountColumn(column) ? Qt::AlignRight : Qt::AlignLeft)
                        | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Only Balance switches to GridNegativeColor, and only below zero. Income, Expense and a
        // zero balance keep GridFontColor.
        if (column == ColBalance && Table().ValueAt(row, m_fieldIndexes[column]).toDouble() < 0)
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
    // The vertical header and sections outside the eight columns fall back to the base class.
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
    // With no rows, index(0, 0) would be invalid, so cells are announced only when rows exist.
    // Titles are always announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
