// Register files for tests, written without the program's own writer, and the payees of a
// register table, to compare what is shown.
#pragma once

#include "register/Encryp.h"
#include "register/MemTable.h"
#include "register/RegisterState.h"

#include <QFile>
#include <QStringList>

// Writes text in UTF-8 to path and returns the path.
inline QString WriteTextFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

// Writes a register file whose rows have these payees (income 1 each, no date), enciphered when
// a password is given. Returns its path.
inline QString WriteRegisterFile(const QString &path, const QStringList &payees,
                                 const QString &password = QString())
{
    const QString saved = RegisterPassword;
    RegisterPassword = password;
    const QChar bel(7);
    QString text = QString(QChar(0xFEFF));
    const QStringList titles = {"Date", "Pay Type", "Payee", "Memo", "Income", "Expense",
                                "Balance", QStringLiteral("Cleared") + bel};
    QStringList header;
    for (const QString &title : titles)
        header << Encrypt(title);
    text += header.join(bel) + QLatin1Char('\n');
    for (const QString &payee : payees) {
        for (const QString &field : QStringList{"", "", payee, "", "1", "", "1", "o"})
            text += Encrypt(field) + bel;
        text += QLatin1Char('\n');
    }
    RegisterPassword = saved;
    return WriteTextFile(path, text);
}

// Payees of the table's rows, in its current order.
inline QStringList PayeesOf(const TMemTable &table)
{
    QStringList payees;
    const int payee = table.FieldIndex(QStringLiteral("Payee"));
    for (int row = 0; row < table.RecordCount(); ++row)
        payees << table.TextAt(row, payee);
    return payees;
}
