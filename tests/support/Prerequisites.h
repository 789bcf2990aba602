// What some tests need from the machine beyond the build: programs that read back what
// Pennyloft wrote (pdftotext and pdfinfo for PDF files, python3 for CSV files and property
// lists) and a font with Arial's metrics for the reports. scripts/install-deps.sh installs them;
// a test that finds one missing fails and names the package, so such a machine cannot pass
// unseen or fail obscurely.
#pragma once

#include <QString>
#include <QTest>

// Empty when the tool is on the PATH; else what is missing and which package installs it.
QString MissingToolMessage(const QString &tool);

// Empty when the reports' font, Arial, is drawn with Arial's metrics (Arial itself or Liberation
// Sans); else what it is drawn with and which package to install. Needs a GUI application.
QString MissingReportFontMessage();

// Fails the running test when the tool is not on the PATH.
#define REQUIRE_TOOL(tool)                                                                     \
    do {                                                                                       \
        const QString missingTool = MissingToolMessage(QStringLiteral(tool));                  \
        QVERIFY2(missingTool.isEmpty(), qPrintable(missingTool));                              \
    } while (false)

// Fails the running test when reports would be measured with another font than on every
// machine the expected layouts were written for.
#define REQUIRE_REPORT_FONT()                                                                  \
    do {                                                                                       \
        const QString missingFont = MissingReportFontMessage();                                \
        QVERIFY2(missingFont.isEmpty(), qPrintable(missingFont));                              \
    } while (false)
