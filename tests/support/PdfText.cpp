// Running pdftotext.
#include "PdfText.h"

#include "printing/report/ReportPdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QString PdfFileText(const QString &fileName, bool layout)
{
    // pdftotext writes the text to standard output when the output name is "-"; options must come
    // before the file name, hence prepend.
    QStringList arguments{fileName, QStringLiteral("-")};
    if (layout)
        arguments.prepend(QStringLiteral("-layout"));
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), arguments);
    // Also false when the process could not start, for instance when findExecutable found nothing
    // on the PATH and returned an empty program name.
    if (!process.waitForFinished()) {
        qWarning("pdftotext did not run: %s", qPrintable(process.errorString()));
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("pdftotext could not read %s: %s", qPrintable(fileName),
                 process.readAllStandardError().trimmed().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString ExportedPdfText(const TPreparedReport &report, bool layout)
{
    // The folder and the PDF in it are removed when dir goes out of scope, which is after
    // pdftotext has read the file.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("report.pdf"));
    ExportReportToPdf(report, fileName);
    return PdfFileText(fileName, layout);
}
