// The one painting routine of prepared pages.
#include "printing/report/ReportPainter.h"

#include "printing/report/MicrGlyphs.h"
#include "printing/report/Report.h"
#include "printing/report/ReportTextMetrics.h"

#include <QPainter>

namespace {

// Only the first line of Text is drawn and the runs are ignored. Its width is the character count
// times the fixed pitch, which drives alignment, and the baseline sits one '0' glyph height below
// the padded top.
void paintMicr(QPainter &painter, const TPreparedObject &object)
{
    const QString text = object.Text.section(u'\n', 0, 0);
    const double width = text.size() * MicrPitch(object.Font.Size);
    const double glyphHeight = MicrGlyph(u'0', object.Font.Size).boundingRect().height();
    const QPointF base(AlignedLeft(object.TextBox, object.HAlign, width),
                       object.TextBox.top() + TextPaddingY + glyphHeight);
    DrawMicrText(painter, base, text, object.Font.Size, object.Font.Color);
}

// Draws a run in its layout font, scaled to the size it prints in.
void paintRun(QPainter &painter, const QPointF &baseLeft, const TReportFont &font,
              const TTextRun &run)
{
    // Saving and restoring keeps one run's translation, scale, font and pen from carrying over to
    // the next run.
    painter.save();
    painter.translate(baseLeft);
    const double scale = LayoutScale(font, run);
    painter.scale(scale, scale);
    painter.setFont(LayoutFont(font, run));
    // A run without a valid colour of its own uses the object's font colour.
    painter.setPen(run.Color.isValid() ? run.Color : font.Color);
    painter.drawText(QPointF(0, 0), run.Text);
    painter.restore();
}

// The text was fitted to its TextBox when the report was prepared: it is drawn as it is, whole.
void paintText(QPainter &painter, const TPreparedObject &object)
{
    // The background is filled before the text so that the text stays visible; the default
    // transparent colour has alpha 0 and skips the fill.
    if (object.Color.alpha() > 0)
        painter.fillRect(object.Bounds, object.Color);
    if (UseMicrStandIn(object.Font.Name)) {
        paintMicr(painter, object);
        return;
    }
    // Lines stack down from the padded top, each baseline one ascent below the line's top; runs
    // sit side by side, and the whole line's width decides its alignment.
    double y = object.TextBox.top() + TextPaddingY;
    for (const TTextLine &line : TextLines(object.Runs)) {
        const TLineMetrics metrics = LineMetrics(object.Font, line);
        double x = AlignedLeft(object.TextBox, object.HAlign, LineWidth(object.Font, line));
        for (const TTextRun &run : line) {
            paintRun(painter, QPointF(x, y + metrics.Ascent), object.Font, run);
            x += RunWidth(object.Font, run);
        }
        y += metrics.Height;
    }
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
    // An empty page size returns early, before the divisions by its width and height below.
    if (page.Size.isEmpty())
        return;
    painter.save();
    // The smaller ratio keeps the aspect: a page of 800 by 1000 drawn into 400 by 400 gets
    // min(0.5, 0.4) = 0.4.
    const double scale = std::min(target.width() / page.Size.width(),
                                  target.height() / page.Size.height());
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    // Page.Scale shrinks around ScaleOrigin, which stays in place; the layout puts that origin at
    // the top-left margins, so a shrunk page keeps those margins.
    painter.translate(page.ScaleOrigin);
    painter.scale(page.Scale, page.Scale);
    painter.translate(-page.ScaleOrigin);
    painter.setRenderHint(QPainter::Antialiasing);
    // Objects are painted in list order, so a later object covers an earlier one.
    for (const TPreparedObject &object : page.Objects) {
        switch (object.Kind) {
        case TPreparedKind::Rectangle:
            if (object.Color.alpha() > 0)
                painter.fillRect(object.Bounds, object.Color);
            paintFrame(painter, object.Bounds, object.Frame);
            break;
        case TPreparedKind::Line:
            // A flat cap ends the line exactly at its end points instead of extending it by half
            // the pen width.
            painter.setPen(QPen(object.Color, object.LineWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(object.Line);
            break;
        case TPreparedKind::Text:
            paintText(painter, object);
            // The frame is drawn after the text, so it lies on top of it.
            paintFrame(painter, object.Bounds, object.Frame);
            break;
        }
    }
    painter.restore();
}
