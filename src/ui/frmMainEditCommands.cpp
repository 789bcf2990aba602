// The Add and Edit commands of the main window: both go through the transaction dialog and
// write one row only when it closes with OK.
#include "frmMainu.h"

#include "GetAmountsOrUndo.h"
#include "PickLists.h"
#include "PostOrCancel.h"
#include "TransactionValues.h"
#include "frmTransactionu.h"
#include "platform/Interaction.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The typed amount as the register keeps it: positive, rounded half to even to cents. The dialog
// has refused a text that is no amount.
QString MoneyTextOfAmount(const QString &text)
{
    return FixedToMoneyText(qAbs(TextToFixed(text)));
}

// Writes the dialog's transaction into the row being inserted or edited. Add passes the
// check number as typed, Edit trimmed.
void WriteFromDialog(TMemTable &table, const TfrmTransaction &dialog, const QString &checkNumber)
{
    const QString money = MoneyTextOfAmount(dialog.amountText());
    table.SetValue(QStringLiteral("Date"), dialog.date());
    table.SetAsString(QStringLiteral("Payee"), dialog.payeeText());
    table.SetAsString(QStringLiteral("Memo"), dialog.memoText());
    if (dialog.rbIncome->isChecked()) {
        table.SetAsString(QStringLiteral("Pay Type"), QString());
        table.SetAsString(QStringLiteral("Income"), money);
        table.Clear(QStringLiteral("Expense"));
    } else {
        QString payType = dialog.payTypeText();
        if (dialog.chkCheck->isChecked())
            payType = (dialog.chkVoid->isChecked() ? QStringLiteral("Void ") : QString())
                      + checkNumber;
        table.SetAsString(QStringLiteral("Pay Type"), payType);
        table.Clear(QStringLiteral("Income"));
        table.SetAsString(QStringLiteral("Expense"), money);
    }
    table.SetValue(QStringLiteral("Cleared"), dialog.chkCleared->isChecked());
}

// The next check number as the dialog proposes it: none when no number follows the highest.
QString NextCheckText()
{
    const int next = NextCheck();
    return next > 0 ? QString::number(next) : QString();
}

// Presets the pay-type area from a stored pay type.
void PresetPayType(TfrmTransaction &dialog, const QString &payType)
{
    const QString trimmed = TrimText(payType);
    if (IsVoid(trimmed)) {
        // "Void 12" leaves " 12", which the integer rule reads with its leading blank.
        const QString number = QString(trimmed).remove(QStringLiteral("Void"));
        if (IntegerValue(number) != 0) {
            dialog.edtCheckNo->setText(number);
            dialog.chkCheck->setChecked(true);
            dialog.chkVoid->setChecked(true);
        }
    } else if (IntegerValue(payType) != 0) {
        dialog.chkCheck->setChecked(true);
        dialog.edtCheckNo->setText(payType);
    } else {
        dialog.chkCheck->setChecked(true);
        dialog.chkCheck->setChecked(false);
        dialog.cboPayType->setEditText(payType);
        dialog.edtCheckNo->setText(NextCheckText());
    }
}

QString AmountText(const TMemTable &table, const QString &field)
{
    return table.IsNull(field) ? QString() : FloatToMoneyText(table.AsFloat(field));
}

} // namespace

void TfrmMain::actAddExecute()
{
    TfrmTransaction dialog(this);
    dialog.setDate(QDate::currentDate());
    dialog.edtCheckNo->setText(NextCheckText());
    // Ticked and unticked so the dialog's own handler brings it into pay-type mode.
    dialog.chkCheck->setChecked(true);
    dialog.chkCheck->setChecked(false);
    if (Interaction::current().execDialog(dialog) != QDialog::Accepted)
        return;

    {
        GridUpdateGuard update(*this);
        const int previousId = CurrentID();
        tblRegister->Append();
        PostOrCancel(*tblRegister,
                     [&] { WriteFromDialog(*tblRegister, dialog, dialog.checkNumberText()); });
        const int id = CurrentID();
        GetAmountsOrUndo(*this, previousId, [&] {
            LocateID(id);
            tblRegister->Delete();
        });
        RegisterModified = true;
    }
    for (PickList list : {PickList::PayTypes, PickList::Payees, PickList::Memos})
        SavePickList(list, dialog.pickList(list));
}

void TfrmMain::actEditExecute()
{
    TMemTable &table = *tblRegister;
    if (table.IsEmpty())
        return;
    const int id = CurrentID();

    TfrmTransaction dialog(this);
    dialog.setDate(table.AsDate(QStringLiteral("Date")));
    PresetPayType(dialog, table.AsString(QStringLiteral("Pay Type")));
    dialog.cboPayee->setEditText(table.AsString(QStringLiteral("Payee")));
    dialog.cboMemo->setEditText(table.AsString(QStringLiteral("Memo")));
    if (!TrimText(table.AsString(QStringLiteral("Income"))).isEmpty()) {
        dialog.edtAmount->setText(AmountText(table, QStringLiteral("Income")));
        dialog.rbIncome->setChecked(true);
    } else {
        // A row with neither amount opens with an empty amount.
        dialog.edtAmount->setText(AmountText(table, QStringLiteral("Expense")));
    }
    dialog.chkCleared->setChecked(table.AsBoolean(QStringLiteral("Cleared")));
    if (Interaction::current().execDialog(dialog) != QDialog::Accepted)
        return;

    GridUpdateGuard update(*this);
    const QVariantList before = ReadTransaction(table);
    table.Edit();
    PostOrCancel(table, [&] {
        WriteFromDialog(table, dialog, TrimText(dialog.checkNumberText()));
    });
    GetAmountsOrUndo(*this, id, [&] {
        LocateID(id);
        WriteTransaction(table, before);
    });
    LocateID(id);
    RegisterModified = true;
}
