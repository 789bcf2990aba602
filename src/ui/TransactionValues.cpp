/*
 * Reads and writes the eight transaction fields in one fixed order, so a list from ReadTransaction
 * can be handed back to WriteTransaction or RestoreTransaction. Writes open the row with Edit or
 * Append and set the values inside PostOrCancel.
 */
#include "TransactionValues.h"

#include "PostOrCancel.h"
#include "register/MemTable.h"

#include <QStringList>

namespace {

// Every field that belongs to a transaction (ID stays with its place).
const QStringList TransactionFields{
    QStringLiteral("Date"),   QStringLiteral("Pay Type"), QStringLiteral("Payee"),
    QStringLiteral("Memo"),   QStringLiteral("Income"),   QStringLiteral("Expense"),
    QStringLiteral("Balance"), QStringLiteral("Cleared")};

void SetTransaction(TMemTable &table, const QVariantList &values)
{
    // values must hold at least eight items in this field order: item i goes to field i.
    for (qsizetype i = 0; i < TransactionFields.size(); ++i)
        table.SetValue(TransactionFields[i], values[i]);
}

} // namespace

QVariantList ReadTransaction(const TMemTable &table)
{
    QVariantList values;
    for (const QString &field : TransactionFields)
        values << table.Value(field);
    return values;
}

void WriteTransaction(TMemTable &table, const QVariantList &values)
{
    table.Edit();
    PostOrCancel(table, [&] { SetTransaction(table, values); });
}

void RestoreTransaction(TMemTable &table, int id, const QVariantList &values)
{
    table.Append();
    PostOrCancel(table, [&] {
        // The row keeps its old ID, which is set before the other fields.
        table.SetValue(QStringLiteral("ID"), id);
        SetTransaction(table, values);
    });
}
