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
#include <QRegularExpression>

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

} // namespace

QByteArray RenderReportPdf(const TPreparedReport &report, const QList<int> &pages,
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

void ExportReportPagesToPdf(const TPreparedReport &report, const QList<int> &pages,
                            const QString &fileName, const QString &title)
{
    WriteFileChecked(fileName, {RenderReportPdf(report, pages, title)});
}

void ExportReportToPdf(const TPreparedReport &report, const QString &fileName,
                       const QString &title)
{
    ExportReportPagesToPdf(report, PrintedPages(int(report.Pages.size()), {}), fileName, title);
}

QString PdfFileNameFor(const QString &documentName)
{
    if (documentName.isEmpty())
        return QStringLiteral("print.pdf");
    // The rule of Qt's print dialog, so both offer one name: up to the last dot that has a
    // character other than a blank after it.
    static const QRegularExpression extension(QStringLiteral("(.*)\\.\\S+"));
    const QRegularExpressionMatch match = extension.match(documentName);
    return (match.hasMatch() ? match.captured(1) : documentName) + QStringLiteral(".pdf");
}
