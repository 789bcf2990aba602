// The report engine's preview window: the prepared pages as the printer they print to will
// print them, with Print, Page Setup, Export PDF, zoom and page navigation. Built from Qt's
// public print classes; of the print dialog's insides it only asks whether its Properties were
// accepted (ReportPreview.cpp).
#pragma once

#include "printing/report/ReportPrint.h"

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;
class QToolBar;
class TReport;

class TReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Lays the report out on the paper of the printer it prints to (the system's default
    // printer, else the first one, else the locale's paper), unless its pages name their own.
    // The report must stay alive while the dialog is open.
    explicit TReportPreviewDialog(TReport &report, QWidget *parent = nullptr);

    TReport &Report() const { return m_report; }
    QPrinter &Printer() { return m_printer; }
    QPrintPreviewWidget &Pages() const { return *m_pages; }

    // Page Setup: the report is laid out again on the paper and orientation chosen.
    void PageSetup();
    // The print dialog, then the job on the paper the preview shows; closes the preview once
    // the job is out (CUPS has taken it, or the PDF file is written). When the paper changed
    // in the dialog, the report is laid out again and shown first: the user confirms, or
    // chooses the pages again if a range was chosen on the old pages.
    void Print();
    // Asks for a file name and writes the prepared pages there as PDF.
    void ExportPdf();

private:
    void addToolBar();
    void layOut(const QPageLayout &layout);
    void paintPreview(QPrinter *printer);
    void fitToolBar();
    void showPageNumber();
    enum class TPrintStep { Printed, Stopped, ChooseAgain };
    TPrintStep printOnSettledPaper(const TPrintDialogPaper &how);
    // True when the printer is on the paper the report is laid out on, or was put back on it.
    bool settlePaper(const TPrintDialogPaper &how);

    TReport &m_report;
    QPrinter m_printer;
    QPageLayout m_laidOut; // the paper and orientation the prepared pages are on
    QPrintPreviewWidget *m_pages = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_pageNumber = nullptr;
};

// Shows the report in a new preview run through Interaction::current().execDialog, so tests
// can answer it.
void ShowReport(TReport &report, QWidget *parent = nullptr);
