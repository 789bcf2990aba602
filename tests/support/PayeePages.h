// A report band that prints one payee a page, for tests of what reaches the pages, the
// printer and the PDF.
#pragma once

#include "printing/report/Report.h"
#include "register/MemTable.h"

inline TReportBand *AddPayeePerPageBand(TReportPage &page, TMemTable &table)
{
    TReportBand *rows = page.AddBand(TBandKind::MasterData);
    rows->Height = 25;
    rows->DataSet = &table;
    rows->StartNewPage = true;
    TMemoView *payee = rows->AddMemo();
    payee->SetBounds(0, 0, 300, 25);
    payee->DataField = QStringLiteral("Payee");
    return rows;
}
