// The Add and Edit commands of the main window.
// Placeholders until these commands are built: each says so and changes nothing.
#include "frmMainu.h"

#include "platform/Interaction.h"

namespace {
void NotAvailableYet()
{
    Interaction::current().showMessage(QStringLiteral("not available yet"));
}
} // namespace

void TfrmMain::actAddExecute()
{
    NotAvailableYet();
}

void TfrmMain::actEditExecute()
{
    NotAvailableYet();
}
