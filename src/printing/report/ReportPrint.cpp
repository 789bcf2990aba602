// Print jobs of prepared pages.
#include "printing/report/ReportPrint.h"

#include "printing/report/PrintedPages.h"
#include "printing/report/ReportPainter.h"
#include "printing/report/ReportPdf.h"

#include "platform/PennyloftError.h"

#include <QPainter>
#include <QPrinter>

namespace {

TPrintChoice choiceOf(const QPrinter &printer, int currentPage)
{
    TPrintChoice choice;
    if (printer.printRange() == QPrinter::CurrentPage)
        choice.CurrentPage = currentPage;
    else
        choice.Ranges = printer.pageRanges();
    choice.LastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    // A system printer makes the copies the job asks for; a PDF file gets them as pages.
    choice.Copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    choice.Collate = printer.collateCopies();
    return choice;
}

void paintOnPrinter(const TPreparedReport &report, const QList<int> &pages, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PennyloftError(
            QStringLiteral("Cannot print to %1.").arg(printer.printerName()));
    }
    PaintOnPrinter(painter, printer, report, pages);
    painter.end();
    if (printer.printerState() == QPrinter::Error) {
        throw PennyloftError(
            QStringLiteral("Printing to %1 failed.").arg(printer.printerName()));
    }
}

} // namespace

void PaintOnPrinter(QPainter &painter, QPrinter &printer, const TPreparedReport &report,
                    const QList<int> &pages)
{
    const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        PaintPreparedPage(painter, report.Pages.at(pages[i]), paper);
    }
}

void PrintReport(const TPreparedReport &report, QPrinter &printer, int currentPage)
{
    const QList<int> pages = PrintedPages(int(report.Pages.size()),
                                          choiceOf(printer, currentPage));
    if (pages.isEmpty()) {
        const qsizetype count = report.Pages.size();
        throw PennyloftError(QStringLiteral("None of the pages chosen to print is in the report, "
                                            "which has %1 %2.")
                                 .arg(count)
                                 .arg(count == 1 ? QStringLiteral("page")
                                                 : QStringLiteral("pages")));
    }
    // Qt's own PDF output does not tell when the disk refuses the file.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        ExportReportPagesToPdf(report, pages, printer.outputFileName(), printer.docName());
    else
        paintOnPrinter(report, pages, printer);
}

bool SamePaper(const QPageLayout &a, const QPageLayout &b)
{
    return a.pageSize().isEquivalentTo(b.pageSize()) && a.orientation() == b.orientation();
}

TPaperAfterPrintDialog PaperAfterPrintDialog(const QPageLayout &reportLayout,
                                             const QPageLayout &printerLayout,
                                             const QPageSize &printerDefault)
{
    if (SamePaper(reportLayout, printerLayout))
        return TPaperAfterPrintDialog::Unchanged;
    const bool resetToDefault = printerDefault.isValid()
                                && printerLayout.pageSize().isEquivalentTo(printerDefault)
                                && printerLayout.orientation() == reportLayout.orientation();
    return resetToDefault ? TPaperAfterPrintDialog::RestoreReportPaper
                          : TPaperAfterPrintDialog::LayOutAgain;
}
