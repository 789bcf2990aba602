// Fitting one text object to its box: its layout at each size tried, the search for the largest
// size that fits, the ellipsis and the filler.
#include "printing/report/ReportFittedText.h"

#include "printing/report/ReportObjects.h"

#include "platform/PennyloftError.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes are tried this many points apart.
constexpr double SizeStep = 0.1;
// Whole text shrinks no smaller than this, even as a last resort.
constexpr double SmallestSize = 1;

// One character, so a shortened line gains just one character of text.
const QString Ellipsis = QStringLiteral("\u2026");

// Appends a run, joining it to the last one when their styles agree.
void appendRun(TTextLine &line, const TTextRun &run)
{
    // Empty runs are dropped, so a line never holds a run without text.
    if (run.Text.isEmpty())
        return;
    if (!line.isEmpty()) {
        // The last run is copied and given the new run's text, so that == compares only the
        // styles.
        TTextRun last = line.last();
        last.Text = run.Text;
        if (last == run) {
            line.last().Text += run.Text;
            return;
        }
    }
    line.append(run);
}

// The first count characters of a line, never splitting a surrogate pair.
TTextLine leftOf(const TTextLine &line, qsizetype count)
{
    TTextLine out;
    for (const TTextRun &run : line) {
        if (count <= 0)
            break;
        TTextRun piece = run;
        qsizetype take = std::min(count, run.Text.size());
        // When the cut would end on a high surrogate, that surrogate is left out together with its
        // partner.
        if (take < run.Text.size() && take > 0 && run.Text.at(take - 1).isHighSurrogate())
            --take;
        piece.Text = run.Text.left(take);
        appendRun(out, piece);
        // The whole run's length is subtracted, so a run that was cut leaves count at 0 or below
        // and the loop stops.
        count -= run.Text.size();
    }
    return out;
}

qsizetype lengthOf(const TTextLine &line)
{
    qsizetype length = 0;
    for (const TTextRun &run : line)
        length += run.Text.size();
    return length;
}

TTextLine withoutTrailingBlanks(TTextLine line)
{
    // Blanks are stripped across run boundaries: a run that becomes empty is removed and the run
    // before it is stripped in turn.
    while (!line.isEmpty()) {
        QString &text = line.last().Text;
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (!text.isEmpty())
            break;
        line.removeLast();
    }
    return line;
}

// The longest start of a line that fits width with suffix after it (in the style where the
// start ends). Empty when not even the suffix fits.
TTextLine longestStart(const TReportFont &font, const TTextLine &line, const QString &suffix,
                       double width)
{
    const auto candidate = [&](qsizetype count) {
        TTextLine start = withoutTrailingBlanks(leftOf(line, count));
        // The suffix takes the style of the last kept run; when nothing is kept, it takes the
        // style of the line's first run.
        TTextRun mark = start.isEmpty() ? (line.isEmpty() ? TTextRun() : line.first())
                                        : start.last();
        mark.Text = suffix;
        appendRun(start, mark);
        return start;
    };
    // This is a binary search over character counts: low fits, or nothing fits, and high does not
    // fit. For a 10-character line that is too wide, 5 is tried next, then 2 or 7, and so on.
    qsizetype low = 0; // fits, or nothing does
    qsizetype high = lengthOf(line);
    if (LineWidth(font, candidate(high)) <= width + FitSlack)
        return candidate(high);
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        if (LineWidth(font, candidate(middle)) <= width + FitSlack)
            low = middle;
        else
            high = middle;
    }
    const TTextLine best = candidate(low);
    // low may still be 0 and fail to fit, which happens when even the ellipsis alone is wider than
    // width.
    return LineWidth(font, best) <= width + FitSlack ? best : TTextLine();
}

// Breaks a line at blanks so each part fits width; a word longer than width stands alone.
QList<TTextLine> wrapLine(const TReportFont &font, const TTextLine &line, double width)
{
    QList<TTextLine> lines{TTextLine()};
    bool afterBlank = false;
    for (const TTextRun &run : line) {
        for (qsizetype start = 0; start < run.Text.size();) {
            // Each piece keeps its trailing blank, so the text splits into words with the blank
            // after each one attached.
            const qsizetype blank = run.Text.indexOf(u' ', start);
            const qsizetype end = blank < 0 ? run.Text.size() : blank + 1;
            TTextRun piece = run;
            piece.Text = run.Text.mid(start, end - start);
            TTextLine longer = lines.last();
            appendRun(longer, piece);
            // Width is measured without trailing blanks, so a blank at the end of a line never
            // forces a break.
            const bool tooWide = LineWidth(font, withoutTrailingBlanks(longer)) > width + FitSlack;
            // A break is made only before a piece that follows a blank, so a word split across
            // style runs stays whole. It is also made only when the current line holds something,
            // so an overlong word sits alone and overflows.
            if (afterBlank && tooWide && !lines.last().isEmpty())
                lines.append(TTextLine{piece});
            else
                lines.last() = longer;
            afterBlank = blank >= 0;
            start = end;
        }
    }
    for (TTextLine &wrapped : lines)
        wrapped = withoutTrailingBlanks(wrapped);
    return lines;
}

QList<TTextRun> joinLines(const QList<TTextLine> &lines)
{
    TTextLine runs;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TTextLine line = lines[i];
        if (i > 0) {
            // The line break takes the style of the line it starts, so that appendRun can join it
            // to that line's first run; an empty line gets the default style.
            TTextRun lineBreak = line.isEmpty() ? TTextRun() : line.first();
            lineBreak.Text = QStringLiteral("\n");
            appendRun(runs, lineBreak);
        }
        for (const TTextRun &run : std::as_const(line))
            appendRun(runs, run);
    }
    return runs;
}

} // namespace

FittedText::FittedText(TPreparedObject &object, const TMemoView &memo)
    : m_object(object), m_memo(memo)
{
    m_baseSize = object.Font.Size;
    // With a base of 10 points, MinFontSize 8 gives a floor of 8 and MinFontSize 12 gives 10; 0 or
    // below means no shrinking at all.
    m_floor = memo.MinFontSize > 0 ? std::min(memo.MinFontSize, m_baseSize) : m_baseSize;
    splitFiller(object.Runs);
    m_own = object.Bounds;
    m_box = object.Bounds;
}

void FittedText::fitInBox()
{
    // When no size down to the floor fits, the text is still laid out at the floor and m_fits
    // stays false, which leaves the band to run it on, shorten it, shrink it or refuse it.
    const std::optional<double> size = largestFitting(m_baseSize, m_floor, innerWidth());
    m_fits = size.has_value();
    setSize(size.value_or(m_floor), innerWidth());
}

std::optional<std::pair<double, double>> FittedText::extent() const
{
    if (isEmpty())
        return std::nullopt;
    if (!m_fits) // not fitted yet: its whole box is taken
        return std::pair(m_own.left(), m_own.right());
    // The left edge is where the aligned lines start inside the box; padding is added on both
    // sides.
    const double left = AlignedLeft(m_box, m_object.HAlign, m_layout.width) - TextPaddingX;
    return std::pair(left, left + m_layout.width + 2 * TextPaddingX);
}

bool FittedText::runOn(double left, double right)
{
    // The box is computed from m_own and not from the previous box, so repeated calls never add
    // up. The layout is not redone: its lines keep the wrap width they were made with and are only
    // checked against the wider box.
    m_box = m_own.adjusted(-left, 0, right, 0);
    m_fits = m_layout.fits(boxWidth(), innerHeight());
    return m_fits;
}

void FittedText::giveWay(const SideRoom &cut)
{
    // Negative cuts count as 0, and the right edge never falls below the left. For an own box from
    // 0 to 100, cuts of 30 and 80 give 30 to 30, a width of 0.
    const double left = m_own.left() + std::max(cut.left, 0.0);
    const double right = std::max(left, m_own.right() - std::max(cut.right, 0.0));
    m_own.setLeft(left);
    m_own.setRight(right);
    // Any run-on is dropped, and the text is fitted again from its base size.
    m_box = m_own;
    fitInBox();
}

double FittedText::blankWidth() const
{
    TTextRun blank;
    blank.Text = QStringLiteral(" ");
    const TReportFont font = fontAt(m_baseSize);
    double widest = RunWidth(font, blank);
    // Sizes in m_runs are unscaled, so each one is the run's size at the base size; a size of 0
    // falls back to the font's size.
    for (const TTextRun &run : m_runs) {
        blank.Size = run.Size;
        widest = std::max(widest, RunWidth(font, blank));
    }
    return widest;
}

void FittedText::shorten()
{
    const TReportFont font = fontAt(m_size);
    QList<TTextLine> lines;
    double height = 0;
    for (const TTextLine &line : std::as_const(m_layout.lines)) {
        height += LineMetrics(font, line).Height;
        // The limit counts the lines kept plus this one. The line that overflows is dropped and
        // the line before it is ended with the ellipsis; when even the first line overflows,
        // nothing is kept.
        if (height > m_layout.heightLimit(innerHeight(), lines.size() + 1) + FitSlack) {
            if (!lines.isEmpty())
                lines.last() = longestStart(font, lines.last(), Ellipsis, boxWidth());
            break;
        }
        // A line wider than the box is cut at the longest start that still fits with the ellipsis.
        lines.append(LineWidth(font, line) <= boxWidth() + FitSlack
                         ? line
                         : longestStart(font, line, Ellipsis, boxWidth()));
    }
    m_layout.lines = lines;
    m_layout.width = 0;
    for (const TTextLine &line : std::as_const(lines))
        m_layout.width = std::max(m_layout.width, LineWidth(font, line));
    m_fits = true;
}

void FittedText::shrinkToBox()
{
    // The search runs from the floor down to 1 point in the current box; if even 1 point fails,
    // the text is laid out at 1 point anyway.
    setSize(largestFitting(m_floor, SmallestSize, boxWidth()).value_or(SmallestSize),
            boxWidth());
}

void FittedText::fail() const
{
    QString text;
    for (const TTextRun &run : m_runs)
        text += run.Text;
    // The failure message receives the text without its filler.
    if (!m_memo.FitFailure)
        throw PennyloftError(QStringLiteral("\"%1\" does not fit its place.").arg(text));
    throw PennyloftError(m_memo.FitFailure(text));
}

void FittedText::finish()
{
    if (!isEmpty()) {
        QList<TTextLine> lines = m_layout.lines;
        // Only the last line gets the filler.
        if (!m_filler.isEmpty() && !lines.isEmpty())
            lines.last() = withFiller(lines.last());
        m_object.Runs = joinLines(lines); // their sizes are scaled to m_size already
        m_object.Font.Size = m_size;
    }
    // Text is rebuilt from Runs even when the text is empty, so the two always agree.
    m_object.Text.clear();
    for (const TTextRun &run : std::as_const(m_object.Runs))
        m_object.Text += run.Text;
    m_object.TextBox = m_box;
}

TReportFont FittedText::fontAt(double size) const
{
    TReportFont font = m_object.Font;
    font.Size = size;
    return font;
}

FittedText::Layout FittedText::layOut(double size, double wrapWidth) const
{
    const TReportFont font = fontAt(size);
    QList<TTextRun> runs = m_runs;
    // Every run's own size scales by the same ratio as the font: with a base of 10, a run of 14
    // becomes 11.2 at size 8. A size of 0 stays 0, which means the object's size.
    for (TTextRun &run : runs)
        run.Size *= size / m_baseSize;
    Layout layout;
    for (const TTextLine &line : TextLines(runs)) {
        if (m_memo.WordWrap)
            layout.lines.append(wrapLine(font, line, wrapWidth));
        else
            layout.lines.append(line);
    }
    for (const TTextLine &line : std::as_const(layout.lines)) {
        layout.width = std::max(layout.width, LineWidth(font, line));
        layout.height += LineMetrics(font, line).Height;
    }
    TTextLine plain = layout.lines.first();
    // Setting each run's size to 0 measures the first line in the object's size, ignoring the
    // sizes set by markup.
    for (TTextRun &run : plain)
        run.Size = 0;
    layout.plainHeight = LineMetrics(font, plain).Height;
    return layout;
}

void FittedText::setSize(double size, double width)
{
    m_size = size;
    m_layout = layOut(size, width);
}

// The largest size from `from` down to `to` at which the text fits width and the box's
// height; nothing when it does not fit even at `to`.
std::optional<double> FittedText::largestFitting(double from, double to, double width) const
{
    const auto fitsAt = [&](double size) {
        // Every trial size gets a full layout, including wrapping at width.
        return layOut(size, width).fits(width, innerHeight());
    };
    if (fitsAt(from))
        return from;
    // When to is not below from, there is nothing left to search.
    if (to >= from || !fitsAt(to))
        return std::nullopt;
    // The size is clamped to to, so the last step may be smaller than SizeStep. With from 10 and
    // to 8.95, high is ceil(10.5) = 11, and sizeAt(11) = max(8.95, 8.9) = 8.95.
    const auto sizeAt = [&](int step) { return std::max(to, from - step * SizeStep); };
    int low = 0;                                       // does not fit
    // high fits because sizeAt(high) equals to, which was checked above; low, which stands for
    // from, was found not to fit.
    int high = int(std::ceil((from - to) / SizeStep)); // fits
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (fitsAt(sizeAt(middle)))
            high = middle;
        else
            low = middle;
    }
    return sizeAt(high);
}

// A filler of FillChars and blanks that ends the text is kept apart: it never has to fit.
void FittedText::splitFiller(const QList<TTextRun> &runs)
{
    m_runs = runs;
    if (m_memo.FillChars.isEmpty())
        return;
    while (!m_runs.isEmpty()) {
        QString &text = m_runs.last().Text;
        qsizetype keep = text.size();
        while (keep > 0
               && (text.at(keep - 1) == u' ' || m_memo.FillChars.contains(text.at(keep - 1))))
            --keep;
        // Characters are collected from the end backwards, so each run's tail is put before the
        // filler gathered so far. The filler keeps no style of its own.
        m_filler.prepend(text.sliced(keep));
        text.truncate(keep);
        if (!text.isEmpty())
            break;
        m_runs.removeLast();
    }
}

TTextLine FittedText::withFiller(const TTextLine &line) const
{
    const TReportFont font = fontAt(m_size);
    // The filler takes the style of the line's last run.
    TTextRun filler = line.isEmpty() ? TTextRun() : line.last();
    filler.Text = m_filler;
    TTextLine full = line;
    appendRun(full, filler);
    const auto fitsWith = [&](qsizetype count) {
        return LineWidth(font, withoutTrailingBlanks(leftOf(full, count)))
               <= boxWidth() + FitSlack;
    };
    // The search counts how many filler characters fit after the line, starting from the line
    // alone at low.
    qsizetype low = lengthOf(line);
    qsizetype high = lengthOf(full);
    if (fitsWith(high))
        return withoutTrailingBlanks(full);
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        (fitsWith(middle) ? low : high) = middle;
    }
    return withoutTrailingBlanks(leftOf(full, low));
}
