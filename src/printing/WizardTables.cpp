// The print wizard's memory tables.
#include "WizardTables.h"

#include "register/MemTable.h"

namespace {

// Dates and amounts are kept as the texts the reports and checks print, so their fields are wide
// enough for any of them: a cut text would print, and sum, a different amount.
constexpr int DateTextSize = 20;
constexpr int AmountTextSize = 24;

QList<TFieldDef> fieldsUpToCleared()
{
    return {
        {QStringLiteral("ID"), TFieldType::AutoInc},
        {QStringLiteral("Date"), TFieldType::String, DateTextSize},
        {QStringLiteral("Pay Type"), TFieldType::String, 100},
        {QStringLiteral("CheckNo"), TFieldType::Integer},
        {QStringLiteral("Payee"), TFieldType::String, 100},
        {QStringLiteral("Memo"), TFieldType::String, 100},
        {QStringLiteral("Income"), TFieldType::String, AmountTextSize},
        {QStringLiteral("Expense"), TFieldType::String, AmountTextSize},
        {QStringLiteral("Balance"), TFieldType::String, AmountTextSize},
        {QStringLiteral("Cleared"), TFieldType::Boolean},
    };
}

const TFieldDef printField{QStringLiteral("Print"), TFieldType::Boolean};

} // namespace

TMemTable *CreateWizardRegisterTable(QObject *parent)
{
    QList<TFieldDef> fields = fieldsUpToCleared();
    fields.append(printField);
    return new TMemTable(fields, parent);
}

TMemTable *CreateCheckTable(QObject *parent)
{
    QList<TFieldDef> fields = fieldsUpToCleared();
    fields.append({QStringLiteral("AmountInWords"), TFieldType::String, 200});
    fields.append({QStringLiteral("MICR"), TFieldType::String, 40});
    fields.append(printField);
    return new TMemTable(fields, parent);
}
