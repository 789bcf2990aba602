// A main window for the command tests, with a scripted interaction, a few ways to fill its
// register and to read a column back, a way to answer the transaction dialog, and the commands
// that recompute the balances, run as a user runs them.
#pragma once

#include "ExpectedDialog.h"
#include "ScriptedInteraction.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "ui/RegisterGrid.h"
#include "ui/frmMainu.h"
#include "ui/frmTransactionu.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>

// Every command that changes rows or their order and then recomputes the balances.
enum class Command { Add, Copy, Edit, Delete, Up, Down, MarkCleared, Open };
Q_DECLARE_METATYPE(Command)

inline const char *CommandName(Command command)
{
    switch (command) {
    case Command::Add: return "Add";
    case Command::Copy: return "Copy";
    case Command::Edit: return "Edit";
    case Command::Delete: return "Delete";
    case Command::Up: return "Move Up";
    case Command::Down: return "Move Down";
    case Command::MarkCleared: return "Mark Cleared";
    case Command::Open: return "Open";
    }
    return "?";
}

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

    // Runs the command through its action. Add and Edit answer the transaction dialog with fill
    // and Ok; Delete is confirmed; Open saves the register and opens the file again.
    void run(Command command, const std::function<void(TfrmTransaction &)> &fill = {})
    {
        switch (command) {
        case Command::Add:
        case Command::Edit:
            answerDialog(fill ? fill : [](TfrmTransaction &) {});
            (command == Command::Add ? window->actAdd : window->actEdit)->trigger();
            break;
        case Command::Copy:
            window->actCopy->trigger();
            break;
        case Command::Delete:
            interaction.confirmAnswers.enqueue(true);
            window->actDelete->trigger();
            break;
        case Command::Up:
            window->actUp->trigger();
            break;
        case Command::Down:
            window->actDown->trigger();
            break;
        case Command::MarkCleared:
            window->miCleared->trigger();
            break;
        case Command::Open: {
            const QString path = m_files.filePath(QStringLiteral("reopened.pnl"));
            Save(path);
            RegisterModified = false;
            interaction.openAnswers.enqueue(path);
            window->actOpen->trigger();
            break;
        }
        }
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

private:
    QTemporaryDir m_files; // for Open
};
