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

// A piece of text in one style; '\n' in it breaks the line.
struct TTextRun
{
    QString Text;
    bool Bold = false;
    bool Italic = false;

    bool operator==(const TTextRun &) const = default;
};

enum class TPreparedKind { Text, Line, Rectangle };

// Every coordinate is in report units from the page's top left corner (margins included),
// before the page's Scale.
struct TPreparedObject
{
    TPreparedKind Kind = TPreparedKind::Text;
    QString Name; // of the object it was made from
    QRectF Bounds;

    // Text
    QString Text;          // the final text without markup
    QList<TTextRun> Runs;  // the same text split by style (bold and italic come from Font too)
    TReportFont Font;
    THAlign HAlign = THAlign::Left;
    bool WordWrap = false;
    double ClipRight = 0; // where the text is cut: Bounds' right edge or, for text aligned to
                          // the band's width, the free room beyond it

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
