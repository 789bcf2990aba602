// The PDF is made in memory and then written as one checked write, so that a full disk or a
// size limit is reported instead of leaving a cut-off file behind.
#include "printing/report/ReportPdf.h"

#include "printing/report/PrintedPages.h"
#include "printing/report/Report.h"
#include "printing/report/ReportPainter.h"

#include "platform/CheckedFileWrite.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {

QPageLayout pdfPageLayout(const TPreparedPage &page)
{
    const QSizeF inches = page.Size / ReportUnitsPerInch;
    const bool landscape = inches.width() > inches.height();
    const QPageSize size(landscape ? inches.transposed() : inches, QPageSize::Inch, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

QByteArray renderPdf(const TPreparedReport &report, const QList<int> &pages,
                     const QString &title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Pennyloft"));
    writer.setTitle(title);
    if (!pages.isEmpty())
        writer.setPageLayout(pdfPageLayout(report.Pages.at(pages.first())));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const TPreparedPage &page = report.Pages.at(pages[i]);
        if (i > 0) {
            writer.setPageLayout(pdfPageLayout(page));
            writer.newPage();
        }
        PaintPreparedPage(painter, page, QRectF(0, 0, writer.width(), writer.height()));
    }
    painter.end();
    return pdf;
}

} // namespace

void ExportReportPagesToPdf(const TPreparedReport &report, const QList<int> &pages,
                            const QString &fileName, const QString &title)
{
    WriteFileChecked(fileName, {renderPdf(report, pages, title)});
}

void ExportReportToPdf(const TPreparedReport &report, const QString &fileName,
                       const QString &title)
{
    ExportReportPagesToPdf(report, PrintedPages(int(report.Pages.size()), {}), fileName, title);
}
