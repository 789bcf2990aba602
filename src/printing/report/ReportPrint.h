// Printing prepared pages as the print dialog left the QPrinter: to a PDF file, or as a CUPS
// job whose answer is read (platform/CupsPrintJob.h).
#pragma once

#include "printing/report/PreparedReport.h"
#include "printing/report/PrintedPages.h"

#include <QList>

class QPageLayout;
class QPageSize;
class QPainter;
class QPrinter;

// Paints the pages at the given indexes on the printer's whole paper, one sheet side each.
void PaintOnPrinter(QPainter &painter, QPrinter &printer, const TPreparedReport &report,
                    const QList<int> &pages);

// Prints the pages on printer with its page range (or, for a current-page job, currentPage,
// counted from 1), its odd or even pages, its page order and the copies it does not make
// itself. A printer set to write a PDF file writes it whole or reports why not; any other goes
// to CUPS as one job, done only once CUPS has taken it. Throws PennyloftError when the range
// holds no page of the report or the job cannot be printed (naming the printer and the reason).
void PrintReport(const TPreparedReport &report, QPrinter &printer, int currentPage);

// The odd or even pages chosen in the print dialog, by the report's page numbers. Qt's dialog
// leaves the choice to CUPS as the job option "page-set", counted from the first page of the
// range, as if the job held only the range: from an even first page, "odd" means the report's
// even pages. firstPage is the range's first page, 1 for every page.
TPageSet PageSetChosen(const QString &cupsPageSet, int firstPage);

// How the print dialog came to leave its paper on the printer.
struct TPrintDialogPaper
{
    // Another printer was picked, or a file in place of a printer: the paper is that one's.
    bool OtherDestination = false;
    // The user accepted the dialog's Properties, where the paper is shown and chosen.
    bool ChosenInProperties = false;
};

// What the preview does when the print dialog left the printer on other paper than the report
// was laid out on.
enum class TPaperAfterPrintDialog {
    Unchanged,
    // The paper became the printer's own default, and nobody chose it: the dialog reset it, as
    // Qt's does for a system printer. The report's paper is put back.
    RestoreReportPaper,
    // The user chose other paper or orientation, another printer, or a printer without the
    // report's paper.
    LayOutAgain,
};
TPaperAfterPrintDialog PaperAfterPrintDialog(const QPageLayout &reportLayout,
                                             const QPageLayout &printerLayout,
                                             const QPageSize &printerDefault,
                                             const TPrintDialogPaper &how);

// Paper and orientation, the parts of a page layout that decide where pages break.
bool SamePaper(const QPageLayout &a, const QPageLayout &b);
