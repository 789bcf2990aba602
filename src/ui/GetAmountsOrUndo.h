// Recomputes the balances after a command has changed the rows or their order. When the new sums
// cannot be held, GetAmounts throws with the totals untouched; the command's change is then taken
// back, the balances of the register as it was are worked out again and the row with currentId
// is made current: the register stays as it was, and the error passes on to say the command was
// refused.
#pragma once

#include "frmMainu.h"
#include "register/Utility.h"

template <typename Undo>
void GetAmountsOrUndo(TfrmMain &window, int currentId, Undo undo)
{
    try {
        GetAmounts();
    } catch (...) {
        undo();
        GetAmounts();
        window.LocateID(currentId);
        throw;
    }
}
