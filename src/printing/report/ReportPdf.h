// Prepared pages written as a PDF file: the preview's Export PDF and printing to a file.
#pragma once

#include "printing/report/PreparedReport.h"

#include <QList>
#include <QString>

// Writes the pages at the given indexes (PrintedPages.h), in that order and each at its own
// size, to fileName; title names the document in the file. The old file stays as it was unless
// the whole new one was written. Throws PennyloftError naming the file when it cannot be.
void ExportReportPagesToPdf(const TPreparedReport &report, const QList<int> &pages,
                            const QString &fileName, const QString &title);

// Every page once, in order.
void ExportReportToPdf(const TPreparedReport &report, const QString &fileName,
                       const QString &title = QString());
