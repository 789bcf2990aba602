// The preview window of prepared reports.
#include "printing/report/ReportPreview.h"

#include "printing/report/PrintedPages.h"
#include "printing/report/Report.h"
#include "printing/report/ReportPdf.h"

#include "platform/Interaction.h"
#include "platform/ApplicationErrors.h"

#include <QAction>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPageLayout pageLayoutOf(const TReportPage &page)
{
    return QPageLayout(page.PaperSize.value_or(TReportPage::DefaultPaperSize()),
                       page.Orientation, QMarginsF());
}

// Puts the paper and orientation on the printer, keeping the margins the printer needs;
// false when the printer cannot take that paper.
bool putPaper(QPrinter &printer, const QPageLayout &layout)
{
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    return SamePaper(printer.pageLayout(), layout);
}

// Where a print job goes: the printer's name, or a file.
using TPrintDestination = std::pair<QPrinter::OutputFormat, QString>;

TPrintDestination destinationOf(const QPrinter &printer)
{
    return {printer.outputFormat(), printer.printerName()};
}

// Qt's print dialog shows the paper in its Properties dialog, a child it keeps until another
// printer is picked, of a class Qt does not publish. It opens on the printer's own default
// paper; once the user has accepted it, the paper it left is the user's choice.
bool paperChosenInProperties(const QPrintDialog &dialog)
{
    const QList<QDialog *> children = dialog.findChildren<QDialog *>();
    return std::any_of(children.begin(), children.end(), [](const QDialog *child) {
        return child->inherits("QPrintPropertiesDialog") && child->result() == QDialog::Accepted;
    });
}

QAction *addNamedAction(QToolBar *toolBar, const QString &name, const QString &text,
                   const QIcon &icon = QIcon())
{
    QAction *action = toolBar->addAction(icon, text);
    action->setObjectName(name);
    return action;
}

QString pageNumberText(int page, int pageCount)
{
    return TReportPreviewDialog::tr("Page %1 of %2").arg(page).arg(pageCount);
}

} // namespace

TReportPreviewDialog::TReportPreviewDialog(TReport &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(QPrinter::HighResolution)
{
    setWindowTitle(tr("Preview"));
    m_printer.setFullPage(true);
    m_printer.setDocName(report.DocumentName);
    m_printer.setCreator(QStringLiteral("Pennyloft"));

    // The engine's paper for new pages is the paper of the printer this preview prints to.
    const QPrinterInfo printerInfo(m_printer);
    if (!printerInfo.isNull() && printerInfo.defaultPageSize().isValid())
        TReportPage::SetDefaultPaperSize(printerInfo.defaultPageSize());
    report.PrepareReport();
    m_laidOut = report.Pages().empty() ? m_printer.pageLayout()
                                       : pageLayoutOf(*report.Pages().front());
    if (!putPaper(m_printer, m_laidOut))
        layOut(m_printer.pageLayout());

    m_pages = new QPrintPreviewWidget(&m_printer, this);
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this,
            &TReportPreviewDialog::paintPreview);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addToolBar();
    layout->addWidget(m_pages);
    // Reports open at the page's width, so their lines read at full size.
    m_pages->fitToWidth();
    resize(900, 700);
    fitToolBar();
}

void TReportPreviewDialog::addToolBar()
{
    auto *toolBar = m_toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("tbPreview"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QVBoxLayout *>(this->layout())->addWidget(toolBar);

    connect(addNamedAction(toolBar, QStringLiteral("actPrint"), tr("Print")), &QAction::triggered,
            this, &TReportPreviewDialog::Print);
    connect(addNamedAction(toolBar, QStringLiteral("actPageSetup"), tr("Page Setup")),
            &QAction::triggered, this, &TReportPreviewDialog::PageSetup);
    connect(addNamedAction(toolBar, QStringLiteral("actExportPdf"), tr("Export PDF")),
            &QAction::triggered, this, &TReportPreviewDialog::ExportPdf);
    toolBar->addSeparator();

    connect(addNamedAction(toolBar, QStringLiteral("actFitWidth"), tr("Fit Width")),
            &QAction::triggered, this, [this] { m_pages->fitToWidth(); });
    connect(addNamedAction(toolBar, QStringLiteral("actFitPage"), tr("Fit Page")),
            &QAction::triggered, this, [this] { m_pages->fitInView(); });
    connect(addNamedAction(toolBar, QStringLiteral("actZoomIn"), tr("Zoom In")), &QAction::triggered,
            this, [this] { m_pages->zoomIn(); });
    connect(addNamedAction(toolBar, QStringLiteral("actZoomOut"), tr("Zoom Out")),
            &QAction::triggered, this, [this] { m_pages->zoomOut(); });
    toolBar->addSeparator();

    const auto goTo = [this](auto page) {
        return [this, page] {
            m_pages->setCurrentPage(page(m_pages->currentPage()));
            showPageNumber();
        };
    };
    const QStyle *look = style();
    // The page buttons show their icons only, named by their tool tips, so that they fit
    // beside the commands.
    const auto addPageButton = [toolBar](const QString &name, const QString &text,
                                         const QIcon &icon) {
        QAction *action = addNamedAction(toolBar, name, text, icon);
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return action;
    };
    connect(addPageButton(QStringLiteral("actFirstPage"), tr("First Page"),
                          look->standardIcon(QStyle::SP_MediaSkipBackward)),
            &QAction::triggered, this, goTo([](int) { return 1; }));
    connect(addPageButton(QStringLiteral("actPreviousPage"), tr("Previous Page"),
                          look->standardIcon(QStyle::SP_MediaSeekBackward)),
            &QAction::triggered, this, goTo([](int page) { return page - 1; }));
    m_pageNumber = new QLabel(toolBar);
    m_pageNumber->setObjectName(QStringLiteral("lblPageNumber"));
    m_pageNumber->setContentsMargins(8, 0, 8, 0);
    toolBar->addWidget(m_pageNumber);
    connect(addPageButton(QStringLiteral("actNextPage"), tr("Next Page"),
                          look->standardIcon(QStyle::SP_MediaSeekForward)),
            &QAction::triggered, this, goTo([](int page) { return page + 1; }));
    connect(addPageButton(QStringLiteral("actLastPage"), tr("Last Page"),
                          look->standardIcon(QStyle::SP_MediaSkipForward)),
            &QAction::triggered, this, goTo([this](int) { return m_pages->pageCount(); }));
    // Scrolling through the pages changes the current one too.
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this,
            &TReportPreviewDialog::showPageNumber);
}

// Room for the longest page number of the pages laid out, so the tool bar keeps its width while
// the user pages through, and a window wide enough for the whole tool bar: no command hides
// behind its overflow arrow. Other paper may give the report more pages.
void TReportPreviewDialog::fitToolBar()
{
    const int pageCount = std::max(int(m_report.PreparedPages().Pages.size()), 1);
    m_pageNumber->setMinimumWidth(
        m_pageNumber->fontMetrics().horizontalAdvance(pageNumberText(pageCount, pageCount))
        + m_pageNumber->contentsMargins().left() + m_pageNumber->contentsMargins().right());
    // The tool bar's own hint: the window's layout learns of the change only later.
    const int needed = m_toolBar->sizeHint().width();
    if (width() < needed)
        resize(needed, height());
}

void TReportPreviewDialog::showPageNumber()
{
    m_pageNumber->setText(pageNumberText(m_pages->currentPage(), m_pages->pageCount()));
}

void TReportPreviewDialog::PageSetup()
{
    QPageSetupDialog dialog(&m_printer, this);
    if (Interaction::current().execDialog(dialog) == QDialog::Accepted)
        RunGuarded([this] { layOut(m_printer.pageLayout()); });
}

void TReportPreviewDialog::Print()
{
    for (;;) {
        const TPrintDestination before = destinationOf(m_printer);
        QPrintDialog dialog(&m_printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
        dialog.setMinMax(1, std::max(int(m_report.PreparedPages().Pages.size()), 1));
        if (Interaction::current().execDialog(dialog) != QDialog::Accepted)
            return;
        const TPrintDialogPaper how{destinationOf(m_printer) != before,
                                    paperChosenInProperties(dialog)};
        TPrintStep step = TPrintStep::Stopped;
        RunGuarded([&] { step = printOnSettledPaper(how); });
        if (step == TPrintStep::Printed)
            accept();
        if (step != TPrintStep::ChooseAgain)
            return;
    }
}

TReportPreviewDialog::TPrintStep TReportPreviewDialog::printOnSettledPaper(
    const TPrintDialogPaper &how)
{
    if (!settlePaper(how)) {
        layOut(m_printer.pageLayout());
        const QString paper = m_laidOut.pageSize().name();
        // The pages chosen were numbered on the old paper.
        if (m_printer.printRange() != QPrinter::AllPages) {
            m_printer.setPrintRange(QPrinter::AllPages);
            m_printer.setPageRanges(QPageRanges());
            const qsizetype pages = m_report.PreparedPages().Pages.size();
            Interaction::current().showMessage(
                QStringLiteral("The report is now laid out on the printer's paper, %1, in %2 %3, "
                               "as the preview shows. Choose the pages to print again.")
                    .arg(paper)
                    .arg(pages)
                    .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
            return TPrintStep::ChooseAgain;
        }
        if (!Interaction::current().confirm(
                QStringLiteral("The report is now laid out on the printer's paper, %1, as the "
                               "preview shows. Print it?")
                    .arg(paper)))
            return TPrintStep::Stopped;
    }
    PrintReport(m_report.PreparedPages(), m_printer, m_pages->currentPage());
    return TPrintStep::Printed;
}

// Qt's print dialog puts a system printer back on its default paper, whatever was chosen in
// Page Setup; the user may also choose other paper in it, or another printer.
bool TReportPreviewDialog::settlePaper(const TPrintDialogPaper &how)
{
    const QPageSize printerDefault = QPrinterInfo(m_printer).defaultPageSize();
    switch (PaperAfterPrintDialog(m_laidOut, m_printer.pageLayout(), printerDefault, how)) {
    case TPaperAfterPrintDialog::Unchanged:
        return true;
    case TPaperAfterPrintDialog::RestoreReportPaper:
        return putPaper(m_printer, m_laidOut);
    case TPaperAfterPrintDialog::LayOutAgain:
        break;
    }
    return false;
}

void TReportPreviewDialog::ExportPdf()
{
    const auto fileName = Interaction::current().saveFileName(
        {PdfFileNameFor(m_report.DocumentName), tr("PDF Files (*.pdf)"), QStringLiteral("pdf")});
    if (!fileName)
        return;
    RunGuarded([&] {
        ExportReportToPdf(m_report.PreparedPages(), *fileName, m_report.DocumentName);
    });
}

// Every page goes on the new paper, so bands break where the new page ends.
void TReportPreviewDialog::layOut(const QPageLayout &layout)
{
    for (const auto &page : m_report.Pages()) {
        page->PaperSize = layout.pageSize();
        page->Orientation = layout.orientation();
    }
    m_report.PrepareReport();
    m_laidOut = QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF());
    if (m_pages) {
        fitToolBar();
        m_pages->updatePreview();
    }
}

void TReportPreviewDialog::paintPreview(QPrinter *printer)
{
    const TPreparedReport &report = m_report.PreparedPages();
    QPainter painter(printer);
    PaintOnPrinter(painter, *printer, report, PrintedPages(int(report.Pages.size()), {}));
}

void ShowReport(TReport &report, QWidget *parent)
{
    TReportPreviewDialog dialog(report, parent);
    Interaction::current().execDialog(dialog);
}
