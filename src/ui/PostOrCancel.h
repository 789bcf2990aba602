// Commits the row that a command is writing, or drops it when the writing fails, so that no
// half-written row is left in the table.
#pragma once

#include "register/MemTable.h"

// Runs write on the row in edit or insert mode and posts it; on an exception cancels the row
// and lets the exception pass.
template <typename Write>
void PostOrCancel(TMemTable &table, Write write)
{
    try {
        write();
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
}
