// The one painting routine of prepared pages.
#include "printing/report/ReportPainter.h"

#include "printing/report/MicrGlyphs.h"
#include "printing/report/Report.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

// Space between a text object's bounds and its text, in report units.
constexpr double GapX = 2;
constexpr double GapY = 1;

struct Piece
{
    QString text;
    QFont font;
};

using Line = QList<Piece>;

// A font sized so that, on this painter's device, it measures its point size in report units.
QFont deviceFont(const QPainter &painter, const TReportFont &font, bool bold, bool italic)
{
    QFont qfont(font.Name);
    qfont.setPointSizeF(font.Size * ReportUnitsPerInch / painter.device()->logicalDpiY());
    qfont.setBold(font.Bold || bold);
    qfont.setItalic(font.Italic || italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

double lineWidth(const QPainter &painter, const Line &line)
{
    double width = 0;
    for (const Piece &piece : line)
        width += QFontMetricsF(piece.font, painter.device()).horizontalAdvance(piece.text);
    return width;
}

// Appends text to the line, breaking at blanks when the line would pass maxWidth.
void appendWrapped(const QPainter &painter, QList<Line> &lines, const Piece &piece,
                   double maxWidth)
{
    const QFontMetricsF metrics(piece.font, painter.device());
    const QStringList words = piece.text.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = i + 1 < words.size() ? words[i] + u' ' : words[i];
        const double used = lineWidth(painter, lines.last());
        if (used > 0 && used + metrics.horizontalAdvance(word.trimmed()) > maxWidth)
            lines.append(Line());
        lines.last().append({word, piece.font});
    }
}

QList<Line> layOutText(const QPainter &painter, const TPreparedObject &object)
{
    QList<Line> lines{Line()};
    const double maxWidth = object.Bounds.width() - 2 * GapX;
    for (const TTextRun &run : object.Runs) {
        const QFont font = deviceFont(painter, object.Font, run.Bold, run.Italic);
        const QStringList parts = run.Text.split(u'\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                lines.append(Line());
            if (object.WordWrap)
                appendWrapped(painter, lines, {parts[i], font}, maxWidth);
            else if (!parts[i].isEmpty())
                lines.last().append({parts[i], font});
        }
    }
    return lines;
}

double alignedLeft(const QRectF &bounds, THAlign align, double width)
{
    switch (align) {
    case THAlign::Left: return bounds.left() + GapX;
    case THAlign::Right: return bounds.right() - GapX - width;
    case THAlign::Center: return bounds.center().x() - width / 2;
    }
    return bounds.left();
}

void paintMicr(QPainter &painter, const TPreparedObject &object)
{
    const QString text = object.Text.section(u'\n', 0, 0);
    const double width = text.size() * MicrPitch(object.Font.Size);
    const double glyphHeight = MicrGlyph(u'0', object.Font.Size).boundingRect().height();
    const QPointF base(alignedLeft(object.Bounds, object.HAlign, width),
                       object.Bounds.top() + GapY + glyphHeight);
    DrawMicrText(painter, base, text, object.Font.Size, object.Font.Color);
}

void paintText(QPainter &painter, const TPreparedObject &object)
{
    if (object.Color.alpha() > 0)
        painter.fillRect(object.Bounds, object.Color);
    painter.save();
    // Cut at the sides only, so a column never runs into the next while a large font that
    // passes its box's height still shows whole.
    constexpr double Unbounded = 1e5;
    painter.setClipRect(QRectF(object.Bounds.left(), -Unbounded,
                               std::max(object.ClipRight, object.Bounds.right())
                                   - object.Bounds.left(),
                               2 * Unbounded),
                        Qt::IntersectClip);
    if (UseMicrStandIn(object.Font.Name)) {
        paintMicr(painter, object);
    } else {
        painter.setPen(object.Font.Color);
        double y = object.Bounds.top() + GapY;
        const QFontMetricsF plain(deviceFont(painter, object.Font, false, false),
                                  painter.device());
        for (const Line &line : layOutText(painter, object)) {
            double ascent = plain.ascent();
            double height = plain.height();
            for (const Piece &piece : line) {
                const QFontMetricsF metrics(piece.font, painter.device());
                ascent = std::max(ascent, metrics.ascent());
                height = std::max(height, metrics.height());
            }
            double x = alignedLeft(object.Bounds, object.HAlign, lineWidth(painter, line));
            for (const Piece &piece : line) {
                painter.setFont(piece.font);
                painter.drawText(QPointF(x, y + ascent), piece.text);
                x += QFontMetricsF(piece.font, painter.device()).horizontalAdvance(piece.text);
            }
            y += height;
        }
    }
    painter.restore();
}

void paintFrame(QPainter &painter, const QRectF &bounds, const TReportFrame &frame)
{
    if (frame.Width <= 0)
        return;
    painter.setPen(QPen(frame.Color, frame.Width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds);
}

} // namespace

void PaintPreparedPage(QPainter &painter, const TPreparedPage &page, const QRectF &target)
{
    if (page.Size.isEmpty())
        return;
    painter.save();
    const double scale = std::min(target.width() / page.Size.width(),
                                  target.height() / page.Size.height());
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.translate(page.ScaleOrigin);
    painter.scale(page.Scale, page.Scale);
    painter.translate(-page.ScaleOrigin);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TPreparedObject &object : page.Objects) {
        switch (object.Kind) {
        case TPreparedKind::Rectangle:
            if (object.Color.alpha() > 0)
                painter.fillRect(object.Bounds, object.Color);
            paintFrame(painter, object.Bounds, object.Frame);
            break;
        case TPreparedKind::Line:
            painter.setPen(QPen(object.Color, object.LineWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(object.Line);
            break;
        case TPreparedKind::Text:
            paintText(painter, object);
            paintFrame(painter, object.Bounds, object.Frame);
            break;
        }
    }
    painter.restore();
}
