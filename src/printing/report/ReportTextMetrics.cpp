// Measuring report text.
#include "printing/report/ReportTextMetrics.h"

#include "printing/report/MicrGlyphs.h"
#include "printing/report/Report.h"

#include <QFontMetricsF>
#include <QHash>

namespace {

// Points to report units.
constexpr double UnitsPerPoint = ReportUnitsPerInch / 72.0;
// Large enough for unrounded advances, small enough for the font engine to keep its glyphs.
constexpr int LayoutPixelSize = 256;

} // namespace

QList<TTextLine> TextLines(const QList<TTextRun> &runs)
{
    QList<TTextLine> lines{TTextLine()};
    for (const TTextRun &run : runs) {
        const QStringList parts = run.Text.split(u'\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                lines.append(TTextLine());
            if (!parts[i].isEmpty()) {
                TTextRun piece = run;
                piece.Text = parts[i];
                lines.last().append(piece);
            }
        }
    }
    return lines;
}

double RunSize(const TReportFont &font, const TTextRun &run)
{
    return run.Size > 0 ? run.Size : font.Size;
}

QFont LayoutFont(const TReportFont &font, const TTextRun &run)
{
    QFont qfont(font.Name);
    qfont.setPixelSize(LayoutPixelSize);
    qfont.setBold(font.Bold || run.Bold);
    qfont.setItalic(font.Italic || run.Italic);
    qfont.setUnderline(run.Underline);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    // A line is as wide as its glyphs' advances: no kerning pair may make it wider once drawn.
    qfont.setStyleStrategy(QFont::PreferNoShaping);
    return qfont;
}

double LayoutScale(const TReportFont &font, const TTextRun &run)
{
    return RunSize(font, run) * UnitsPerPoint / LayoutPixelSize;
}

// Metrics of the fonts in use, kept: a report measures the same few fonts thousands of times.
const QFontMetricsF &metricsOf(const TReportFont &font, const TTextRun &run)
{
    static QHash<QString, QFontMetricsF> cache;
    // Layout fonts differ only in family and style.
    const int style = (font.Bold || run.Bold) | (font.Italic || run.Italic) << 1
                      | run.Underline << 2;
    const QString key = font.Name + QChar(u'0' + style);
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, QFontMetricsF(LayoutFont(font, run)));
    return *found;
}

double RunWidth(const TReportFont &font, const TTextRun &run)
{
    if (UseMicrStandIn(font.Name))
        return run.Text.size() * MicrPitch(RunSize(font, run));
    return metricsOf(font, run).horizontalAdvance(run.Text) * LayoutScale(font, run);
}

double LineWidth(const TReportFont &font, const TTextLine &line)
{
    double width = 0;
    for (const TTextRun &run : line)
        width += RunWidth(font, run);
    return width;
}

double AlignedLeft(const QRectF &box, THAlign align, double width)
{
    switch (align) {
    case THAlign::Left: return box.left() + TextPaddingX;
    case THAlign::Right: return box.right() - TextPaddingX - width;
    case THAlign::Center: return box.center().x() - width / 2;
    }
    return box.left();
}

TLineMetrics LineMetrics(const TReportFont &font, const TTextLine &line)
{
    TLineMetrics metrics;
    const auto widen = [&metrics, &font](const TTextRun &run) {
        const QFontMetricsF &measure = metricsOf(font, run);
        const double scale = LayoutScale(font, run);
        metrics.Ascent = std::max(metrics.Ascent, measure.ascent() * scale);
        metrics.Height = std::max(metrics.Height, measure.height() * scale);
    };
    widen(TTextRun());
    for (const TTextRun &run : line)
        widen(run);
    return metrics;
}
