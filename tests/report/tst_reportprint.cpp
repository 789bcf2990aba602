// Print jobs of the preview: page ranges, page order and copies; the paper of the preview, the
// printer and the PDF agreeing; document names; the preview's own tools; failed PDF writes.
#include "printing/CheckLayouts.h"
#include "printing/WizardTables.h"
#include "printing/report/PrintedPages.h"
#include "printing/report/Report.h"
#include "printing/report/ReportPdf.h"
#include "printing/report/ReportPreview.h"
#include "printing/report/ReportPrint.h"

#include "FileSizeLimit.h"
#include "PayeePages.h"
#include "Prerequisites.h"
#include "ScriptedInteraction.h"
#include "WindowTimeout.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One page per row: "Page A", "Page B"...
struct PagedReport
{
    // Builds a two-field table with one row per page, then a report with one A4 page that carries
    // a payee-per-page band over that table, and prepares it so that PreparedPages() is ready for
    // the tests. With more than 26 pages the letters run past Z into other characters.
    explicit PagedReport(int pages)
        : table(QList<TFieldDef>{{QStringLiteral("ID"), TFieldType::AutoInc},
                                 {QStringLiteral("Payee"), TFieldType::String, 100}})
    {
        for (int i = 0; i < pages; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("Payee"), QStringLiteral("Page %1").arg(QChar('A' + i)));
            table.Post();
        }
        report.AddDataPage();
        TReportPage *page = report.AddPage();
        // A fixed A4 paper keeps the layout independent of the printer's default paper;
        // previewPrinterAndPdfShareOnePaper resets it so that the printer's paper is used instead.
        page->PaperSize = QPageSize(QPageSize::A4);
        AddPayeePerPageBand(*page, table);
        // The tests expect this name as the printer's docName, as the PDF Title, and, with its
        // ".pnl" turned into ".pdf", as the proposed export file name.
        report.DocumentName = QStringLiteral("Transactions List - home.pnl");
        report.PrepareReport();
    }

    // Declared before report, so the table is constructed before the constructor body fills it and
    // is destroyed only after the report that was built over it.
    TMemTable table;
    TReport report;
};

// Finds the tool on PATH, waits with QProcess's default timeout, and returns only its standard
// output as UTF-8. Standard error and the exit code are dropped. A tool that is not found yields
// an empty string.
QString run(const char *tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QString::fromLatin1(tool)), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, trimmed: "Page B|Page C".
QString pageTexts(const QString &pdf)
{
    // pdftotext with "-" writes to standard output and ends every page with a form feed, so
    // splitting on it gives one piece per page plus an empty last piece. For example, "Page
    // B\n\fPage C\n\f" splits into "Page B\n", "Page C\n" and "".
    QStringList pages = run("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(u'\f');
    // Drops only that trailing empty piece; a blank page in the middle stays and shows as an empty
    // field between two bars.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // simplified() collapses the padding that -layout adds, so each page compares as plain words
    // such as "Page B".
    for (QString &page : pages)
        page = page.simplified();
    return pages.join(u'|');
}

// Matches "Key: value" on any line of pdfinfo's output, since MultilineOption anchors ^ and $ per
// line. For example, "Pages:           3" gives "3". When the key is missing, captured(1) is
// empty.
QString pdfInfo(const QString &pdf, const QString &key)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(run("pdfinfo", {pdf})).captured(1).trimmed();
}

// Sends the printer's output to a PDF file instead of a physical printer. Tests call this both
// directly and from inside scripted print-dialog answers.
void printToFile(QPrinter &printer, const QString &fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
}

// A file that cannot be opened reads as an empty array, so a missing file never compares equal to
// non-empty content.
QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each private slot is a QtTest function run in declaration order; a slot ending in _data supplies
// the rows that its namesake reads with QFETCH and QTEST.
class TestReportPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printedPagesFollowTheChoice_data();
    void printedPagesFollowTheChoice();
    void noPagePrintedSaysWhy_data();
    void noPagePrintedSaysWhy();
    void pdfPrinterGetsRangeOrderAndCopies_data();
    void pdfPrinterGetsRangeOrderAndCopies();
    void rangeWithoutPagesIsRefused();
    void failedPdfWriteKeepsTheOldFile();
    void printActionPrintsTheChosenRange();
    void paperAfterPrintDialog_data();
    void paperAfterPrintDialog();
    void pageSetChosen_data();
    void pageSetChosen();
    void pdfFileName_data();
    void pdfFileName();
    void paperChangedInPrintDialogIsShownBeforePrinting();
    void previewPrinterAndPdfShareOnePaper();
    void checksKeepTheirPlaceOnEveryPaper_data();
    void checksKeepTheirPlaceOnEveryPaper();
    void previewToolsNeedNoQtInternals();

private:
    // One temporary directory holds every PDF the tests write. Each test uses its own file name,
    // or the data tag, so rows never overwrite each other's output.
    QTemporaryDir m_dir;
};

void TestReportPrint::initTestCase()
{
    // If initTestCase fails, QtTest runs none of the other tests, so no test writes into an
    // unusable directory.
    QVERIFY(m_dir.isValid());
}

// Ranges are 1-based page numbers, as typed in a print dialog, while expected lists 0-based
// indices into the 4 prepared pages. For example, "2-3" gives {1, 2}.
void TestReportPrint::printedPagesFollowTheChoice_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<TPageSet>("pageSet");
    QTest::addColumn<bool>("lastFirst");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("expected");
    const TPageSet all = TPageSet::All;
    const TPageSet odd = TPageSet::Odd;
    const TPageSet even = TPageSet::Even;
    QTest::newRow("all") << "" << 0 << all << false << 1 << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("range") << "2-3" << 0 << all << false << 1 << true << QList<int>{1, 2};
    QTest::newRow("two ranges")
        << "1,3-4" << 0 << all << false << 1 << true << QList<int>{0, 2, 3};
    // The range is clipped to the report: "3-9" on 4 pages keeps pages 3 and 4, which are indices
    // 2 and 3.
    QTest::newRow("past the end") << "3-9" << 0 << all << false << 1 << true << QList<int>{2, 3};
    QTest::newRow("outside") << "5-6" << 0 << all << false << 1 << true << QList<int>{};
    // With CurrentPage 2, only page 2 (index 1) is expected, even though the range is 1-4 and the
    // set is Odd.
    QTest::newRow("current page") << "1-4" << 2 << odd << false << 1 << true << QList<int>{1};
    QTest::newRow("reverse") << "1-3" << 0 << all << true << 1 << true << QList<int>{2, 1, 0};
    // Odd pages 1 and 3 are taken first and then reversed, giving {2, 0}. Reversing first and then
    // taking every other page of {3, 2, 1, 0} would give {3, 1}, which are the even pages.
    QTest::newRow("odd, reverse") << "" << 0 << odd << true << 1 << true << QList<int>{2, 0};
    QTest::newRow("even, reverse") << "" << 0 << even << true << 1 << true << QList<int>{3, 1};
    // Odd refers to the page number, not the position in the range: of pages 2, 3 and 4, only page
    // 3 (index 2) is odd.
    QTest::newRow("odd of a range from an even page, reverse")
        << "2-4" << 0 << odd << true << 1 << true << QList<int>{2};
    QTest::newRow("even, no page") << "3" << 0 << even << false << 1 << true << QList<int>{};
    // Collated copies repeat the whole selection in turn; uncollated copies repeat each page
    // before the next, as the following row shows.
    QTest::newRow("collated")
        << "2-3" << 0 << all << false << 2 << true << QList<int>{1, 2, 1, 2};
    QTest::newRow("uncollated")
        << "2-3" << 0 << all << false << 2 << false << QList<int>{1, 1, 2, 2};
    // The order is turned first and then each page is repeated: pages 2, 1 become {1, 1, 0, 0}.
    QTest::newRow("reverse uncollated")
        << "1-2" << 0 << all << true << 2 << false << QList<int>{1, 1, 0, 0};
}

// Catches a range, odd or even pages, order or copy count ignored, odd pages taken after the
// order is turned (the even ones then print), or collation turned the wrong way round.
void TestReportPrint::printedPagesFollowTheChoice()
{
    QFETCH(QString, ranges);
    TPrintChoice choice;
    // An empty string gives empty ranges, which the rows use to mean every page.
    choice.Ranges = QPageRanges::fromString(ranges);
    QFETCH(int, currentPage);
    choice.CurrentPage = currentPage;
    QFETCH(TPageSet, pageSet);
    choice.PageSet = pageSet;
    QFETCH(bool, lastFirst);
    choice.LastPageFirst = lastFirst;
    QFETCH(int, copies);
    choice.Copies = copies;
    QFETCH(bool, collate);
    choice.Collate = collate;
    QTEST(PrintedPages(4, choice), "expected");
}

// Two messages are expected: one when the odd or even set removes pages that are in the report,
// and one when the range lies wholly outside it. The latter uses "page" or "pages" to match the
// count.
void TestReportPrint::noPagePrintedSaysWhy_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<TPageSet>("pageSet");
    QTest::addColumn<QString>("message");
    const QString noEven =
        QStringLiteral("The pages chosen to print hold no even page, so nothing was printed.");
    // A one-page report has only page 1, which is in the report but odd, so the even-page message
    // applies rather than the out-of-range one.
    QTest::newRow("even of one page") << 1 << "" << TPageSet::Even << noEven;
    QTest::newRow("even of page 3") << 4 << "3" << TPageSet::Even << noEven;
    QTest::newRow("range beyond the report")
        << 4 << "5-6" << TPageSet::Odd
        << "None of the pages chosen to print is in the report, which has 4 pages.";
    QTest::newRow("one page")
        << 1 << "2" << TPageSet::All
        << "None of the pages chosen to print is in the report, which has 1 page.";
}

// Catches odd or even pages that leave nothing to print told as pages beyond the report, when
// the page chosen is in it.
void TestReportPrint::noPagePrintedSaysWhy()
{
    QFETCH(int, pageCount);
    QFETCH(QString, ranges);
    QFETCH(TPageSet, pageSet);
    TPrintChoice choice;
    choice.Ranges = QPageRanges::fromString(ranges);
    choice.PageSet = pageSet;
    // Checking that nothing prints first ties each message to a choice that truly prints nothing.
    QVERIFY(PrintedPages(pageCount, choice).isEmpty());
    QTEST(NoPagePrintedMessage(pageCount, choice), "message");
}

// A from of 0 means no range is set on the printer, so the whole 3-page report prints. The from
// and to values are 1-based, as in QPrinter::setFromTo.
void TestReportPrint::pdfPrinterGetsRangeOrderAndCopies_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("lastFirst");
    QTest::addColumn<QString>("pages");
    QTest::newRow("every page") << 0 << 0 << 1 << true << false << "Page A|Page B|Page C";
    QTest::newRow("pages 2 to 2") << 2 << 2 << 1 << true << false << "Page B";
    QTest::newRow("two collated copies")
        << 2 << 3 << 2 << true << false << "Page B|Page C|Page B|Page C";
    QTest::newRow("two copies not collated")
        << 2 << 3 << 2 << false << false << "Page B|Page B|Page C|Page C";
    QTest::newRow("last page first") << 0 << 0 << 1 << true << true << "Page C|Page B|Page A";
}

// Catches a print job that paints every prepared page whatever the print dialog chose, as
// "Print to File" and printers without their own copies receive it.
void TestReportPrint::pdfPrinterGetsRangeOrderAndCopies()
{
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfinfo");
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, lastFirst);
    PagedReport paged(3);
    QPrinter printer(QPrinter::HighResolution);
    // Using the data tag as the file name gives each row its own PDF in the shared directory.
    const QString fileName = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    printToFile(printer, fileName);
    printer.setDocName(paged.report.DocumentName);
    // Only a positive from switches the printer to PageRange; otherwise it keeps printing all
    // pages.
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);

    // The expected texts list every copy as separate pages in the chosen order, so the job itself
    // must paint the range, order and copies into the file.
    PrintReport(paged.report.PreparedPages(), printer, 1);
    QTEST(pageTexts(fileName), "pages");
    // Cross-checks pdfinfo's page count against the pages that pdftotext read. For example, "Page
    // B|Page C" has one bar, so it must be 2 pages.
    QCOMPARE(pdfInfo(fileName, QStringLiteral("Pages")).toInt(),
             pageTexts(fileName).count(u'|') + 1);
    // The Title comes from the docName set above, so the job has to pass the name on to the PDF.
    QCOMPARE(pdfInfo(fileName, QStringLiteral("Title")),
             QStringLiteral("Transactions List - home.pnl"));
}

// Catches a range beyond the report printed as an empty job or reported as success.
void TestReportPrint::rangeWithoutPagesIsRefused()
{
    PagedReport paged(2);
    QPrinter printer;
    const QString fileName = m_dir.filePath(QStringLiteral("none.pdf"));
    printToFile(printer, fileName);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(5, 6);
    // The macro fails both when nothing is thrown and when another exception type is thrown.
    QVERIFY_THROWS_EXCEPTION(PennyloftError,
                             PrintReport(paged.report.PreparedPages(), printer, 1));
    // Pages 5-6 of a 2-page report must be refused before the printer creates any output file.
    QVERIFY(!QFile::exists(fileName));
}

// Catches a PDF cut short by a full disk reported as written, or the old file lost with it.
void TestReportPrint::failedPdfWriteKeepsTheOldFile()
{
    PagedReport paged(3);
    const QString fileName = m_dir.filePath(QStringLiteral("limited.pdf"));
    // Stands for an earlier export that must survive the failed write. The block closes the file,
    // through QFile's destructor, before the export starts.
    const QByteArray old("%PDF-1.4 the earlier export");
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QString message;
    {
        const FileSizeLimit limit(1024);
        // Fails at once if no size limit is in place, so the test cannot pass without a write ever
        // failing.
        QVERIFY(limit.isSet());
        // Only PennyloftError is caught; if nothing is thrown, message stays empty and the check
        // below fails, because it must contain the non-empty file name.
        try {
            ExportReportToPdf(paged.report.PreparedPages(), fileName);
        } catch (const PennyloftError &error) {
            message = error.message();
        }
    }
    QVERIFY2(message.contains(fileName), qPrintable(message));
    // The earlier content must remain byte for byte, not be truncated or replaced by a partial
    // PDF.
    QCOMPARE(readFile(fileName), old);
    // Only limited.pdf may match, so no temporary or partial file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("limited*")}, QDir::Files),
             QStringList({QStringLiteral("limited.pdf")}));
}

// Catches the preview's Print ignoring what its print dialog chose, or a job without a name.
void TestReportPrint::printActionPrintsTheChosenRange()
{
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfinfo");
    PagedReport paged(2);
    TReportPreviewDialog dialog(paged.report);
    QCOMPARE(dialog.Printer().docName(), QStringLiteral("Transactions List - home.pnl"));
    const QString fileName = m_dir.filePath(QStringLiteral("action.pdf"));
    ScriptedInteraction interaction;
    // This answer takes the place of the print dialog: it redirects the preview's own printer to a
    // file and chooses page 2 alone, as a user would in the dialog.
    interaction.dialogAnswers.enqueue([&](QDialog &) {
        printToFile(dialog.Printer(), fileName);
        dialog.Printer().setPrintRange(QPrinter::PageRange);
        dialog.Printer().setFromTo(2, 2);
        return int(QDialog::Accepted);
    });
    dialog.findChild<QAction *>(QStringLiteral("actPrint"))->trigger();
    // Exactly one dialog and no confirmation, since the paper was not changed.
    QCOMPARE(interaction.log, QStringList({"dialog: QPrintDialog"}));
    // After printing, the preview dialog itself ends as Accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(pageTexts(fileName), QStringLiteral("Page B"));
    QCOMPARE(pdfInfo(fileName, QStringLiteral("Title")),
             QStringLiteral("Transactions List - home.pnl"));
}

// The report's paper is A5 portrait with zero margins (see the test below). Each row gives the
// printer's layout after the dialog, the printer's default paper, and whether the destination
// changed or the paper was picked in the printer's Properties.
void TestReportPrint::paperAfterPrintDialog_data()
{
    QTest::addColumn<QPageLayout>("printer");
    QTest::addColumn<QPageSize>("printerDefault");
    QTest::addColumn<bool>("otherDestination");
    QTest::addColumn<bool>("chosenInProperties");
    QTest::addColumn<TPaperAfterPrintDialog>("expected");
    const auto layout = [](QPageSize::PageSizeId id, QPageLayout::Orientation orientation) {
        return QPageLayout(QPageSize(id), orientation, QMarginsF(4, 4, 4, 4));
    };
    const auto portrait = QPageLayout::Portrait;
    const QPageSize a4(QPageSize::A4);
    // The A5 matches the report; only the margins differ, and margins alone are no change of
    // paper.
    QTest::newRow("same paper, other margins")
        << layout(QPageSize::A5, portrait) << a4 << false << false
        << TPaperAfterPrintDialog::Unchanged;
    // When the paper still matches, another printer and a Properties choice leave it Unchanged.
    QTest::newRow("same paper on another printer")
        << layout(QPageSize::A5, portrait) << a4 << true << true
        << TPaperAfterPrintDialog::Unchanged;
    // A4 equals the printer's default and nothing was chosen deliberately, so it is read as the
    // dialog's reset and the report's A5 is restored.
    QTest::newRow("reset to the printer's default")
        << layout(QPageSize::A4, portrait) << a4 << false << false
        << TPaperAfterPrintDialog::RestoreReportPaper;
    // The same A4 counts as a real change once the destination differs, and likewise when it was
    // picked in the Properties.
    QTest::newRow("another printer's default")
        << layout(QPageSize::A4, portrait) << a4 << true << false
        << TPaperAfterPrintDialog::LayOutAgain;
    QTest::newRow("default paper chosen in the Properties")
        << layout(QPageSize::A4, portrait) << a4 << false << true
        << TPaperAfterPrintDialog::LayOutAgain;
    QTest::newRow("other paper chosen")
        << layout(QPageSize::Legal, portrait) << a4 << false << false
        << TPaperAfterPrintDialog::LayOutAgain;
    // The paper size equals the default, but the orientation differs from the report's portrait,
    // so the pages are laid out again.
    QTest::newRow("default paper turned")
        << layout(QPageSize::A4, QPageLayout::Landscape) << a4 << false << false
        << TPaperAfterPrintDialog::LayOutAgain;
    // An invalid default QPageSize cannot match, so any different paper means laying out again.
    QTest::newRow("printer without a default")
        << layout(QPageSize::A4, portrait) << QPageSize() << false << false
        << TPaperAfterPrintDialog::LayOutAgain;
}

// Catches the Page Setup choice lost to the print dialog's reset, or a deliberate change of
// paper or printer in the print dialog printed on pages laid out for the old paper.
void TestReportPrint::paperAfterPrintDialog()
{
    QFETCH(QPageLayout, printer);
    QFETCH(QPageSize, printerDefault);
    QFETCH(bool, otherDestination);
    QFETCH(bool, chosenInProperties);
    const QPageLayout report(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
    // The brace pair fills the two flags in order: other destination first, then chosen in
    // Properties.
    QTEST(PaperAfterPrintDialog(report, printer, printerDefault,
                                {otherDestination, chosenInProperties}),
          "expected");
}

// The set comes as the dialog's "odd"/"even" text together with the range's first page. A range
// starting on an even page swaps the set: from page 2, the dialog's "even" means its 2nd, 4th…
// pages, which are pages 3, 5…, so the result is Odd.
void TestReportPrint::pageSetChosen_data()
{
    QTest::addColumn<QString>("cupsPageSet");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<TPageSet>("expected");
    // An empty text means All, whatever the first page.
    QTest::newRow("none") << "" << 2 << TPageSet::All;
    QTest::newRow("all") << "all" << 1 << TPageSet::All;
    QTest::newRow("odd of every page") << "odd" << 1 << TPageSet::Odd;
    QTest::newRow("even from page 3") << "even" << 3 << TPageSet::Even;
    QTest::newRow("odd from page 2: the dialog counted from 2") << "even" << 2 << TPageSet::Odd;
    QTest::newRow("even from page 2") << "odd" << 2 << TPageSet::Even;
}

// Catches odd pages of a range starting on an even page printed as the even ones: Qt's dialog
// counts them from the range's first page.
void TestReportPrint::pageSetChosen()
{
    QFETCH(QString, cupsPageSet);
    QFETCH(int, firstPage);
    QTEST(PageSetChosen(cupsPageSet, firstPage), "expected");
}

// The last extension of the document name becomes ".pdf" and earlier dots stay; a name without an
// extension gets ".pdf" appended, and an empty one gives "print.pdf".
void TestReportPrint::pdfFileName_data()
{
    QTest::addColumn<QString>("documentName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("register file") << "Transactions List - home.pnl"
                                   << "Transactions List - home.pdf";
    QTest::newRow("dots in the name") << "Checks - home.2026 budget.pnl"
                                      << "Checks - home.2026 budget.pdf";
    QTest::newRow("untitled") << "Checks - Untitled" << "Checks - Untitled.pdf";
    QTest::newRow("no name") << "" << "print.pdf";
}

// Catches Export PDF and the print dialog's Print to File offering two names for one report.
void TestReportPrint::pdfFileName()
{
    QFETCH(QString, documentName);
    QTEST(PdfFileNameFor(documentName), "expected");
}

// Catches pages printed on paper they were not laid out for, without the user seeing it.
void TestReportPrint::paperChangedInPrintDialogIsShownBeforePrinting()
{
    REQUIRE_TOOL("pdfinfo");
    PagedReport paged(2);
    TReportPreviewDialog dialog(paged.report);
    const QString fileName = m_dir.filePath(QStringLiteral("legal.pdf"));
    ScriptedInteraction interaction;
    // Each time it answers the dialog, it redirects output to legal.pdf and switches the preview's
    // printer to Legal paper.
    const auto chooseLegal = [&](QDialog &) {
        printToFile(dialog.Printer(), fileName);
        dialog.Printer().setPageSize(QPageSize(QPageSize::Legal));
        return int(QDialog::Accepted);
    };
    auto *print = dialog.findChild<QAction *>(QStringLiteral("actPrint"));

    interaction.dialogAnswers.enqueue(chooseLegal);
    // The confirmation about the new paper is answered with No.
    interaction.confirmAnswers.enqueue(false);
    print->trigger();
    QCOMPARE(interaction.log.size(), 2);
    QVERIFY(interaction.log[1].startsWith("confirm: "));
    QVERIFY(interaction.log[1].contains("Legal"));
    // The pages are already laid out again for Legal when the question is asked: 8.5 x 14 inches
    // at 96 per inch gives 816 x 1344.
    QCOMPARE(paged.report.PreparedPages().Pages.first().Size, QSizeF(816, 1344));
    // Declining the question writes nothing.
    QVERIFY(!QFile::exists(fileName));

    interaction.dialogAnswers.enqueue(chooseLegal);
    print->trigger(); // the paper now agrees: no question
    // Only the dialog entry is added, so the log grows from 2 to 3 with no new confirmation.
    QCOMPARE(interaction.log.size(), 3);
    // Legal in PDF points, at 72 per inch, is 8.5 x 14 inches = 612 x 1008.
    QCOMPARE(pdfInfo(fileName, QStringLiteral("Page size")), QStringLiteral("612 x 1008 pts"));
}

// Catches a preview laid out on one paper while its printer or the Export PDF uses another.
void TestReportPrint::previewPrinterAndPdfShareOnePaper()
{
    REQUIRE_TOOL("pdfinfo");
    // Sets the default locale to US English for this test; the last line puts it back to C for the
    // tests after it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    PagedReport paged(1);
    // With no paper of its own, the report follows the paper of the preview's printer.
    paged.report.Pages().front()->PaperSize.reset(); // the paper of the printer
    TReportPreviewDialog dialog(paged.report);
    const QPageSize paper = dialog.Printer().pageLayout().pageSize();
    const QSizeF inches = paper.size(QPageSize::Inch);
    // Prepared page sizes are in units of 1/96 inch, so the printer's paper in inches times 96
    // must match. Letter, for example, gives 816 x 1056.
    QCOMPARE(paged.report.PreparedPages().Pages.first().Size, inches * 96);
    const QString fileName = m_dir.filePath(QStringLiteral("shared.pdf"));
    ScriptedInteraction interaction;
    // The scripted save request answers with this path; fileRequests records what the preview
    // proposed.
    interaction.saveAnswers.enqueue(fileName);
    dialog.ExportPdf();
    QCOMPARE(interaction.fileRequests.size(), 1);
    QCOMPARE(interaction.fileRequests.first().proposedName,
             QStringLiteral("Transactions List - home.pdf"));
    const QSizeF points = paper.size(QPageSize::Point);
    // section keeps the first three words, "W x H", and drops the "pts" and anything pdfinfo adds
    // after it.
    QCOMPARE(pdfInfo(fileName, QStringLiteral("Page size")).section(u' ', 0, 2),
             QStringLiteral("%1 x %2").arg(points.width()).arg(points.height()));
    QCOMPARE(pdfInfo(fileName, QStringLiteral("Title")),
             QStringLiteral("Transactions List - home.pnl"));
    QLocale::setDefault(QLocale::c());
}

// Letter portrait is the reference each row is compared against in the test below.
void TestReportPrint::checksKeepTheirPlaceOnEveryPaper_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("A4") << QPageSize(QPageSize::A4) << QPageLayout::Portrait;
    QTest::newRow("Legal") << QPageSize(QPageSize::Legal) << QPageLayout::Portrait;
    // Upright, A5 is narrower than a check: the check layouts refuse it (tst_checkwizard).
    QTest::newRow("A5 landscape") << QPageSize(QPageSize::A5) << QPageLayout::Landscape;
    QTest::newRow("Letter landscape") << QPageSize(QPageSize::Letter) << QPageLayout::Landscape;
}

// Catches a check moved or shrunk on paper other than Letter: its fields must meet the form.
void TestReportPrint::checksKeepTheirPlaceOnEveryPaper()
{
    QFETCH(QPageSize, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    // The unique_ptr takes ownership of the returned table and deletes it at the end of the test.
    std::unique_ptr<TMemTable> checks(CreateCheckTable());
    checks->Append();
    checks->SetValue(QStringLiteral("CheckNo"), 101);
    checks->SetValue(QStringLiteral("Payee"), QStringLiteral("Acme"));
    checks->Post();
    TCheckDetails details;
    details.Lines = true;
    details.TopMargin = QStringLiteral("5");
    // Builds a fresh check report on the given paper and orientation, prepares it, and returns the
    // first prepared page's scale and the bounds of each object on it.
    const auto placed = [&](const QPageSize &size, QPageLayout::Orientation turn) {
        TReport report;
        BuildCheckReport(report, TCheckLayout::Business1PerPageTop, *checks, details);
        report.Pages().front()->PaperSize = size;
        report.Pages().front()->Orientation = turn;
        report.PrepareReport();
        const TPreparedPage &page = report.PreparedPages().Pages.first();
        QList<QRectF> bounds;
        for (const TPreparedObject &object : page.Objects)
            bounds.append(object.Bounds);
        return std::pair(page.Scale, bounds);
    };
    const auto onLetter = placed(QPageSize(QPageSize::Letter), QPageLayout::Portrait);
    const auto onPaper = placed(paper, orientation);
    // A scale of 1.0 means the check was not shrunk to fit the paper.
    QCOMPARE(onPaper.first, 1.0);
    // Every object's bounds must equal those on Letter portrait, so the fields stay where the
    // printed form expects them.
    QCOMPARE(onPaper.second, onLetter.second);
}

// Catches a preview that depends on the object names inside Qt's own preview dialog: every
// tool is the program's own and drives the page view.
void TestReportPrint::previewToolsNeedNoQtInternals()
{
    PagedReport paged(3);
    TReportPreviewDialog dialog(paged.report);
    QPrintPreviewWidget &pages = dialog.Pages();
    // The preview starts in FitToWidth before it is shown.
    QCOMPARE(pages.zoomMode(), QPrintPreviewWidget::FitToWidth);
    // QVERIFY2 inside the lambda returns only from the lambda, so a missing action records a
    // failure while the test goes on.
    const auto trigger = [&dialog](const char *name) {
        auto *action = dialog.findChild<QAction *>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        action->trigger();
    };
    dialog.show();
    // The page count and the page navigation are checked only after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, WindowTimeoutMs));
    QCOMPARE(pages.pageCount(), 3);
    trigger("actFitPage");
    QCOMPARE(pages.zoomMode(), QPrintPreviewWidget::FitInView);
    trigger("actZoomIn");
    QCOMPARE(pages.zoomMode(), QPrintPreviewWidget::CustomZoom);
    trigger("actFitWidth");
    QCOMPARE(pages.zoomMode(), QPrintPreviewWidget::FitToWidth);
    trigger("actLastPage");
    // Page numbers here are 1-based, so the last of 3 pages is 3.
    QCOMPARE(pages.currentPage(), 3);
    trigger("actPreviousPage");
    QCOMPARE(pages.currentPage(), 2);
    // The program's own label must follow the navigation, showing the current page and the total.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblPageNumber"))->text(),
             QStringLiteral("Page 2 of 3"));
    trigger("actFirstPage");
    trigger("actNextPage");
    QCOMPARE(pages.currentPage(), 2);
    // These actions are only looked up, not triggered, since they would open dialogs or change the
    // zoom.
    for (const char *name : {"actPrint", "actPageSetup", "actExportPdf", "actZoomOut"})
        QVERIFY2(dialog.findChild<QAction *>(QString::fromLatin1(name)), name);
}

// QTEST_MAIN supplies main() and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"
