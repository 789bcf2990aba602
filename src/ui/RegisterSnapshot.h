// A copy of the open register (rows with their IDs, sort order, current row, status-bar totals,
// file name, password, modified flag), taken before an open so that a failed open can put
// everything back.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class TMemTable;

class RegisterSnapshot
{
public:
    explicit RegisterSnapshot(TMemTable &table);

    // Puts the password back (an open whose password check said no).
    void RestorePassword() const;
    // Puts rows, order, current row, totals and the whole open-register state back.
    void Restore() const;

private:
    void RestoreRows() const;

    TMemTable &m_table;
    QList<QVariantList> m_rows; // in the table's natural (entry) order
    QString m_indexFieldNames;
    int m_currentId = 0;
    QString m_actualText;
    QString m_bankText;
    QString m_fileName;
    QString m_password;
    bool m_modified = false;
};
