// Print jobs of prepared pages.
#include "printing/report/ReportPrint.h"

#include "printing/report/ReportPainter.h"
#include "printing/report/ReportPdf.h"

#include "platform/CupsPrintJob.h"
#include "platform/PennyloftError.h"

#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>

namespace {

// Qt's print dialog keeps the CUPS job options it gathers (its Properties, odd or even pages,
// the "Pages" field) in this print engine property, as name, value, name, value. Qt does not
// publish the key; its own sources call it PPK_CupsOptions.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QStringList dialogCupsOptions(const QPrinter &printer)
{
    return printer.printEngine()->property(CupsOptionsKey).toStringList();
}

QString dialogCupsOption(const QPrinter &printer, const QString &name)
{
    const QStringList options = dialogCupsOptions(printer);
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == name)
            return options[i + 1];
    }
    return QString();
}

TPrintChoice choiceOf(const QPrinter &printer, int currentPage)
{
    TPrintChoice choice;
    if (printer.printRange() == QPrinter::CurrentPage) {
        choice.CurrentPage = currentPage;
    } else {
        choice.Ranges = printer.pageRanges();
        // Qt's dialog shows no odd or even choice for a PDF file.
        if (printer.outputFormat() == QPrinter::NativeFormat) {
            const int first = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 1;
            choice.PageSet = PageSetChosen(dialogCupsOption(printer, QStringLiteral("page-set")),
                                           first);
        }
    }
    choice.LastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    // CUPS makes the copies a job asks for; a PDF file gets them as pages.
    const bool cupsCopies = printer.outputFormat() == QPrinter::NativeFormat;
    choice.Copies = cupsCopies ? 1 : printer.copyCount();
    choice.Collate = printer.collateCopies();
    return choice;
}

QByteArray sidesOf(const QPrinter &printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait
                   ? "two-sided-long-edge"
                   : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

// The options Qt's CUPS engine would send, less the page choices the program has made itself:
// CUPS applying them again would pick from pages already picked and turned.
TCupsOptions cupsJobOptions(const QPrinter &printer)
{
    TCupsOptions options{{"media", printer.pageLayout().pageSize().key().toUtf8()}};
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    options.emplace_back("sides", sidesOf(printer));
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", QByteArray());
    const QStringList chosen = dialogCupsOptions(printer);
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
        if (chosen[i] != QLatin1String("page-set") && chosen[i] != QLatin1String("page-ranges"))
            options.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
    }
    return options;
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
    const int pageCount = int(report.Pages.size());
    const TPrintChoice choice = choiceOf(printer, currentPage);
    const QList<int> pages = PrintedPages(pageCount, choice);
    if (pages.isEmpty())
        throw PennyloftError(NoPagePrintedMessage(pageCount, choice));
    // Qt's own PDF output does not tell when the disk refuses the file, nor its CUPS engine
    // when the printer refuses the job.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        ExportReportPagesToPdf(report, pages, printer.outputFileName(), printer.docName());
    } else {
        SubmitCupsJob(printer.printerName(), printer.docName(),
                      RenderReportPdf(report, pages, printer.docName()), cupsJobOptions(printer));
    }
}

TPageSet PageSetChosen(const QString &cupsPageSet, int firstPage)
{
    const bool odd = cupsPageSet == QLatin1String("odd");
    if (!odd && cupsPageSet != QLatin1String("even"))
        return TPageSet::All;
    const bool countedFromEven = firstPage % 2 == 0;
    return odd != countedFromEven ? TPageSet::Odd : TPageSet::Even;
}

bool SamePaper(const QPageLayout &a, const QPageLayout &b)
{
    return a.pageSize().isEquivalentTo(b.pageSize()) && a.orientation() == b.orientation();
}

TPaperAfterPrintDialog PaperAfterPrintDialog(const QPageLayout &reportLayout,
                                             const QPageLayout &printerLayout,
                                             const QPageSize &printerDefault,
                                             const TPrintDialogPaper &how)
{
    if (SamePaper(reportLayout, printerLayout))
        return TPaperAfterPrintDialog::Unchanged;
    if (how.OtherDestination || how.ChosenInProperties)
        return TPaperAfterPrintDialog::LayOutAgain;
    const bool resetToDefault = printerDefault.isValid()
                                && printerLayout.pageSize().isEquivalentTo(printerDefault)
                                && printerLayout.orientation() == reportLayout.orientation();
    return resetToDefault ? TPaperAfterPrintDialog::RestoreReportPaper
                          : TPaperAfterPrintDialog::LayOutAgain;
}
