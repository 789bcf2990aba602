// The prepared pages of a report: every band laid out and every object placed on its page with
// its final text, ready to paint (ReportPainter.h) or to inspect in a test.
#pragma once

#include "printing/report/ReportBand.h"
#include "printing/report/ReportObjects.h"

#include <QLineF>
#include <QPointF>
#include <QList>
#include <QRectF>
#include <QSizeF>

// A piece of text in one style; '\n' in it breaks the line. Bold, italic and underline add to
// the object's font; Size and Color replace its size and colour when they are set.
struct TTextRun
{
    QString Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    double Size = 0; // points; 0: the object's size
    QColor Color;    // invalid: the object's colour

    bool operator==(const TTextRun &) const = default;
};

// Text stands this far inside its box: on the left and right, and from the top.
constexpr double TextPaddingX = 2;
constexpr double TextPaddingY = 1;

enum class TPreparedKind { Text, Line, Rectangle };

// Every coordinate is in report units from the page's top left corner (margins included),
// before the page's Scale.
struct TPreparedObject
{
    TPreparedKind Kind = TPreparedKind::Text;
    QString Name; // of the object it was made from
    QRectF Bounds;

    // Text, as drawn: it fits TextBox (ReportTextFit.h), so nothing of it is ever cut.
    QString Text;          // without markup; lines end at '\n'; "…" ends text shortened to fit
    QList<TTextRun> Runs;  // the same text split by style
    TReportFont Font;      // its Size is the one drawn, after any shrinking to fit
    THAlign HAlign = THAlign::Left;
    QRectF TextBox;        // where the lines are aligned: Bounds, widened only where the text
                           // runs on into free room beside it

    // Line
    QLineF Line;
    double LineWidth = 0;

    // Text background, line colour or rectangle fill
    QColor Color = Qt::transparent;
    TReportFrame Frame;
};

struct TPreparedBand
{
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    QRectF Bounds;
};

struct TPreparedPage
{
    QSizeF Size; // report units
    // Below 1 when the page's objects were too wide for it: they print that much smaller,
    // from the top left corner of the margins (ScaleOrigin) on.
    double Scale = 1;
    QPointF ScaleOrigin;
    QList<TPreparedBand> Bands;
    QList<TPreparedObject> Objects; // in painting order
};

struct TPreparedReport
{
    QList<TPreparedPage> Pages;
};
