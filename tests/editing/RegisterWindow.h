// A main window for the command tests, with a scripted interaction, a few ways to fill its
// register and to read a column back, and a way to answer the transaction dialog.
#pragma once

#include "ExpectedDialog.h"
#include "ScriptedInteraction.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "ui/RegisterGrid.h"
#include "ui/frmMainu.h"
#include "ui/frmTransactionu.h"

#include <QPushButton>
#include <QVariant>
#include <functional>
#include <memory>

struct Row
{
    QString payType;
    QString payee;
    QVariant income;  // null: no value
    QVariant expense; // null: no value
    bool cleared = false;
    QDate date = QDate(2026, 1, 15);
    QString memo = QString();
};

class RegisterWindow
{
public:
    RegisterWindow() : window(std::make_unique<TfrmMain>()) {}

    ScriptedInteraction interaction; // installed before the window exists
    std::unique_ptr<TfrmMain> window;
    TMemTable &table() { return *window->tblRegister; }

    // Appends the rows, recomputes the balances and starts unmodified on the given row.
    void fill(const QList<Row> &rows, int currentRow = -1)
    {
        for (const Row &row : rows) {
            table().Append();
            table().SetValue("Date", row.date);
            table().SetValue("Pay Type", row.payType);
            table().SetValue("Payee", row.payee);
            table().SetValue("Memo", row.memo);
            table().SetValue("Income", row.income);
            table().SetValue("Expense", row.expense);
            table().SetValue("Cleared", row.cleared);
            table().Post();
        }
        GetAmounts();
        if (currentRow >= 0)
            table().SetRecNo(currentRow + 1);
        RegisterModified = false;
    }

    // The texts of one field, row by row in the current order.
    QStringList column(const QString &field)
    {
        QStringList texts;
        const int index = table().FieldIndex(field);
        for (int row = 0; row < table().RecordCount(); ++row)
            texts << table().TextAt(row, index);
        return texts;
    }

    // Answers the next transaction dialog: fill runs on it, then Ok is clicked (the dialog's
    // checks may still refuse) or, with ok false, the dialog is cancelled.
    void answerDialog(std::function<void(TfrmTransaction &)> fill, bool ok = true)
    {
        interaction.dialogAnswers.enqueue([fill, ok](QDialog &shown) {
            auto *dialog = ExpectDialog<TfrmTransaction>(shown);
            if (!dialog)
                return int(QDialog::Rejected);
            fill(*dialog);
            if (!ok)
                return int(QDialog::Rejected);
            dialog->btnOk->click();
            return dialog->result();
        });
    }
};
