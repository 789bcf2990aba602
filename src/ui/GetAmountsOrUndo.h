// Recomputes the balances after a command has changed the rows or their order. When the new sums
// cannot be held, GetAmounts throws before it writes anything; the command's change is then taken
// back, so the register stays as it was, and the error passes on: the command is refused.
#pragma once

#include "register/Utility.h"

template <typename Undo>
void GetAmountsOrUndo(Undo undo)
{
    try {
        GetAmounts();
    } catch (...) {
        undo();
        throw;
    }
}
