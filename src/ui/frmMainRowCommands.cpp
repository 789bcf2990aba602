// The row commands of the main window: Move Up, Move Down, Delete, Copy, Mark Cleared. None
// opens the transaction dialog; each change ends with the balances recomputed.
#include "frmMainu.h"

#include "GetAmountsOrUndo.h"
#include "PostOrCancel.h"
#include "TransactionValues.h"
#include "platform/Interaction.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "settings/PrefsIniFile.h"

namespace {

// Makes a remembered row current again on every way out of a command.
class ReturnToRow
{
public:
    // Holds no row at first: the destructor does nothing until setId gives a non-zero ID.
    explicit ReturnToRow(TfrmMain &window) : m_window(window) {}
    ~ReturnToRow()
    {
        // ID 0 means "no row", the same value CurrentID gives for an empty table.
        if (m_id != 0)
            m_window.LocateID(m_id);
    }
    // Copying is barred because each copy would locate its row again when it is destroyed.
    ReturnToRow(const ReturnToRow &) = delete;
    ReturnToRow &operator=(const ReturnToRow &) = delete;

    void setId(int id) { m_id = id; }

private:
    TfrmMain &m_window;
    int m_id = 0;
};

// An empty list or plain "ID" is the natural order. Any other list, such as "Payee:DN" from a
// title click, is a title sort.
bool IsTitleSort(const QString &indexFieldNames)
{
    return !indexFieldNames.isEmpty() && indexFieldNames != QLatin1String("ID");
}

// Move Up (step -1) and Move Down (step +1): swaps the current transaction with its neighbour
// in the natural order, which a title sort in force gives way to first.
void MoveTransaction(TfrmMain &window, int step)
{
    // The order and the grid's sort options are read before CancelTitleSort clears them, so
    // restoreSort can put back exactly what was shown.
    TMemTable &table = *window.tblRegister;
    const QString order = table.IndexFieldNames();
    const bool sortOptions = window.TitleSortOptions();
    const bool sorted = IsTitleSort(order);
    // With the sort cancelled, RecNo counts positions in the natural order, so the neighbour found
    // below is the natural one.
    window.CancelTitleSort();
    const auto restoreSort = [&] { window.RestoreTitleSort(order, sortOptions); };

    const int recNo = table.RecNo();
    // Example: in a register of 5 rows, Move Up on row 1 gives 0 and Move Down on row 5 gives 6.
    // Both take the branch below, as does any register of fewer than 2 rows.
    const int neighbour = recNo + step;
    if (table.RecordCount() < 2 || neighbour < 1 || neighbour > table.RecordCount()) {
        // Nothing moves, but the balances must follow the order now shown.
        if (sorted) {
            const int id = window.CurrentID();
            GetAmountsOrUndo(window, id, restoreSort);
            window.LocateID(id);
        }
        return;
    }

    GridUpdateGuard update(window);
    ReturnToRow returnTo(window);
    const int movedId = window.CurrentID();
    // The two transactions swap contents between the two positions; each is read before either is
    // written.
    const QVariantList moved = ReadTransaction(table);
    table.SetRecNo(neighbour);
    // The ID at the neighbour position is read before writing, so the command ends on that
    // position. The undo below switches it back to movedId.
    returnTo.setId(window.CurrentID());
    const QVariantList displaced = ReadTransaction(table);
    WriteTransaction(table, moved);
    table.SetRecNo(recNo);
    WriteTransaction(table, displaced);
    // On failure both positions get their old contents, the title sort returns, and ReturnToRow
    // ends on the moved row.
    GetAmountsOrUndo(window, movedId, [&] {
        table.SetRecNo(recNo);
        WriteTransaction(table, moved);
        table.SetRecNo(neighbour);
        WriteTransaction(table, displaced);
        restoreSort();
        returnTo.setId(movedId);
    });
    RegisterModified = true;
}

// A check or voided check becomes the next free check number, a blank stays blank, and any other
// pay type is copied as it is. It is called before Append, so its exception leaves the register
// unchanged.
QString CopiedPayType(const QString &payType)
{
    switch (GetPayType(payType)) {
    case ptkCheckNumber:
    case ptkVoidedCheck:
        if (const int next = NextCheck(); next > 0)
            return QString::number(next);
        throw PennyloftError(QStringLiteral("The check cannot be copied: no check number follows "
                                            "2147483647, the highest."));
    case ptkBlank:
        return QString();
    case ptkOther:
        break;
    }
    return payType;
}

} // namespace

void TfrmMain::actUpExecute()
{
    MoveTransaction(*this, -1);
}

void TfrmMain::actDownExecute()
{
    MoveTransaction(*this, +1);
}

void TfrmMain::actDeleteExecute()
{
    if (tblRegister->IsEmpty())
        return;
    if (!Interaction::current().confirm(QStringLiteral("Delete selected transaction?")))
        return;
    const int id = CurrentID();
    // The row is read before Delete so RestoreTransaction can put it back under the same ID if the
    // recomputation fails.
    const QVariantList deleted = ReadTransaction(*tblRegister);
    tblRegister->Delete();
    GetAmountsOrUndo(*this, id, [&] { RestoreTransaction(*tblRegister, id, deleted); });
    RegisterModified = true;
}

void TfrmMain::actCopyExecute()
{
    TMemTable &table = *tblRegister;
    if (table.IsEmpty())
        return;

    GridUpdateGuard update(*this);
    const int sourceId = CurrentID();
    const QString payType = CopiedPayType(table.AsString(QStringLiteral("Pay Type")));
    const QVariant payee = table.Value(QStringLiteral("Payee"));
    const QVariant memo = table.Value(QStringLiteral("Memo"));
    const QVariant income = table.Value(QStringLiteral("Income"));
    const QVariant expense = table.Value(QStringLiteral("Expense"));
    // The copy is cleared when the source is cleared, or when the source holds income and the
    // NewIncomeCleared preference is on.
    const bool cleared =
        table.AsBoolean(QStringLiteral("Cleared"))
        || (!TrimText(table.AsString(QStringLiteral("Income"))).isEmpty()
            && FIniFile->ReadBool(QStringLiteral("Preferences"),
                                  QStringLiteral("NewIncomeCleared"), false));

    table.Append();
    PostOrCancel(table, [&] {
        // The copy is dated today, not with the source's date. Its other fields keep their stored
        // values, nulls included.
        table.SetValue(QStringLiteral("Date"), QDate::currentDate());
        table.SetAsString(QStringLiteral("Pay Type"), payType);
        table.SetValue(QStringLiteral("Payee"), payee);
        table.SetValue(QStringLiteral("Memo"), memo);
        table.SetValue(QStringLiteral("Income"), income);
        table.SetValue(QStringLiteral("Expense"), expense);
        table.SetValue(QStringLiteral("Cleared"), cleared);
    });
    const int id = CurrentID();
    // The appended row's ID is taken while it is current. The undo finds the row by that ID and
    // deletes it.
    GetAmountsOrUndo(*this, sourceId, [&] {
        LocateID(id);
        table.Delete();
    });
    RegisterModified = true;
}

void TfrmMain::miClearedClick()
{
    TMemTable &table = *tblRegister;
    if (table.IsEmpty())
        return;

    GridUpdateGuard update(*this);
    ReturnToRow returnTo(*this);
    const int id = CurrentID();
    returnTo.setId(id);
    // The same lambda makes the change and undoes it, because inverting twice restores the flag.
    // No earlier value needs keeping.
    const auto invertCleared = [&] {
        table.Edit();
        PostOrCancel(table, [&] {
            table.SetValue(QStringLiteral("Cleared"),
                           !table.AsBoolean(QStringLiteral("Cleared")));
        });
    };
    invertCleared();
    GetAmountsOrUndo(*this, id, [&] {
        LocateID(id);
        invertCleared();
    });
    RegisterModified = true;
}
