// The row commands of the main window: Move Up, Move Down, Delete, Copy, Mark Cleared.
// Placeholders until these commands are built: each says so and changes nothing.
#include "frmMainu.h"

#include "platform/Interaction.h"

namespace {
void NotAvailableYet()
{
    Interaction::current().showMessage(QStringLiteral("not available yet"));
}
} // namespace

void TfrmMain::actUpExecute()
{
    NotAvailableYet();
}

void TfrmMain::actDownExecute()
{
    NotAvailableYet();
}

void TfrmMain::actDeleteExecute()
{
    NotAvailableYet();
}

void TfrmMain::actCopyExecute()
{
    NotAvailableYet();
}

void TfrmMain::miClearedClick()
{
    NotAvailableYet();
}
