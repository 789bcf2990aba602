// The report and its pages; the layout of prepared pages is in ReportLayout.cpp.
#include "printing/report/Report.h"

#include <QLocale>

namespace {

// A function-local static shared by every page and every report; it stays unset until
// SetDefaultPaperSize is given a paper.
std::optional<QPageSize> &installedPaper()
{
    static std::optional<QPageSize> paper;
    return paper;
}

bool territoryUsesLetter(QLocale::Territory territory)
{
    // Only the territories listed here get Letter; every other territory falls to the default
    // branch and gets A4.
    switch (territory) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Guatemala:
    case QLocale::CostaRica:
        return true;
    default:
        return false;
    }
}

} // namespace

QPageSize TReportPage::DefaultPaperSize()
{
    if (installedPaper())
        return *installedPaper();
    // The default locale is read on each call, so pages without their own paper follow any later
    // change to it.
    return QPageSize(territoryUsesLetter(QLocale().territory()) ? QPageSize::Letter
                                                                : QPageSize::A4);
}

void TReportPage::SetDefaultPaperSize(const std::optional<QPageSize> &paper)
{
    // Passing nullopt returns pages without their own paper to the locale-based choice.
    installedPaper() = paper;
}

TReportBand *TReportPage::AddBand(TBandKind kind)
{
    // The page owns the band through a unique_ptr, so the returned pointer stays valid as more
    // bands are added, until the page is destroyed.
    m_bands.push_back(std::make_unique<TReportBand>(this, kind));
    return m_bands.back().get();
}

QSizeF TReportPage::SizeInUnits() const
{
    // In millimetres, not inches, which Qt rounds to the hundredth (A4 would lose 0.07 mm).
    const QSizeF mm = PaperSize.value_or(DefaultPaperSize()).size(QPageSize::Millimeter);
    // A4's 210 mm width becomes 210 × 96 / 25.4 ≈ 793.7 report units.
    const QSizeF portrait(MillimetresToUnits(mm.width()), MillimetresToUnits(mm.height()));
    // Landscape swaps the portrait width and height.
    return Orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::Clear()
{
    m_pages.clear();
    // Clear also removes the data page, so it must be added again before the report is rebuilt.
    m_dataPage.reset();
    m_prepared = {};
    DocumentName.clear();
}

TDataPage *TReport::AddDataPage()
{
    // Each call replaces the data page with a new one and destroys the one returned before.
    m_dataPage = std::make_unique<TDataPage>();
    return m_dataPage.get();
}

TReportPage *TReport::AddPage()
{
    m_pages.push_back(std::make_unique<TReportPage>(this));
    return m_pages.back().get();
}

// Pages, then their bands, then their objects are searched, stopping at the first exact,
// case-sensitive match; the data page has no name and is not searched.
bool TReport::HasName(const QString &name) const
{
    for (const auto &page : m_pages) {
        if (page->Name == name)
            return true;
        for (const auto &band : page->Bands()) {
            if (band->Name == name)
                return true;
            for (const auto &object : band->Objects()) {
                if (object->Name == name)
                    return true;
            }
        }
    }
    return false;
}
