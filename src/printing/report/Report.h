// A report built in code: a data page and report pages holding bands of objects. PrepareReport
// lays the bands out into pages (PreparedReport.h); the preview (ReportPreview.h) shows them.
//
//   TReport report;
//   report.AddDataPage();
//   TReportPage *page = report.AddPage();
//   TReportBand *rows = page->AddBand(TBandKind::MasterData);
//   rows->DataSet = &table; rows->Height = 25;
//   TMemoView *payee = rows->AddMemo();
//   payee->SetBounds(0, 0, 300, 25); payee->DataField = "Payee";
//   ShowReport(report, parent); // or report.PrepareReport() and read report.PreparedPages()
#pragma once

#include "printing/report/PreparedReport.h"
#include "printing/report/ReportBand.h"

#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Report units are screen pixels: 96 to the inch.
constexpr double ReportUnitsPerInch = 96.0;
constexpr double MillimetresToUnits(double mm) { return mm * ReportUnitsPerInch / 25.4; }

// Holds the report's data sets in the designer's sense; the program binds data sets to bands
// directly, so the data page carries nothing more than its place in the report.
class TDataPage
{
};

class TReportPage : public TReportComponent
{
public:
    explicit TReportPage(TReport *report) : m_report(report) {}

    // Margins in millimetres.
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;
    std::optional<QPageSize> PaperSize; // unset: DefaultPaperSize() when the report is prepared
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    // A page narrower than its objects prints them smaller to keep them whole; a page that
    // must not move anything (a check on its form) keeps every object where it was placed.
    bool ShrinkToFit = true;
    // Run before the page is laid out on its paper (PaperSize, else the default): throws
    // PennyloftError to refuse paper the page cannot print on as it is set up.
    std::function<void(const TReportPage &page)> PaperCheck;

    TReportBand *AddBand(TBandKind kind);
    const std::vector<std::unique_ptr<TReportBand>> &Bands() const { return m_bands; }

    // The page's size in report units, orientation applied.
    QSizeF SizeInUnits() const;

    TReport *Report() const override { return m_report; }
    QString NamePrefix() const override { return QStringLiteral("Page"); }

    // The paper of pages that set none: the one installed (the printer's, by the preview), else
    // Letter in the territories that use it and A4 elsewhere, after the default locale.
    static QPageSize DefaultPaperSize();
    static void SetDefaultPaperSize(const std::optional<QPageSize> &paper);

private:
    TReport *m_report;
    std::vector<std::unique_ptr<TReportBand>> m_bands;
};

class TReport
{
public:
    TReport();
    ~TReport();
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    // Removes every page, band and object, the prepared pages and the document name.
    void Clear();

    // Names the print jobs and the PDF files made of the report.
    QString DocumentName;

    TDataPage *AddDataPage();
    TReportPage *AddPage();
    const std::vector<std::unique_ptr<TReportPage>> &Pages() const { return m_pages; }

    // Lays every report page out anew, replacing what was prepared before. Master data bands
    // walk their data set from its first row; its current row is restored afterwards.
    // Throws PennyloftError for a data field its data set does not have, text that must print
    // whole and cannot, or paper a page's PaperCheck refuses; the pages prepared before stay.
    void PrepareReport();
    const TPreparedReport &PreparedPages() const { return m_prepared; }

    // Whether a component of this report already has this name.
    bool HasName(const QString &name) const;

private:
    std::unique_ptr<TDataPage> m_dataPage;
    std::vector<std::unique_ptr<TReportPage>> m_pages;
    TPreparedReport m_prepared;
};
