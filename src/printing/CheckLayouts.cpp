// The check layouts: one frame of objects for every check, the wallet's smaller rectangle, the
// middle layout's blank header and the receipt stubs.
#include "printing/CheckLayouts.h"

#include "platform/PennyloftError.h"
#include "printing/report/MicrGlyphs.h"
#include "printing/report/Report.h"
#include "register/Utility.h"

#include <QRectF>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {

// Each receipt stub of "Business 1 Per Page Top with 2 Stubs" starts this far down the band.
constexpr double StubTops[] = {387, 724};

TMemoView *addText(TReportBand *band, const QRectF &bounds, double fontSize, const QString &text,
                   bool markup = false)
{
    TMemoView *memo = band->AddMemo();
    memo->CreateUniqueName();
    memo->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    memo->Font.Size = fontSize;
    memo->Text = text;
    memo->AllowHTMLTags = markup;
    return memo;
}

TMemoView *addField(TReportBand *band, const QRectF &bounds, double fontSize,
                    const QString &field)
{
    TMemoView *memo = addText(band, bounds, fontSize, QString());
    memo->DataSet = band->DataSet;
    memo->DataField = field;
    return memo;
}

// Text too long for its box shrinks to a readable size and is then cut short with an ellipsis,
// or, when it must print whole, takes free room beside it.
TMemoView *shrinking(TMemoView *memo, TTextFit fit = TTextFit::Ellipsis)
{
    memo->Fit = fit;
    memo->MinFontSize = ReadableFontSize;
    return memo;
}

// The amount and its words print whole on a check or not at all.
TMemoView *wholeOrRefused(TMemoView *memo, const QString &failure)
{
    shrinking(memo, TTextFit::WholeOrFail)->FitFailure = [failure](const QString &text) {
        return failure.arg(text);
    };
    return memo;
}

void addRule(TReportBand *band, const QRectF &bounds, const QColor &color)
{
    TLineView *line = band->AddLine();
    line->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    line->Color = color;
}

// An italic caption of the check; the currency word is one too, and its markup counts.
TMemoView *addLabel(TReportBand *band, const QRectF &bounds, const QString &markup)
{
    return addText(band, bounds, 10, QStringLiteral("<i>") + markup + QStringLiteral("</i>"),
                   true);
}

// Personal or banking info: what the user typed, markup and all, its first line bold. Lines
// the box cannot hold even in small print are left out.
void addInfoBlock(TReportBand *band, const QRectF &bounds, double fontSize, const QString &text)
{
    if (TrimText(text).isEmpty())
        return;
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.first() = QStringLiteral("<b>") + lines.first() + QStringLiteral("</b>");
    shrinking(addText(band, bounds, fontSize, lines.join(QLatin1Char('\n')), true));
}

void addCheckObjects(TReportBand *band, bool wallet, const TCheckDetails &details)
{
    if (details.Lines) {
        TShapeView *rectangle = band->AddShape();
        const QRectF bounds = wallet ? QRectF(200, 20, 560, 210) : QRectF(20, 20, 760, 310);
        rectangle->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        rectangle->Shape = TShapeKind::Rectangle;
        rectangle->Color = details.CheckColor;
        rectangle->Frame.Width = 0.5;
        rectangle->Frame.Color = details.BorderColor;
        addRule(band, {670, 100, 100, 20}, details.BorderColor); // date
        addRule(band, {30, 153, 600, 20}, details.BorderColor);  // payee
        addRule(band, {670, 153, 100, 20}, details.BorderColor); // amount
        addRule(band, {30, 177, 740, 20}, details.BorderColor);  // words
        addRule(band, {30, 295, 400, 20}, details.BorderColor);  // memo
    }
    if (details.PrintCheckNumber) {
        shrinking(addField(band, {670, 30, 100, 25}, 20, QStringLiteral("CheckNo")),
                  TTextFit::Whole)
            ->HAlign = THAlign::Right;
    }
    shrinking(addField(band, {667, 75, 110, 25}, 14, QStringLiteral("Date")), TTextFit::Whole);
    wholeOrRefused(addField(band, {667, 125, 100, 25}, 14, QStringLiteral("Expense")),
                   QStringLiteral("The amount %1 is too long to print in the check's amount "
                                  "box."));
    if (details.Labels) {
        addLabel(band, {635, 80, 60, 25}, QStringLiteral("Date"));
        addLabel(band, {28, 110, 150, 25}, QStringLiteral("Pay To The"));
        addLabel(band, {28, 130, 150, 25}, QStringLiteral("Order Of"));
        // A symbol longer than its small box keeps its size and takes the room beside it.
        addText(band, {645, 127, 20, 25}, 14, details.CurrencySymbol, true)->Fit = TTextFit::Whole;
        shrinking(addLabel(band, {705, 157, 70, 25}, details.CurrencyWord));
        addLabel(band, {28, 269, 150, 25}, QStringLiteral("Memo"));
    }
    shrinking(addField(band, {115, 125, 500, 25}, 16, QStringLiteral("Payee")));
    TMemoView *words = wholeOrRefused(
        addField(band, {30, 157, 660, 25}, 12, QStringLiteral("AmountInWords")),
        QStringLiteral("The amount in words is too long to print on the check: %1"));
    words->FillChars = QStringLiteral("*"); // the stars after the words fill what room is left
    shrinking(addField(band, {80, 270, 420, 25}, 14, QStringLiteral("Memo")));
    if (!wallet) {
        addInfoBlock(band, {25, 25, 220, 75}, 10, details.PersonalInfo);
        addInfoBlock(band, {400, 25, 220, 75}, 12, details.BankingInfo);
    }
    if (!details.RoutingNumber.isEmpty() && !details.AccountNumber.isEmpty()) {
        // The line keeps the standard size its readers expect, running on where it is long.
        TMemoView *micr = addField(band, {140, 300, 600, 25}, 16, QStringLiteral("MICR"));
        micr->Font.Name = MicrFontName;
        micr->Fit = TTextFit::Whole;
    }
}

// A receipt: the check's date, number, payee, amount and memo beside their captions.
void addStub(TReportBand *band, double top)
{
    constexpr double width = 500;
    constexpr double height = 20;
    addText(band, {20, top, width, height}, 12, QStringLiteral("Receipt"));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Date: "), QStringLiteral("Date")},
        {QStringLiteral("Check No.: "), QStringLiteral("CheckNo")},
        {QStringLiteral("Payee: "), QStringLiteral("Payee")},
        {QStringLiteral("Amount: "), QStringLiteral("Expense")},
        {QStringLiteral("Memo: "), QStringLiteral("Memo")},
    };
    double rowTop = top;
    for (const auto &[caption, field] : rows) {
        rowTop += 30;
        addText(band, {20, rowTop, width, height}, 12, caption);
        const bool name = field == QLatin1String("Payee") || field == QLatin1String("Memo");
        shrinking(addField(band, {120, rowTop, width, height}, 12, field),
                  name ? TTextFit::Ellipsis : TTextFit::Whole);
    }
}

// Where objects reach on a page, in report units from the top left corner of its margins.
struct Reach
{
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    // Adds the objects of a band placed y units down; a rule counts where it is drawn.
    void add(const TReportBand &band, double y)
    {
        for (const auto &object : band.Objects()) {
            QRectF bounds(object->Left, object->Top + y, object->Width, object->Height);
            if (!object->Visible || (bounds.width() <= 0 && bounds.height() <= 0))
                continue;
            if (auto line = dynamic_cast<const TLineView *>(object.get())) {
                const QLineF drawn = line->Geometry(bounds);
                bounds = QRectF(drawn.p1(), drawn.p2()).normalized();
            }
            left = std::min(left, bounds.left());
            top = std::min(top, bounds.top());
            right = std::max(right, bounds.right());
            bottom = std::max(bottom, bounds.bottom());
        }
    }
};

// Millimetres, to the hundredth, rounded towards the middle of a range.
QString millimetres(double units, bool roundUp)
{
    const double hundredths = units / ReportUnitsPerInch * 2540;
    return NumberText((roundUp ? std::ceil(hundredths) : std::floor(hundredths)) / 100 + 0.0);
}

// Refuses a top margin that puts an object of a check page off its paper (a blank page, or the
// check number above the paper's edge), naming the margins that keep them all on it. A page
// holds its page header, then checksPerPage checks one below the other: the margin that fits
// three checks on "Business 3 Per Page" is one that keeps the third on its form.
void checkTopMargin(const TReportPage &page, int checksPerPage)
{
    Reach reach;
    double y = 0;
    for (const auto &band : page.Bands()) {
        if (band->Kind() == TBandKind::PageHeader && band->Visible) {
            reach.add(*band, y);
            y += band->Height;
        }
    }
    for (const auto &band : page.Bands()) {
        for (int check = 0; band->Kind() == TBandKind::MasterData && check < checksPerPage;
             ++check) {
            reach.add(*band, y);
            y += band->Height;
        }
    }
    constexpr double slack = 1e-9;
    const QSizeF paper = page.SizeInUnits();
    const QString paperName = page.PaperSize.value_or(TReportPage::DefaultPaperSize()).name();
    const double lowest = -reach.top;
    const double highest = paper.height() - reach.bottom;
    if (reach.left < -slack || reach.right > paper.width() + slack || lowest > highest + slack) {
        throw PennyloftError(QStringLiteral("The checks of this layout do not fit on the %1 page "
                                            "at any top margin.")
                                 .arg(paperName));
    }
    const double margin = MillimetresToUnits(page.TopMargin);
    if (margin < lowest - slack || margin > highest + slack) {
        throw PennyloftError(QStringLiteral("The top margin %1 mm puts part of the checks off "
                                            "the %2 page; a top margin from %3 to %4 mm fits.")
                                 .arg(NumberText(page.TopMargin), paperName,
                                      millimetres(lowest, true), millimetres(highest, false)));
    }
}

} // namespace

double CheckTopMargin(const QString &text)
{
    double margin = 0;
    if (!ParseNumberText(text, margin) || !std::isfinite(margin))
        return 0;
    return margin;
}

void BuildCheckReport(TReport &report, TCheckLayout layout, TMemTable &checks,
                      const TCheckDetails &details)
{
    report.Clear();
    report.AddDataPage();
    TReportPage *page = report.AddPage();
    page->CreateUniqueName();
    page->LeftMargin = 0;
    page->RightMargin = 0;
    page->BottomMargin = 0;
    page->TopMargin = CheckTopMargin(details.TopMargin);
    // Check forms have their fields printed in place: no paper moves or shrinks them, and
    // paper they would not fit on is refused.
    page->ShrinkToFit = false;
    const int checksPerPage = layout == TCheckLayout::Business3PerPage ? 3 : 1;
    page->PaperCheck = [checksPerPage](const TReportPage &checkPage) {
        checkTopMargin(checkPage, checksPerPage);
    };

    if (layout == TCheckLayout::Business1PerPageMiddle) {
        // An empty header as high as a check pushes the check down to the middle of the page.
        TReportBand *header = page->AddBand(TBandKind::PageHeader);
        header->CreateUniqueName();
        header->Top = 0;
        header->Height = CheckBandHeight;
        addText(header, {0, 0, 0, 0}, 8, QString());
    }

    TReportBand *band = page->AddBand(TBandKind::MasterData);
    band->CreateUniqueName();
    band->DataSet = &checks;
    band->Top = 0;
    band->Height = CheckBandHeight;
    band->StartNewPage = layout != TCheckLayout::Business3PerPage;
    addCheckObjects(band, layout == TCheckLayout::Wallet3PerPage, details);

    if (layout == TCheckLayout::Business1PerPageTopWith2Stubs) {
        band->Height = 3 * CheckBandHeight;
        for (double top : StubTops)
            addStub(band, top);
    }
}
