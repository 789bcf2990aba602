// Reading back the text of exported PDF files with pdftotext (poppler-utils).
#pragma once

#include "printing/report/PreparedReport.h"

// Whether pdftotext is installed; tests that need it skip without it.
bool PdftotextInstalled();

// The text pdftotext reads from a PDF file; with layout, columns stay apart on their lines.
QString PdfFileText(const QString &fileName, bool layout = false);

// The same for prepared pages, exported to a temporary PDF file first.
QString ExportedPdfText(const TPreparedReport &report, bool layout = false);
