// Naming and bounds of report components.
#include "printing/report/ReportObjects.h"

#include "printing/report/Report.h"

void TReportComponent::CreateUniqueName()
{
    const TReport *report = Report();
    const QString prefix = NamePrefix();
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!report || !report->HasName(candidate)) {
            Name = candidate;
            return;
        }
    }
}

void TReportObject::SetBounds(double left, double top, double width, double height)
{
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

TReport *TReportObject::Report() const
{
    return m_band->Report();
}
