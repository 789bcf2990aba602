// The Find and Preferences commands of the main window.
#include "frmMainu.h"

#include "PreferencesSettings.h"
#include "frmFindu.h"
#include "frmPreferencesu.h"
#include "platform/Interaction.h"
#include "register/MemTable.h"

void TfrmMain::actFindExecute()
{
    if (tblRegister->IsEmpty())
        return;
    // Every command opens another window; the earlier ones stay open where they are.
    frmFind = new TfrmFind(this);
    frmFind->show();
    frmFind->move(frmFind->x() + 200, frmFind->y());
}

void TfrmMain::miPreferencesClick()
{
    TfrmPreferences dialog(TPreferences::Read(*FIniFile), this);
    if (Interaction::current().execDialog(dialog) != QDialog::Accepted)
        return;
    const TPreferences chosen = dialog.preferences();
    chosen.Write(*FIniFile);
    chosen.ApplyToGrid();
    // Re-styling repaints the grid without moving the register's cursor, so the row that was
    // current stays current.
    ApplyGridStyle();
}
