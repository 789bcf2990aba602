// Paints prepared pages with a QPainter: screen, printer, image or PDF (ReportPdf.h).
#pragma once

#include "printing/report/PreparedReport.h"

class QPainter;

// Paints one page scaled into target (in the painter's coordinates); the aspect is kept.
void PaintPreparedPage(QPainter &painter, const TPreparedPage &page, const QRectF &target);

