/*
 * Checks the machine for external programs and for the report font. Each check returns an empty
 * string when the need is met; otherwise it returns a message naming what is missing and, where
 * known, the package that supplies it. The REQUIRE macros turn a non-empty message into a test
 * failure.
 */
#include "Prerequisites.h"

#include "printing/report/ReportObjects.h"

#include <QFontInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

QString installHint(const QString &package)
{
    return QStringLiteral("install the package %1 (scripts/install-deps.sh does)").arg(package);
}

} // namespace

// A tool missing from the table gets a message without a hint: "foo is not installed" rather than
// "pdfinfo is not installed: install the package poppler-utils (...)".
QString MissingToolMessage(const QString &tool)
{
    if (!QStandardPaths::findExecutable(tool).isEmpty())
        return QString();
    // The Debian package that has each tool.
    static const QHash<QString, QString> packages{
        {QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")},
        {QStringLiteral("pdfinfo"), QStringLiteral("poppler-utils")},
        {QStringLiteral("python3"), QStringLiteral("python3")},
    };
    const QString package = packages.value(tool);
    if (package.isEmpty())
        return QStringLiteral("%1 is not installed").arg(tool);
    return QStringLiteral("%1 is not installed: %2").arg(tool, installHint(package));
}

QString MissingReportFontMessage()
{
    const QString requested = TReportFont().Name;
    // QFontInfo reports the family actually matched for the requested name, so a substituted font
    // shows up here.
    const QString drawn = QFontInfo(QFont(requested)).family();
    if (drawn == requested || drawn == QStringLiteral("Liberation Sans"))
        return QString();
    return QStringLiteral("Reports ask for %1, which this machine draws with %2, whose widths "
                          "differ: %3")
        .arg(requested, drawn, installHint(QStringLiteral("fonts-liberation2")));
}
