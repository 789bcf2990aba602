// The report engine's preview window: Qt's print preview (print, page setup, zoom, page
// navigation) over the prepared pages, with an added Export PDF action.
#pragma once

#include <QPrintPreviewDialog>

class TReport;

class TReportPreviewDialog : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    // The report must stay alive while the dialog is open; it is prepared again when the page
    // setup changes the paper or the orientation.
    explicit TReportPreviewDialog(TReport &report, QWidget *parent = nullptr);

    TReport &Report() const { return m_report; }

    // Asks for a file name and writes the prepared pages there as PDF.
    void ExportPdf();

private:
    void paintPages(QPrinter *printer);

    TReport &m_report;
};

// Prepares the report on the default printer's paper and shows it in a preview run through
// Interaction::current().execDialog, so tests can answer it.
void ShowReport(TReport &report, QWidget *parent = nullptr);
