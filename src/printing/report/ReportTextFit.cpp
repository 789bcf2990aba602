// Fitting the texts of a band to their boxes. Every text first tries its box at its own size,
// then shrinks step by step down to its floor (ReportFittedText.h); text still too wide runs on
// into free room beside it, and what is left over is shortened, shrunk further or refused.
// Figures are fitted before names, which give way to them.
#include "printing/report/ReportTextFit.h"

#include "printing/report/ReportFittedText.h"
#include "printing/report/ReportObjects.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Room kept free between text that runs on and the text beside it, padding aside; never less
// than a blank of the larger text (TextGap).
constexpr double RunOnGap = 6;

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
        const SideRoom natural = naturalRoom(text, freeRoom(text));
        if (!grow(text, natural, natural))
            text.fail();
    }

    void fitName(FittedText &text)
    {
        const SideRoom cut = givenToFigures(text);
        if (cut.left > 0 || cut.right > 0)
            text.giveWay(cut);
        if (text.fits())
            return;
        if (text.memo().Align == TObjectAlign::Width) {
            const SideRoom natural = naturalRoom(text, freeRoom(text));
            if (grow(text, natural, natural))
                return;
            text.runOn(natural.left, natural.right);
        }
        text.shorten();
    }

    void fitWhole(FittedText &text)
    {
        const SideRoom room = freeRoom(text);
        if (grow(text, naturalRoom(text, room), room))
            return;
        text.runOn(room.left, room.right);
        text.shrinkToBox();
        grow(text, naturalRoom(text, room), room); // gives back the room it no longer needs
    }

    // The room on the side the text grows to: right of left-aligned text, left of right-aligned
    // text, both sides of centred text.
    static SideRoom naturalRoom(const FittedText &text, const SideRoom &room)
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
    static bool grow(FittedText &text, const SideRoom &first, const SideRoom &all)
    {
        double need = text.overflow();
        SideRoom taken;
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
    SideRoom givenToFigures(const FittedText &name) const
    {
        SideRoom cut;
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
    SideRoom freeRoom(const FittedText &text) const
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
            if (taken->first >= box.left() + TextPaddingX - FitSlack)
                rightLimit = std::min(rightLimit, taken->first - gap);
            if (taken->second <= box.right() - TextPaddingX + FitSlack)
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
