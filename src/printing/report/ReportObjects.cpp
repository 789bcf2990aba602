// Naming and bounds of report components, and where lines are drawn.
#include "printing/report/ReportObjects.h"

#include "printing/report/Report.h"

// Tries prefix plus 1, 2 and so on, and takes the first number the report does not already use; a
// component without a report always gets the number 1.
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

// Reached through the band, so the object must have been built with a non-null band.
TReport *TReportObject::Report() const
{
    return m_band->Report();
}

// Bounds of 100 by 1 give a horizontal rule at the top, and 1 by 100 a vertical rule at the left;
// a square of 10 by 10 is not wider than high, so it too is vertical.
QLineF TLineView::Geometry(const QRectF &bounds) const
{
    if (Diagonal)
        return QLineF(bounds.topLeft(), bounds.bottomRight());
    if (bounds.width() > bounds.height())
        return QLineF(bounds.left(), bounds.top(), bounds.right(), bounds.top());
    return QLineF(bounds.left(), bounds.top(), bounds.left(), bounds.bottom());
}
