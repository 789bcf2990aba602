// Prepared pages written as a PDF file: the preview's Export PDF and printing to a file.
#pragma once

#include "printing/report/PreparedReport.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The pages at the given indexes (PrintedPages.h), in that order and each at its own size, as
// a PDF document; title names the document in the file.
QByteArray RenderReportPdf(const TPreparedReport &report, const QList<int> &pages,
                           const QString &title);

// Writes the pages at the given indexes (PrintedPages.h), in that order and each at its own
// size, to fileName; title names the document in the file. The old file stays as it was unless
// the whole new one was written. Throws PennyloftError naming the file when it cannot be.
void ExportReportPagesToPdf(const TPreparedReport &report, const QList<int> &pages,
                            const QString &fileName, const QString &title);

// Every page once, in order.
void ExportReportToPdf(const TPreparedReport &report, const QString &fileName,
                       const QString &title = QString());

// The file name offered for the PDF of a document named documentName, by Export PDF and, on
// X11, by the print dialog's Print to File: the name up to its last extension, then ".pdf"
// ("Transactions List - home.pnl" gives "Transactions List - home.pdf").
QString PdfFileNameFor(const QString &documentName);
