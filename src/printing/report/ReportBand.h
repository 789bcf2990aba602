// A band of a report page: a horizontal strip of objects printed once, on every page or once per
// row of a data set, according to its kind.
#pragma once

#include "printing/report/ReportObjects.h"

#include <memory>
#include <vector>

class TReportPage;

enum class TBandKind {
    ReportTitle,   // once, at the top of the first page
    PageHeader,    // at the top of every page
    Header,        // once, above the master data
    MasterData,    // once per row of DataSet, in the data set's current order
    ReportSummary, // once, after the master data
};

class TReportBand : public TReportComponent
{
public:
    TReportBand(TReportPage *page, TBandKind kind) : m_page(page), m_kind(kind) {}

    TBandKind Kind() const { return m_kind; }

    // Top orders bands of the same kind; pages are laid out by kind (title, page header,
    // header, master data, summary), each band below the one before.
    double Top = 0;
    double Height = 0;
    // A stretched band grows to hold every visible object that reaches below its Height.
    bool Stretched = false;
    // Master data only: each row after the first begins a new page.
    bool StartNewPage = false;
    // Master data: the rows to print; for every band, where data fields are read.
    TMemTable *DataSet = nullptr;

    TMemoView *AddMemo();
    TLineView *AddLine();
    TShapeView *AddShape();

    const std::vector<std::unique_ptr<TReportObject>> &Objects() const { return m_objects; }

    TReportPage *Page() const { return m_page; }
    TReport *Report() const override;
    QString NamePrefix() const override;

private:
    template<typename T> T *add();

    TReportPage *m_page;
    TBandKind m_kind;
    std::vector<std::unique_ptr<TReportObject>> m_objects; // in creation order: later on top
};
