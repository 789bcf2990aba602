// Bands and the objects they own.
#include "printing/report/ReportBand.h"

#include "printing/report/Report.h"

// The object is created with this band as its parent and is owned by the band; the raw pointer
// stays valid as the vector grows, because the object lives on the heap.
template<typename T> T *TReportBand::add()
{
    auto object = std::make_unique<T>(this);
    T *raw = object.get();
    m_objects.push_back(std::move(object));
    return raw;
}

TMemoView *TReportBand::AddMemo()
{
    return add<TMemoView>();
}

TLineView *TReportBand::AddLine()
{
    return add<TLineView>();
}

TShapeView *TReportBand::AddShape()
{
    return add<TShapeView>();
}

TReport *TReportBand::Report() const
{
    return m_page->Report();
}

QString TReportBand::NamePrefix() const
{
    switch (m_kind) {
    case TBandKind::ReportTitle: return QStringLiteral("ReportTitle");
    case TBandKind::PageHeader: return QStringLiteral("PageHeader");
    case TBandKind::Header: return QStringLiteral("Header");
    case TBandKind::MasterData: return QStringLiteral("MasterData");
    case TBandKind::ReportSummary: return QStringLiteral("ReportSummary");
    }
    // Reached only by a kind value outside the enum's listed values.
    return QStringLiteral("Band");
}
