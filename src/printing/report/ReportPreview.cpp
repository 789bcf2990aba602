// The preview window of prepared reports.
#include "printing/report/ReportPreview.h"

#include "printing/report/Report.h"
#include "printing/report/ReportPainter.h"

#include "platform/Interaction.h"
#include "platform/PennyloftError.h"

#include <QAction>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace {

QPageLayout pageLayoutOf(const TReportPage &page)
{
    return QPageLayout(page.PaperSize.value_or(TReportPage::DefaultPaperSize()),
                       page.Orientation, QMarginsF());
}

} // namespace

TReportPreviewDialog::TReportPreviewDialog(TReport &report, QWidget *parent)
    : QPrintPreviewDialog(parent), m_report(report)
{
    setWindowTitle(tr("Preview"));
    printer()->setFullPage(true);
    if (!report.Pages().empty())
        printer()->setPageLayout(pageLayoutOf(*report.Pages().front()));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreviewDialog::paintPages);
    // Reports open at the page's width, so their lines read at full size.
    if (auto *fitWidth = findChild<QAction *>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();

    auto *exportPdf = new QAction(tr("Export PDF"), this);
    exportPdf->setObjectName(QStringLiteral("actExportPdf"));
    connect(exportPdf, &QAction::triggered, this, &TReportPreviewDialog::ExportPdf);
    if (auto *toolBar = findChild<QToolBar *>()) {
        toolBar->addSeparator();
        toolBar->addAction(exportPdf);
    } else {
        addAction(exportPdf);
    }
}

void TReportPreviewDialog::ExportPdf()
{
    const auto fileName = Interaction::current().saveFileName(
        {QStringLiteral("Report.pdf"), tr("PDF Files (*.pdf)"), QStringLiteral("pdf")});
    if (!fileName)
        return;
    try {
        ExportReportToPdf(m_report.PreparedPages(), *fileName);
    } catch (const PennyloftError &error) {
        Interaction::current().showError(error.message());
    }
}

// The page setup may have chosen another paper or orientation: the report is laid out on it
// again, so bands break where the new page ends.
void TReportPreviewDialog::paintPages(QPrinter *printer)
{
    const QPageLayout chosen = printer->pageLayout();
    bool changed = false;
    for (const auto &page : m_report.Pages()) {
        const QPageLayout current = pageLayoutOf(*page);
        if (!current.pageSize().isEquivalentTo(chosen.pageSize())
            || current.orientation() != chosen.orientation()) {
            page->PaperSize = chosen.pageSize();
            page->Orientation = chosen.orientation();
            changed = true;
        }
    }
    if (changed)
        m_report.PrepareReport();

    QPainter painter(printer);
    const QRectF paper(QPointF(0, 0), printer->paperRect(QPrinter::DevicePixel).size());
    const auto &pages = m_report.PreparedPages().Pages;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer->newPage();
        PaintPreparedPage(painter, pages[i], paper);
    }
}

void ShowReport(TReport &report, QWidget *parent)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull())
        TReportPage::SetDefaultPaperSize(printer.defaultPageSize());
    report.PrepareReport();
    TReportPreviewDialog dialog(report, parent);
    Interaction::current().execDialog(dialog);
}
