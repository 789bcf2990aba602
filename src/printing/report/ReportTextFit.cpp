// Fitting text to its box. Every text first tries its box at its own size, then shrinks step by
// step down to its floor; text still too wide runs on into free room beside it, and what is left
// over is shortened, shrunk further or refused. Figures are fitted before names, which give way
// to them.
#include "printing/report/ReportTextFit.h"

#include "printing/report/ReportObjects.h"
#include "printing/report/ReportTextMetrics.h"

#include "platform/PennyloftError.h"

#include <optional>

namespace {

// Room kept free between text that runs on and the text beside it, padding aside; never less
// than a blank of the larger text (TextGap).
constexpr double RunOnGap = 6;
// Sizes are tried this many points apart.
constexpr double SizeStep = 0.1;
// Whole text shrinks no smaller than this, even as a last resort.
constexpr double SmallestSize = 1;
constexpr double Slack = 1e-6;

const QString Ellipsis = QStringLiteral("\u2026");

// A text at one size, broken into lines.
struct Layout
{
    QList<TTextLine> lines;
    double width = 0;       // of the widest line
    double height = 0;      // of all lines
    double plainHeight = 0; // of the first line in the object's own size

    // Several lines must fit the box's height. One line may be as tall as it is in the
    // object's own size, which layouts may set larger than the box, but markup that makes it
    // taller still must fit the box.
    bool fits(double maxWidth, double maxHeight) const
    {
        return width <= maxWidth + Slack && height <= heightLimit(maxHeight, lines.size()) + Slack;
    }

    double heightLimit(double maxHeight, qsizetype lineCount) const
    {
        return lineCount > 1 ? maxHeight : std::max(maxHeight, plainHeight);
    }
};

// Appends a run, joining it to the last one when their styles agree.
void appendRun(TTextLine &line, const TTextRun &run)
{
    if (run.Text.isEmpty())
        return;
    if (!line.isEmpty()) {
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
        if (take < run.Text.size() && take > 0 && run.Text.at(take - 1).isHighSurrogate())
            --take;
        piece.Text = run.Text.left(take);
        appendRun(out, piece);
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
        TTextRun mark = start.isEmpty() ? (line.isEmpty() ? TTextRun() : line.first())
                                        : start.last();
        mark.Text = suffix;
        appendRun(start, mark);
        return start;
    };
    qsizetype low = 0; // fits, or nothing does
    qsizetype high = lengthOf(line);
    if (LineWidth(font, candidate(high)) <= width + Slack)
        return candidate(high);
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        if (LineWidth(font, candidate(middle)) <= width + Slack)
            low = middle;
        else
            high = middle;
    }
    const TTextLine best = candidate(low);
    return LineWidth(font, best) <= width + Slack ? best : TTextLine();
}

// Breaks a line at blanks so each part fits width; a word longer than width stands alone.
QList<TTextLine> wrapLine(const TReportFont &font, const TTextLine &line, double width)
{
    QList<TTextLine> lines{TTextLine()};
    bool afterBlank = false;
    for (const TTextRun &run : line) {
        for (qsizetype start = 0; start < run.Text.size();) {
            const qsizetype blank = run.Text.indexOf(u' ', start);
            const qsizetype end = blank < 0 ? run.Text.size() : blank + 1;
            TTextRun piece = run;
            piece.Text = run.Text.mid(start, end - start);
            TTextLine longer = lines.last();
            appendRun(longer, piece);
            const bool tooWide = LineWidth(font, withoutTrailingBlanks(longer)) > width + Slack;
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
            TTextRun lineBreak = line.isEmpty() ? TTextRun() : line.first();
            lineBreak.Text = QStringLiteral("\n");
            appendRun(runs, lineBreak);
        }
        for (const TTextRun &run : std::as_const(line))
            appendRun(runs, run);
    }
    return runs;
}

// Room on the left and right of a text's box.
struct Room
{
    double left = 0;
    double right = 0;
};

// One text object being fitted.
class FittedText
{
public:
    FittedText(TPreparedObject &object, const TMemoView &memo) : m_object(object), m_memo(memo)
    {
        m_baseSize = object.Font.Size;
        m_floor = memo.MinFontSize > 0 ? std::min(memo.MinFontSize, m_baseSize) : m_baseSize;
        splitFiller(object.Runs);
        m_own = object.Bounds;
        m_box = object.Bounds;
    }

    const TMemoView &memo() const { return m_memo; }
    const QRectF &bounds() const { return m_object.Bounds; }
    // Its bounds, less what it gave way to figures beside it.
    const QRectF &ownBox() const { return m_own; }
    bool isEmpty() const { return m_runs.isEmpty(); }
    bool fits() const { return m_fits; }

    // Tries the box alone, shrinking down to the floor.
    void fitInBox()
    {
        const std::optional<double> size = largestFitting(m_baseSize, m_floor, innerWidth());
        m_fits = size.has_value();
        setSize(size.value_or(m_floor), innerWidth());
    }

    // How much wider than its box the text is at its size.
    double overflow() const { return m_layout.width - innerWidth(); }

    // Where the drawn text stands, padding included; nothing for empty text.
    std::optional<std::pair<double, double>> extent() const
    {
        if (isEmpty())
            return std::nullopt;
        if (!m_fits) // not fitted yet: its whole box is taken
            return std::pair(m_own.left(), m_own.right());
        const double left = AlignedLeft(m_box, m_object.HAlign, m_layout.width) - TextPaddingX;
        return std::pair(left, left + m_layout.width + 2 * TextPaddingX);
    }

    // Widens the box by left and right; true when the text now fits.
    bool runOn(double left, double right)
    {
        m_box = m_own.adjusted(-left, 0, right, 0);
        m_fits = m_layout.fits(boxWidth(), innerHeight());
        return m_fits;
    }

    bool ranOn() const { return m_box.left() < m_own.left() || m_box.right() > m_own.right(); }

    // Gives up room on either side of its box to figures beside it, and fits itself again in
    // what is left.
    void giveWay(const Room &cut)
    {
        const double left = m_own.left() + std::max(cut.left, 0.0);
        const double right = std::max(left, m_own.right() - std::max(cut.right, 0.0));
        m_own.setLeft(left);
        m_own.setRight(right);
        m_box = m_own;
        fitInBox();
    }

    // The width of a blank in the text's largest size.
    double blankWidth() const
    {
        TTextRun blank;
        blank.Text = QStringLiteral(" ");
        const TReportFont font = fontAt(m_baseSize);
        double widest = RunWidth(font, blank);
        for (const TTextRun &run : m_runs) {
            blank.Size = run.Size;
            widest = std::max(widest, RunWidth(font, blank));
        }
        return widest;
    }

    // Shortens the text at its size to what the box holds, ending it with an ellipsis.
    void shorten()
    {
        const TReportFont font = fontAt(m_size);
        QList<TTextLine> lines;
        double height = 0;
        for (const TTextLine &line : std::as_const(m_layout.lines)) {
            height += LineMetrics(font, line).Height;
            if (height > m_layout.heightLimit(innerHeight(), lines.size() + 1) + Slack) {
                if (!lines.isEmpty())
                    lines.last() = longestStart(font, lines.last(), Ellipsis, boxWidth());
                break;
            }
            lines.append(LineWidth(font, line) <= boxWidth() + Slack
                             ? line
                             : longestStart(font, line, Ellipsis, boxWidth()));
        }
        m_layout.lines = lines;
        m_layout.width = 0;
        for (const TTextLine &line : std::as_const(lines))
            m_layout.width = std::max(m_layout.width, LineWidth(font, line));
        m_fits = true;
    }

    // Shrinks the text below its floor until the box holds it.
    void shrinkToBox()
    {
        setSize(largestFitting(m_floor, SmallestSize, boxWidth()).value_or(SmallestSize),
                boxWidth());
    }

    [[noreturn]] void fail() const
    {
        QString text;
        for (const TTextRun &run : m_runs)
            text += run.Text;
        if (!m_memo.FitFailure)
            throw PennyloftError(QStringLiteral("\"%1\" does not fit its place.").arg(text));
        throw PennyloftError(m_memo.FitFailure(text));
    }

    // Writes the fitted text into the prepared object, the filler filling what room is left.
    void finish()
    {
        if (!isEmpty()) {
            QList<TTextLine> lines = m_layout.lines;
            if (!m_filler.isEmpty() && !lines.isEmpty())
                lines.last() = withFiller(lines.last());
            m_object.Runs = joinLines(lines); // their sizes are scaled to m_size already
            m_object.Font.Size = m_size;
        }
        m_object.Text.clear();
        for (const TTextRun &run : std::as_const(m_object.Runs))
            m_object.Text += run.Text;
        m_object.TextBox = m_box;
    }

private:
    double innerWidth() const { return m_own.width() - 2 * TextPaddingX; }
    double boxWidth() const { return m_box.width() - 2 * TextPaddingX; }
    double innerHeight() const { return bounds().height() - 2 * TextPaddingY; }

    TReportFont fontAt(double size) const
    {
        TReportFont font = m_object.Font;
        font.Size = size;
        return font;
    }

    Layout layOut(double size, double wrapWidth) const
    {
        const TReportFont font = fontAt(size);
        QList<TTextRun> runs = m_runs;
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
        for (TTextRun &run : plain)
            run.Size = 0;
        layout.plainHeight = LineMetrics(font, plain).Height;
        return layout;
    }

    void setSize(double size, double width)
    {
        m_size = size;
        m_layout = layOut(size, width);
    }

    // The largest size from `from` down to `to` at which the text fits width and the box's
    // height; nothing when it does not fit even at `to`.
    std::optional<double> largestFitting(double from, double to, double width) const
    {
        const auto fitsAt = [&](double size) {
            return layOut(size, width).fits(width, innerHeight());
        };
        if (fitsAt(from))
            return from;
        if (to >= from || !fitsAt(to))
            return std::nullopt;
        const auto sizeAt = [&](int step) { return std::max(to, from - step * SizeStep); };
        int low = 0;                                          // does not fit
        int high = int(std::ceil((from - to) / SizeStep));    // fits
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
    void splitFiller(const QList<TTextRun> &runs)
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
            m_filler.prepend(text.sliced(keep));
            text.truncate(keep);
            if (!text.isEmpty())
                break;
            m_runs.removeLast();
        }
    }

    TTextLine withFiller(const TTextLine &line) const
    {
        const TReportFont font = fontAt(m_size);
        TTextRun filler = line.isEmpty() ? TTextRun() : line.last();
        filler.Text = m_filler;
        TTextLine full = line;
        appendRun(full, filler);
        const auto fitsWith = [&](qsizetype count) {
            return LineWidth(font, withoutTrailingBlanks(leftOf(full, count))) <= boxWidth()
                                                                                   + Slack;
        };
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

bool besideEachOther(const QRectF &a, const QRectF &b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

using Span = std::pair<double, double>;

// Room kept between two texts: padding aside, at least a blank of the larger one.
double TextGap(const FittedText &a, const FittedText &b)
{
    return std::max(RunOnGap, std::max(a.blankWidth(), b.blankWidth()) - 2 * TextPaddingX);
}

class BandFitter
{
public:
    BandFitter(QList<TPreparedObject> &objects, const QList<const TReportObject *> &sources,
               double bandWidth, double objectsRight)
        : m_objects(objects), m_bandWidth(bandWidth), m_objectsRight(objectsRight)
    {
        for (qsizetype i = 0; i < objects.size(); ++i) {
            auto memo = dynamic_cast<const TMemoView *>(sources[i]);
            if (objects[i].Kind == TPreparedKind::Text && memo)
                m_texts.emplace_back(objects[i], *memo);
        }
    }

    void run()
    {
        for (FittedText &text : m_texts) {
            if (!text.isEmpty())
                text.fitInBox();
        }
        // Figures first: they take the room they need on the side they grow to, and the names
        // beside them give it up. Names then run on up to the boxes beside them; whole text
        // that may stand aside takes the room no drawn text uses.
        for (FittedText &text : m_texts) {
            if (!text.isEmpty() && !text.fits() && text.memo().Fit == TTextFit::WholeOrFail)
                fitFigure(text);
        }
        for (FittedText &text : m_texts) {
            if (!text.isEmpty() && text.memo().Fit == TTextFit::Ellipsis)
                fitName(text);
        }
        for (FittedText &text : m_texts) {
            if (!text.isEmpty() && !text.fits() && text.memo().Fit == TTextFit::Whole)
                fitWhole(text);
        }
        for (FittedText &text : m_texts)
            text.finish();
    }

private:
    void fitFigure(FittedText &text)
    {
        const Room natural = naturalRoom(text, freeRoom(text));
        if (!grow(text, natural, natural))
            text.fail();
    }

    void fitName(FittedText &text)
    {
        const Room cut = givenToFigures(text);
        if (cut.left > 0 || cut.right > 0)
            text.giveWay(cut);
        if (text.fits())
            return;
        if (text.memo().Align == TObjectAlign::Width) {
            const Room natural = naturalRoom(text, freeRoom(text));
            if (grow(text, natural, natural))
                return;
            text.runOn(natural.left, natural.right);
        }
        text.shorten();
    }

    void fitWhole(FittedText &text)
    {
        const Room room = freeRoom(text);
        if (grow(text, naturalRoom(text, room), room))
            return;
        text.runOn(room.left, room.right);
        text.shrinkToBox();
        grow(text, naturalRoom(text, room), room); // gives back the room it no longer needs
    }

    // The room on the side the text grows to: right of left-aligned text, left of right-aligned
    // text, both sides of centred text.
    static Room naturalRoom(const FittedText &text, const Room &room)
    {
        switch (text.memo().HAlign) {
        case THAlign::Left: return {0, room.right};
        case THAlign::Right: return {room.left, 0};
        case THAlign::Center: return room;
        }
        return {};
    }

    // Widens the box by as much as the text overflows it, taking room from first before the
    // rest of all (centred text takes half on each side while it can). False when all the room
    // is not enough.
    static bool grow(FittedText &text, const Room &first, const Room &all)
    {
        double need = text.overflow();
        Room taken;
        if (text.memo().HAlign == THAlign::Center && need > 0) {
            taken = {std::min(need / 2, first.left), std::min(need / 2, first.right)};
            need -= taken.left + taken.right;
        }
        const auto take = [&need](double &side, double available) {
            const double amount = std::clamp(available - side, 0.0, std::max(need, 0.0));
            side += amount;
            need -= amount;
        };
        take(taken.left, first.left);
        take(taken.right, first.right);
        take(taken.left, all.left);
        take(taken.right, all.right);
        return text.runOn(taken.left, taken.right);
    }

    // How much of its box a name gives up on each side to figures beside it that ran on into
    // it, keeping a gap from their drawn text.
    Room givenToFigures(const FittedText &name) const
    {
        Room cut;
        const QRectF &box = name.bounds();
        for (const FittedText &figure : m_texts) {
            if (figure.memo().Fit != TTextFit::WholeOrFail || !figure.ranOn()
                || !besideEachOther(figure.bounds(), box))
                continue;
            const Span drawn = *figure.extent();
            const double gap = TextGap(name, figure);
            if (figure.bounds().center().x() > box.center().x())
                cut.right = std::max(cut.right, box.right() - (drawn.first - gap));
            else
                cut.left = std::max(cut.left, drawn.second + gap - box.left());
        }
        return cut;
    }

    // What another text takes of the room beside one being fitted. Names stop at the boxes
    // beside them and short of figures that ran on past theirs; whole text stops at drawn text.
    // A figure passes over names, which give way to it, up to the far side of their box.
    static std::optional<Span> takenBeside(const FittedText &text, const FittedText &other)
    {
        const QRectF &box = other.ownBox();
        switch (text.memo().Fit) {
        case TTextFit::Ellipsis: {
            if (box.width() <= 0)
                return std::nullopt;
            const std::optional<Span> drawn = other.extent();
            if (!drawn)
                return Span(box.left(), box.right());
            return Span(std::min(box.left(), drawn->first), std::max(box.right(), drawn->second));
        }
        case TTextFit::WholeOrFail:
            if (other.memo().Fit == TTextFit::Ellipsis && !other.isEmpty()) {
                const double farSide = box.center().x() < text.bounds().center().x()
                                           ? box.left() : box.right();
                return Span(farSide, farSide);
            }
            return other.extent();
        case TTextFit::Whole:
            return other.extent();
        }
        return std::nullopt;
    }

    // Free room beside the text's own box, within the band and any rectangle around it.
    Room freeRoom(const FittedText &text) const
    {
        const QRectF &box = text.ownBox();
        double leftLimit = 0;
        double rightLimit =
            text.memo().Fit == TTextFit::WholeOrFail ? m_objectsRight : m_bandWidth;
        for (const TPreparedObject &object : std::as_const(m_objects)) {
            if (object.Kind == TPreparedKind::Rectangle && object.Bounds.contains(box.center())) {
                leftLimit = std::max(leftLimit, object.Bounds.left());
                rightLimit = std::min(rightLimit, object.Bounds.right());
            }
        }
        for (const FittedText &other : m_texts) {
            if (&other == &text || !besideEachOther(other.bounds(), box))
                continue;
            const std::optional<Span> taken = takenBeside(text, other);
            if (!taken)
                continue;
            const double gap = TextGap(text, other);
            if (taken->first >= box.left() + TextPaddingX - Slack)
                rightLimit = std::min(rightLimit, taken->first - gap);
            if (taken->second <= box.right() - TextPaddingX + Slack)
                leftLimit = std::max(leftLimit, taken->second + gap);
        }
        return {std::max(0.0, box.left() - leftLimit), std::max(0.0, rightLimit - box.right())};
    }

    QList<TPreparedObject> &m_objects;
    double m_bandWidth;
    double m_objectsRight;
    std::vector<FittedText> m_texts;
};

} // namespace

void FitBandText(QList<TPreparedObject> &objects, const QList<const TReportObject *> &sources,
                 double bandWidth, double objectsRight)
{
    BandFitter(objects, sources, bandWidth, objectsRight).run();
}
