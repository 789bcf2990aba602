// Measuring what prepared text objects draw.
#include "DrawnText.h"

#include "printing/report/MicrGlyphs.h"

#include <QFontMetricsF>

namespace {

// Fonts are measured large, where advances are not rounded to whole pixels, then scaled to
// their size; the painter draws text unshaped (no kerning), and so is it measured.
constexpr int MeasuredPixels = 200;
constexpr double Tolerance = 0.05; // report units

// Bold and italic come from either the object's font or the run. Hinting and shaping are turned
// off so advances match the unshaped drawing.
QFontMetricsF metricsOf(const TPreparedObject &text, const TTextRun &run)
{
    QFont font(text.Font.Name);
    font.setPixelSize(MeasuredPixels);
    font.setBold(text.Font.Bold || run.Bold);
    font.setItalic(text.Font.Italic || run.Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return QFontMetricsF(font);
}

// Report units per pixel of the measured font.
double scaleOf(const TPreparedObject &text, const TTextRun &run)
{
    // A run size of zero or less falls back to the object's size. For example, 10 pt is 10 * 96 /
    // 72 = 13.33 pixels, and 13.33 / 200 gives 0.0667 units per measured pixel.
    const double points = run.Size > 0 ? run.Size : text.Font.Size;
    return points * 96 / 72 / MeasuredPixels;
}

double runWidth(const TPreparedObject &text, const TTextRun &run)
{
    if (UseMicrStandIn(text.Font.Name))
        return run.Text.size() * MicrPitch(text.Font.Size);
    return metricsOf(text, run).horizontalAdvance(run.Text) * scaleOf(text, run);
}

// Each line's runs.
QList<QList<TTextRun>> linesOf(const TPreparedObject &text)
{
    // The list starts with one empty line, so an object with no runs still has one line of width
    // zero. Each '\n' starts a new line, and every piece keeps its run's style. For example, runs
    // "ab\nc" and "d" give the lines [ab] and [c, d].
    QList<QList<TTextRun>> lines{{}};
    for (const TTextRun &run : text.Runs) {
        const QStringList parts = run.Text.split(u'\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                lines.append(QList<TTextRun>());
            TTextRun piece = run;
            piece.Text = parts[i];
            lines.last().append(piece);
        }
    }
    return lines;
}

double drawnHeight(const TPreparedObject &text)
{
    double height = 0;
    for (const QList<TTextRun> &line : linesOf(text)) {
        // Every line, even an empty one, is at least as tall as the object's own font.
        double tallest = metricsOf(text, TTextRun()).height() * scaleOf(text, TTextRun());
        for (const TTextRun &run : line)
            tallest = std::max(tallest, metricsOf(text, run).height() * scaleOf(text, run));
        height += tallest;
    }
    return height;
}

// The width of a blank in the text's largest size.
double blankWidth(const TPreparedObject &text)
{
    const auto blank = [&text](const TTextRun &run) {
        return metricsOf(text, run).horizontalAdvance(u' ') * scaleOf(text, run);
    };
    // The search starts from the object's own size, so runs smaller than it never lower the
    // result.
    double widest = blank(TTextRun());
    for (const TTextRun &run : text.Runs)
        widest = std::max(widest, blank(run));
    return widest;
}

QString describe(const TPreparedObject &text)
{
    return QStringLiteral("\"%1\" (%2 pt)").arg(text.Text).arg(text.Font.Size);
}

} // namespace

QList<double> DrawnLineWidths(const TPreparedObject &text)
{
    QList<double> widths;
    for (const QList<TTextRun> &line : linesOf(text)) {
        double width = 0;
        for (const TTextRun &run : line)
            width += runWidth(text, run);
        widths.append(width);
    }
    return widths;
}

std::pair<double, double> DrawnSpan(const TPreparedObject &text)
{
    const QList<double> widths = DrawnLineWidths(text);
    // linesOf always yields at least one line, so max_element never returns end here.
    const double width = *std::max_element(widths.begin(), widths.end());
    const QRectF &box = text.TextBox;
    // Left alignment is the default; Right and Center move the widest line within the padded box.
    double left = box.left() + TextPaddingX;
    if (text.HAlign == THAlign::Right)
        left = box.right() - TextPaddingX - width;
    else if (text.HAlign == THAlign::Center)
        left = box.center().x() - width / 2;
    return {left, left + width};
}

QStringList TextFitFaults(const TPreparedPage &page)
{
    QStringList faults;
    QList<const TPreparedObject *> texts;
    for (const TPreparedObject &object : page.Objects) {
        if (object.Kind == TPreparedKind::Text && !object.Text.isEmpty())
            texts.append(&object);
    }
    for (const TPreparedObject *text : std::as_const(texts)) {
        const QList<double> widths = DrawnLineWidths(*text);
        const double room = text->TextBox.width() - 2 * TextPaddingX;
        if (*std::max_element(widths.begin(), widths.end()) > room + Tolerance)
            faults.append(describe(*text) + QStringLiteral(" is wider than its box"));
        // A single line may be as tall as it is in its object's size, whatever its box.
        double plainLine = metricsOf(*text, TTextRun()).height() * scaleOf(*text, TTextRun());
        // The run is copied and its Size cleared so scaleOf uses the object's size, while the
        // run's bold and italic still count.
        for (TTextRun run : text->Runs) {
            run.Size = 0;
            plainLine = std::max(plainLine, metricsOf(*text, run).height() * scaleOf(*text, run));
        }
        const double height = text->Bounds.height() - 2 * TextPaddingY;
        // With several lines the drawn text must fit the padded bounds. A single line may instead
        // reach plainLine, its height in the object's size.
        const double limit = widths.size() > 1 ? height : std::max(height, plainLine);
        if (drawnHeight(*text) > limit + Tolerance)
            faults.append(describe(*text) + QStringLiteral(" is taller than its box"));
    }
    // Lines are drawn from the top of their box down.
    const auto drawnTop = [](const TPreparedObject *text) {
        return text->Bounds.top() + TextPaddingY;
    };
    const auto drawnBottom = [&](const TPreparedObject *text) {
        return drawnTop(text) + drawnHeight(*text);
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            // Only pairs whose drawn heights overlap by more than Tolerance are compared across.
            if (drawnTop(texts[i]) >= drawnBottom(texts[j]) - Tolerance
                || drawnTop(texts[j]) >= drawnBottom(texts[i]) - Tolerance)
                continue;
            const auto [aLeft, aRight] = DrawnSpan(*texts[i]);
            const auto [bLeft, bRight] = DrawnSpan(*texts[j]);
            // For example, if a spans 0 to 50, b spans 52 to 80 and the blank is 3, then 52 <
            // 49.95 fails the overlap test. However, 52 < 52.95 passes the closeness test, so the
            // pair is reported as less than a blank apart.
            const double blank = std::min(blankWidth(*texts[i]), blankWidth(*texts[j]));
            if (aLeft < bRight - Tolerance && bLeft < aRight - Tolerance)
                faults.append(describe(*texts[i]) + QStringLiteral(" is drawn over ")
                              + describe(*texts[j]));
            else if (aLeft < bRight + blank - Tolerance && bLeft < aRight + blank - Tolerance)
                faults.append(describe(*texts[i]) + QStringLiteral(" is drawn less than a blank "
                                                                   "from ")
                              + describe(*texts[j]));
        }
    }
    return faults;
}
