// Fitting text to its box while a band is laid out: shrinking, running on into free room,
// shortening with an ellipsis or failing, as each text object's Fit says (TTextFit).
#pragma once

#include "printing/report/PreparedReport.h"

class TReportObject;

// Fits the text objects among objects (placed from the band's top left corner, each beside the
// source it was made from) to their boxes: sets the drawn Text and Runs, the Font size and the
// TextBox of each. Text runs on no further right than the band's width; WholeOrFail text no
// further than objectsRight, where the page's objects end, so that whether it fails does not
// depend on the paper. Throws PennyloftError with the object's FitFailure for WholeOrFail text
// that cannot print whole in its box and the free room on the side it grows to.
void FitBandText(QList<TPreparedObject> &objects, const QList<const TReportObject *> &sources,
                 double bandWidth, double objectsRight);
