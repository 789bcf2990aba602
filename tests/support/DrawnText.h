// Checks on prepared pages, measured with QFontMetricsF: the text each object draws fits the
// box it is drawn in, and every text beside another keeps at least a blank's width from it.
#pragma once

#include "printing/report/PreparedReport.h"

#include <QStringList>

// The width of each line a text object draws, in report units.
QList<double> DrawnLineWidths(const TPreparedObject &text);

// Where the widest line of a text object is drawn, from its left end to its right end.
std::pair<double, double> DrawnSpan(const TPreparedObject &text);

// One line for every text object on the page that draws wider than its text box, taller (with
// several lines, or one line taller than in its object's size), or over another text beside it
// or closer to it than a blank of the smaller of the two; empty when there is none.
QStringList TextFitFaults(const TPreparedPage &page);

// Fails the running test, naming them, when the page has such faults.
#define VERIFY_TEXT_FITS(page)                                                                  \
    do {                                                                                        \
        const QStringList faults = TextFitFaults(page);                                         \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));              \
    } while (false)
