// Printing prepared pages on a QPrinter as the print dialog left it.
#pragma once

#include "printing/report/PreparedReport.h"

#include <QList>

class QPageLayout;
class QPageSize;
class QPainter;
class QPrinter;

// Paints the pages at the given indexes on the printer's whole paper, one sheet side each.
void PaintOnPrinter(QPainter &painter, QPrinter &printer, const TPreparedReport &report,
                    const QList<int> &pages);

// Prints the pages on printer with its page range (or, for a current-page job, currentPage,
// counted from 1), its page order and the copies it does not make itself. A printer set to
// write a PDF file writes it whole or reports why not. Throws PennyloftError when the range
// holds no page of the report or the job cannot be printed.
void PrintReport(const TPreparedReport &report, QPrinter &printer, int currentPage);

// What the preview does when the print dialog left the printer on other paper than the report
// was laid out on.
enum class TPaperAfterPrintDialog {
    Unchanged,
    // The paper became the printer's own default: the dialog reset it, as Qt's does for a
    // system printer. The report's paper is put back.
    RestoreReportPaper,
    // The user chose other paper or orientation, or a printer without the report's paper.
    LayOutAgain,
};
TPaperAfterPrintDialog PaperAfterPrintDialog(const QPageLayout &reportLayout,
                                             const QPageLayout &printerLayout,
                                             const QPageSize &printerDefault);

// Paper and orientation, the parts of a page layout that decide where pages break.
bool SamePaper(const QPageLayout &a, const QPageLayout &b);
