// Reading back the text of exported PDF files with pdftotext (poppler-utils); a test that uses
// it starts with REQUIRE_TOOL("pdftotext") (Prerequisites.h).
#pragma once

#include "printing/report/PreparedReport.h"

// The text pdftotext reads from a PDF file; with layout, columns stay apart on their lines.
// Empty, with a warning saying why, when pdftotext fails.
QString PdfFileText(const QString &fileName, bool layout = false);

// The same for prepared pages, exported to a temporary PDF file first.
QString ExportedPdfText(const TPreparedReport &report, bool layout = false);
