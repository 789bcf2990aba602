// Preparing a report: the bands of each report page are laid out one below the other into as
// many pages as they need, and every object becomes a placed object with its final text.
#include "printing/report/Report.h"
#include "printing/report/ReportMarkup.h"
#include "printing/report/ReportTextFit.h"

#include "platform/PennyloftError.h"
#include "register/MemTable.h"

#include <algorithm>

namespace {

QString fieldText(const TMemoView &memo)
{
    const TMemTable *data = memo.DataSet ? memo.DataSet : memo.Band()->DataSet;
    if (!data || data->FieldIndex(memo.DataField) < 0) {
        throw PennyloftError(QStringLiteral("The report has no field \"%1\" for %2.")
                                 .arg(memo.DataField, memo.Name));
    }
    return data->AsString(memo.DataField);
}

TTextRun plainRun(const QString &text)
{
    TTextRun run;
    run.Text = text;
    return run;
}

TPreparedObject prepareMemo(const TMemoView &memo)
{
    TPreparedObject out;
    out.Kind = TPreparedKind::Text;
    // What the data holds is never markup.
    const bool markup = memo.AllowHTMLTags && memo.DataField.isEmpty();
    const QString text = memo.DataField.isEmpty() ? memo.Text : fieldText(memo);
    if (markup)
        out.Runs = ParseMarkup(text, memo.Font.Size);
    else if (!text.isEmpty())
        out.Runs = {plainRun(text)};
    out.Font = memo.Font;
    out.HAlign = memo.HAlign;
    out.Color = memo.Color;
    out.Frame = memo.Frame;
    return out;
}

// The object at the band's top left corner; Align stretches lines and shapes across the band.
TPreparedObject prepareObject(const TReportObject &object, double bandWidth)
{
    QRectF bounds(object.Left, object.Top, object.Width, object.Height);
    TPreparedObject out;
    if (auto memo = dynamic_cast<const TMemoView *>(&object)) {
        out = prepareMemo(*memo);
    } else {
        if (object.Align == TObjectAlign::Width) {
            bounds.setLeft(0);
            bounds.setWidth(bandWidth);
        }
        if (auto line = dynamic_cast<const TLineView *>(&object)) {
            out.Kind = TPreparedKind::Line;
            out.Line = line->Geometry(bounds);
            out.LineWidth = line->LineWidth;
            out.Color = line->Color;
        } else if (auto shape = dynamic_cast<const TShapeView *>(&object)) {
            out.Kind = TPreparedKind::Rectangle;
            out.Color = shape->Color;
            out.Frame = shape->Frame;
        }
    }
    out.Name = object.Name;
    out.Bounds = bounds;
    out.TextBox = bounds;
    return out;
}

// How far right the page's objects reach; lines and shapes aligned to the band do not count.
double rightmostPoint(const TReportPage &page)
{
    double right = 0;
    for (const auto &band : page.Bands()) {
        for (const auto &object : band->Objects()) {
            const bool followsBand = object->Align == TObjectAlign::Width
                                     && !dynamic_cast<const TMemoView *>(object.get());
            if (band->Visible && object->Visible && !followsBand)
                right = std::max(right, object->Left + object->Width);
        }
    }
    return right;
}

double lowestPoint(const TPreparedObject &object)
{
    if (object.Kind == TPreparedKind::Line)
        return std::max(object.Line.y1(), object.Line.y2());
    return object.Bounds.bottom();
}

class PageLayout
{
public:
    PageLayout(const TReportPage &page, TPreparedReport &out)
        : m_page(page), m_out(out), m_size(page.SizeInUnits()),
          m_left(MillimetresToUnits(page.LeftMargin)), m_top(MillimetresToUnits(page.TopMargin)),
          m_bottom(m_size.height() - MillimetresToUnits(page.BottomMargin)),
          m_bandWidth(m_size.width() - m_left - MillimetresToUnits(page.RightMargin))
    {
        // Columns that reach past the margins would be lost on paper: such a page prints
        // smaller, all of it alike, until its widest band fits. The layout stays in the units
        // the objects were given, on a page that much larger.
        const double right = rightmostPoint(page);
        if (page.ShrinkToFit && right > m_bandWidth && m_bandWidth > 0) {
            m_scale = m_bandWidth / right;
            m_bandWidth = right;
            m_bottom = m_top + (m_bottom - m_top) / m_scale;
        }
        m_objectsRight = std::min(m_bandWidth, right);
    }

    void run()
    {
        newPage(true);
        for (const TReportBand *header : bands(TBandKind::Header))
            place(*header);
        for (const TReportBand *master : bands(TBandKind::MasterData))
            placeRows(*master);
        for (const TReportBand *summary : bands(TBandKind::ReportSummary))
            place(*summary);
    }

private:
    QList<const TReportBand *> bands(TBandKind kind) const
    {
        QList<const TReportBand *> found;
        for (const auto &band : m_page.Bands()) {
            if (band->Kind() == kind && band->Visible)
                found.append(band.get());
        }
        std::stable_sort(found.begin(), found.end(),
                         [](auto a, auto b) { return a->Top < b->Top; });
        return found;
    }

    // The report title comes first on the first page, then the page headers.
    void newPage(bool first = false)
    {
        m_out.Pages.append(TPreparedPage{m_size, m_scale, QPointF(m_left, m_top), {}, {}});
        m_y = m_top;
        m_fresh = true;
        if (first) {
            for (const TReportBand *title : bands(TBandKind::ReportTitle))
                place(*title);
        }
        for (const TReportBand *header : bands(TBandKind::PageHeader))
            output(*header, layOut(*header));
    }

    void placeRows(const TReportBand &band)
    {
        TMemTable *data = band.DataSet;
        if (!data) {
            place(band);
            return;
        }
        // Views of the data set need not follow the walk; they find their row again after it,
        // also when a missing field ends it.
        struct QuietWalk
        {
            TMemTable *data;
            int current;
            ~QuietWalk()
            {
                if (current > 0)
                    data->SetRecNo(current);
                data->EnableControls();
            }
        } walk{data, data->RecNo()};
        data->DisableControls();
        int row = 0;
        for (data->First(); !data->Eof() && !data->IsEmpty(); data->Next(), ++row) {
            if (band.StartNewPage && row > 0)
                newPage();
            place(band);
        }
    }

    struct LaidOutBand
    {
        QList<TPreparedObject> objects; // relative to the band's top left
        double height = 0;
    };

    LaidOutBand layOut(const TReportBand &band) const
    {
        LaidOutBand out{{}, band.Height};
        QList<const TReportObject *> sources;
        for (const auto &object : band.Objects()) {
            if (!object->Visible)
                continue;
            sources.append(object.get());
            out.objects.append(prepareObject(*object, m_bandWidth));
            if (band.Stretched)
                out.height = std::max(out.height, lowestPoint(out.objects.last()));
        }
        FitBandText(out.objects, sources, m_bandWidth, m_objectsRight);
        return out;
    }

    // A band that does not fit below what the page holds goes to a new page; one that does not
    // fit even on an empty page is printed there all the same, so preparing always ends.
    void place(const TReportBand &band)
    {
        LaidOutBand laidOut = layOut(band);
        if (!m_fresh && m_y + laidOut.height > m_bottom)
            newPage();
        output(band, std::move(laidOut));
        m_fresh = false;
    }

    void output(const TReportBand &band, LaidOutBand laidOut)
    {
        TPreparedPage &page = m_out.Pages.last();
        page.Bands.append({band.Kind(), band.Name,
                           QRectF(m_left, m_y, m_bandWidth, laidOut.height)});
        for (TPreparedObject &object : laidOut.objects) {
            object.Bounds.translate(m_left, m_y);
            object.Line.translate(m_left, m_y);
            object.TextBox.translate(m_left, m_y);
            page.Objects.append(std::move(object));
        }
        m_y += laidOut.height;
    }

    const TReportPage &m_page;
    TPreparedReport &m_out;
    QSizeF m_size;
    double m_left;
    double m_top;
    double m_bottom;
    double m_bandWidth;
    double m_objectsRight;
    double m_scale = 1;
    double m_y = 0;
    bool m_fresh = true;
};

} // namespace

void TReport::PrepareReport()
{
    TPreparedReport prepared;
    for (const auto &page : m_pages) {
        if (!page->Visible)
            continue;
        if (page->PaperCheck)
            page->PaperCheck(*page);
        PageLayout(*page, prepared).run();
    }
    m_prepared = std::move(prepared);
}
