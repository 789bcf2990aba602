// The check branch of the print wizard: the check list on tabChooseChecks and the check
// previews. Until the check layouts are built, the list stays empty and Finish shows nothing.
//
// What the branch has to work with: gridRegister (a QTableView filling tabChooseChecks, rows
// selected whole, no row indicator, no wrap, alternating rows, movable columns; no model yet)
// and its context-menu actions miCheckAllPrint and miUncheckAllPrint, already connected to the
// two handlers below inside the error guard; tblRegister for the list, tblCheck for the checks,
// frxDBDataset1 and frxReport1 for the preview (ShowReport in printing/report/ReportPreview.h).
#include "frmReportDlgu.h"

#include "register/MemTable.h"

// Called once at creation, after the pages are built and before the settings are read.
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
