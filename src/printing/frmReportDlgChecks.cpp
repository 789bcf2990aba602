// The check branch of the print wizard: the check list on tabChooseChecks and the check
// previews. Until the check layouts are built, the list stays empty and Finish shows nothing.
#include "frmReportDlgu.h"

#include "register/MemTable.h"

void TfrmReportDlg::SetupCheckList()
{
}

void TfrmReportDlg::PopulateCheckTable()
{
    tblRegister->EmptyDataSet();
}

void TfrmReportDlg::miCheckAllPrintClick()
{
}

void TfrmReportDlg::miUncheckAllPrintClick()
{
}

void TfrmReportDlg::PreviewBusiness()
{
}

void TfrmReportDlg::PreviewWallet()
{
}
