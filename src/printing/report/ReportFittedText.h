// One text object fitted to its box while a band is laid out: first in its box, shrinking step
// by step down to its floor; then, as the band allows, run on into room beside it, shortened
// with an ellipsis, shrunk further or refused. The band decides what room each text gets
// (ReportTextFit.cpp).
#pragma once

#include "printing/report/PreparedReport.h"
#include "printing/report/ReportTextMetrics.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <optional>
#include <utility>

class TMemoView;

// Widths and heights this close count as equal.
constexpr double FitSlack = 1e-6;

// Room on the left and right of a text's box.
struct SideRoom
{
    double left = 0;
    double right = 0;
};

class FittedText
{
public:
    FittedText(TPreparedObject &object, const TMemoView &memo);

    const TMemoView &memo() const { return m_memo; }
    const QRectF &bounds() const { return m_object.Bounds; }
    // Its bounds, less what it gave way to figures beside it.
    const QRectF &ownBox() const { return m_own; }
    bool isEmpty() const { return m_runs.isEmpty(); }
    bool fits() const { return m_fits; }

    // Tries the box alone, shrinking down to the floor.
    void fitInBox();

    // How much wider than its box the text is at its size.
    double overflow() const { return m_layout.width - innerWidth(); }

    // Where the drawn text stands, padding included; nothing for empty text.
    std::optional<std::pair<double, double>> extent() const;

    // Widens the box by left and right; true when the text now fits.
    bool runOn(double left, double right);

    bool ranOn() const { return m_box.left() < m_own.left() || m_box.right() > m_own.right(); }

    // Gives up room on either side of its box to figures beside it, and fits itself again in
    // what is left.
    void giveWay(const SideRoom &cut);

    // The width of a blank in the text's largest size.
    double blankWidth() const;

    // Shortens the text at its size to what the box holds, ending it with an ellipsis.
    void shorten();

    // Shrinks the text below its floor until the box holds it.
    void shrinkToBox();

    // Throws PennyloftError with the object's FitFailure.
    [[noreturn]] void fail() const;

    // Writes the fitted text into the prepared object, the filler filling what room is left.
    void finish();

private:
    // A text at one size, broken into lines.
    struct Layout
    {
        QList<TTextLine> lines;
        double width = 0;       // of the widest line
        double height = 0;      // of all lines
        double plainHeight = 0; // of the first line in the object's own size

        // Several lines must fit the box's height. One line may be as tall as it is in the
        // object's own size, which layouts may set larger than the box, but markup that makes
        // it taller still must fit the box.
        bool fits(double maxWidth, double maxHeight) const
        {
            return width <= maxWidth + FitSlack
                   && height <= heightLimit(maxHeight, lines.size()) + FitSlack;
        }

        double heightLimit(double maxHeight, qsizetype lineCount) const
        {
            return lineCount > 1 ? maxHeight : std::max(maxHeight, plainHeight);
        }
    };

    double innerWidth() const { return m_own.width() - 2 * TextPaddingX; }
    double boxWidth() const { return m_box.width() - 2 * TextPaddingX; }
    double innerHeight() const { return bounds().height() - 2 * TextPaddingY; }
    TReportFont fontAt(double size) const;
    Layout layOut(double size, double wrapWidth) const;
    void setSize(double size, double width);
    std::optional<double> largestFitting(double from, double to, double width) const;
    void splitFiller(const QList<TTextRun> &runs);
    TTextLine withFiller(const TTextLine &line) const;

    TPreparedObject &m_object;
    const TMemoView &m_memo;
    QList<TTextRun> m_runs; // without the filler
    QString m_filler;
    double m_baseSize = 0;
    double m_floor = 0;
    double m_size = 0;
    bool m_fits = false;
    Layout m_layout;
    QRectF m_own;
    QRectF m_box;
};
