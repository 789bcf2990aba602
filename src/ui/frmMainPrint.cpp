// The Print command of the main window: a new print wizard each time.
#include "frmMainu.h"

#include "printing/frmReportDlgu.h"
#include "register/MemTable.h"

void TfrmMain::actPrintExecute()
{
    OpenReportDlg(this, tblRegister->IsEmpty());
}
