// The open register as it was before an open (rows with their IDs, sort order, current row,
// status-bar totals, file name, password, modified flag), so that a failed open can put
// everything back. The rows are not copied: just before the load replaces them they are moved
// aside into a table of their own, and moved back if the open fails.
#pragma once

#include <QString>
#include <memory>

class TMemTable;

class RegisterSnapshot
{
public:
    explicit RegisterSnapshot(TMemTable &table);
    ~RegisterSnapshot();

    // Moves the register's rows aside, leaving the table empty for the rows of the open.
    void KeepRowsAside();
    // Puts the password back (an open whose password check said no).
    void RestorePassword() const;
    // Puts rows, order, current row, totals and the whole open-register state back.
    void Restore();

private:
    void RestoreRows();

    TMemTable &m_table;
    std::unique_ptr<TMemTable> m_rowsAside;
    QString m_indexFieldNames;
    int m_currentId = 0;
    QString m_actualText;
    QString m_bankText;
    QString m_fileName;
    QString m_password;
    bool m_modified = false;
};
