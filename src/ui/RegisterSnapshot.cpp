#include "RegisterSnapshot.h"

#include "register/MemTable.h"
#include "register/RegisterContext.h"
#include "register/RegisterState.h"

#include <algorithm>

namespace {
const QString kID = QStringLiteral("ID");

// The table's update bracket, closed on every way out.
class TableUpdate
{
public:
    explicit TableUpdate(TMemTable &table) : m_table(table) { m_table.BeginUpdate(); }
    ~TableUpdate() { m_table.EndUpdate(); }
    TableUpdate(const TableUpdate &) = delete;
    TableUpdate &operator=(const TableUpdate &) = delete;

private:
    TMemTable &m_table;
};
} // namespace

RegisterSnapshot::RegisterSnapshot(TMemTable &table)
    : m_table(table),
      m_indexFieldNames(table.IndexFieldNames()),
      m_currentId(table.IsEmpty() ? 0 : table.AsInteger(kID)),
      m_actualText(RegisterContext::current().ActualText()),
      m_bankText(RegisterContext::current().BankText()),
      m_fileName(RegisterFileName),
      m_password(RegisterPassword),
      m_modified(RegisterModified)
{
    // Ascending ID is the entry order, so restoring in this order rebuilds the natural order.
    const int idField = table.FieldIndex(kID);
    QList<int> rows;
    for (int row = 0; row < table.RecordCount(); ++row)
        rows << row;
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        return table.ValueAt(a, idField).toInt() < table.ValueAt(b, idField).toInt();
    });
    for (int row : rows) {
        QVariantList values;
        for (int field = 0; field < table.Fields().size(); ++field)
            values << table.ValueAt(row, field);
        m_rows << values;
    }
}

void RegisterSnapshot::RestorePassword() const
{
    RegisterPassword = m_password;
}

void RegisterSnapshot::Restore() const
{
    RestoreRows();
    RegisterContext::current().SetActualText(m_actualText);
    RegisterContext::current().SetBankText(m_bankText);
    RegisterFileName = m_fileName;
    RegisterPassword = m_password;
    RegisterModified = m_modified;
}

void RegisterSnapshot::RestoreRows() const
{
    if (m_table.GetState() != TMemTable::State::Browse)
        m_table.Cancel();
    TableUpdate update(m_table);
    m_table.SetIndexFieldNames(QString());
    m_table.EmptyDataSet();
    const QList<TFieldDef> &fields = m_table.Fields();
    for (const QVariantList &values : m_rows) {
        m_table.Append();
        for (int field = 0; field < fields.size(); ++field)
            m_table.SetValue(fields[field].name, values[field]);
        m_table.Post();
    }
    m_table.SetIndexFieldNames(m_indexFieldNames);
    if (m_currentId != 0)
        m_table.Locate(kID, m_currentId);
}
