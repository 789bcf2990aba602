// Paints prepared pages with a QPainter (screen, printer, image or PDF) and writes them as PDF.
#pragma once

#include "printing/report/PreparedReport.h"

class QPainter;

// Paints one page scaled into target (in the painter's coordinates); the aspect is kept.
void PaintPreparedPage(QPainter &painter, const TPreparedPage &page, const QRectF &target);

// Writes every page to a PDF file, each page at its own size. Throws PennyloftError when the
// file cannot be written.
void ExportReportToPdf(const TPreparedReport &report, const QString &fileName);
