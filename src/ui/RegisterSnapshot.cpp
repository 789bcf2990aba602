/*
 * Captures at construction the register's sort order, current row ID, status-bar texts and the
 * global file name, password and modified flag. KeepRowsAside later swaps the rows into a private
 * table, and Restore swaps them back and writes every captured value back. Restore also works when
 * KeepRowsAside was never called: it then leaves the rows where they are and only resets order and
 * position.
 */
#include "RegisterSnapshot.h"

#include "register/MemTable.h"
#include "register/RegisterContext.h"
#include "register/RegisterState.h"

namespace {
const QString kID = QStringLiteral("ID");

// The table's update bracket, closed on every way out.
class TableUpdate
{
public:
    // EndUpdate is in the destructor, so the bracket closes even if a swap, a reorder or Locate
    // throws.
    explicit TableUpdate(TMemTable &table) : m_table(table) { m_table.BeginUpdate(); }
    ~TableUpdate() { m_table.EndUpdate(); }
    TableUpdate(const TableUpdate &) = delete;
    TableUpdate &operator=(const TableUpdate &) = delete;

private:
    TMemTable &m_table;
};
} // namespace

// An empty table records ID 0, which RestoreRows takes to mean there is no row to look for.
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
}

RegisterSnapshot::~RegisterSnapshot() = default;

void RegisterSnapshot::KeepRowsAside()
{
    // The aside table gets the same fields and order, so the two tables can exchange their rows.
    m_rowsAside = std::make_unique<TMemTable>(m_table.Fields());
    m_rowsAside->SetIndexFieldNames(m_table.IndexFieldNames());
    m_rowsAside->SwapRows(m_table);
}

void RegisterSnapshot::RestorePassword() const
{
    RegisterPassword = m_password;
}

void RegisterSnapshot::Restore()
{
    RestoreRows();
    RegisterContext::current().SetActualText(m_actualText);
    RegisterContext::current().SetBankText(m_bankText);
    RegisterFileName = m_fileName;
    RegisterPassword = m_password;
    RegisterModified = m_modified;
}

void RegisterSnapshot::RestoreRows()
{
    TableUpdate update(m_table);
    if (m_rowsAside) {
        m_table.SwapRows(*m_rowsAside);
        // Resetting the pointer drops the aside table, which now holds the rows of the failed
        // open.
        m_rowsAside.reset();
    }
    if (m_table.IndexFieldNames() != m_indexFieldNames)
        m_table.SetIndexFieldNames(m_indexFieldNames);
    if (m_currentId != 0)
        m_table.Locate(kID, m_currentId);
}
