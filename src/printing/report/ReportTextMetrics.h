// Fonts and measures of report text, shared by the layout that fits text to its box and the
// painter that draws it. Text is measured and drawn in fonts of one large pixel size, then
// scaled to the size it prints in: at that size glyph advances are the font's own, not rounded
// to the pixels of a screen, so the widths measured while preparing a report are the widths
// drawn on screen, printer and PDF.
#pragma once

#include "printing/report/PreparedReport.h"

#include <QFont>

using TTextLine = QList<TTextRun>;

// The runs split into lines at '\n'; text without runs is one empty line.
QList<TTextLine> TextLines(const QList<TTextRun> &runs);

// The size a run prints in, in points.
double RunSize(const TReportFont &font, const TTextRun &run);

// The font a run is measured and drawn in, and the scale (report units per pixel of that font)
// that brings it to its printed size.
QFont LayoutFont(const TReportFont &font, const TTextRun &run);
double LayoutScale(const TReportFont &font, const TTextRun &run);

// Widths and heights in report units.
double RunWidth(const TReportFont &font, const TTextRun &run);
double LineWidth(const TReportFont &font, const TTextLine &line);

// Where a line of this width starts in a text box.
double AlignedLeft(const QRectF &box, THAlign align, double width);

struct TLineMetrics
{
    double Ascent = 0;
    double Height = 0;
};
// The tallest of the line's runs, and never less than the object's font (an empty line too).
TLineMetrics LineMetrics(const TReportFont &font, const TTextLine &line);
