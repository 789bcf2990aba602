// Running pdftotext.
#include "PdfText.h"

#include "printing/report/ReportPdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString pdftotext()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

} // namespace

bool PdftotextInstalled()
{
    return !pdftotext().isEmpty();
}

QString PdfFileText(const QString &fileName, bool layout)
{
    QStringList arguments{fileName, QStringLiteral("-")};
    if (layout)
        arguments.prepend(QStringLiteral("-layout"));
    QProcess process;
    process.start(pdftotext(), arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString ExportedPdfText(const TPreparedReport &report, bool layout)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("report.pdf"));
    ExportReportToPdf(report, fileName);
    return PdfFileText(fileName, layout);
}
