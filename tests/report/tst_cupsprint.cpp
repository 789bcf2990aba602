// Print jobs through the real print and page setup dialogs to a CUPS scheduler the test starts
// itself: what CUPS receives (its answer, the job's pages and paper) is what the dialogs chose.
#include "printing/report/Report.h"
#include "printing/report/ReportPreview.h"
#include "ui/QtInteraction.h"

#include "ModalAnswers.h"
#include "PayeePages.h"
#include "PdfText.h"
#include "Prerequisites.h"
#include "PrivateCups.h"
#include "register/MemTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTest>

namespace {

// A report of numbered rows ("Row 1", "Row 2"...) on the paper of the printer it previews on;
// with onePerPage, each row on a page of its own.
struct RowsReport
{
    RowsReport(int rows, bool onePerPage)
        : table(QList<TFieldDef>{{QStringLiteral("ID"), TFieldType::AutoInc},
                                 {QStringLiteral("Payee"), TFieldType::String, 100}})
    {
        for (int i = 1; i <= rows; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("Payee"), QStringLiteral("Row %1").arg(i));
            table.Post();
        }
        report.AddDataPage();
        TReportPage *page = report.AddPage();
        AddPayeePerPageBand(*page, table)->StartNewPage = onePerPage;
        report.DocumentName = QStringLiteral("Transactions List - home.pnl");
    }

    TMemTable table;
    TReport report;
};

QPushButton *button(QWidget &dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    return box ? box->button(which) : nullptr;
}

template <typename Widget>
Widget &child(QWidget &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("Qt's dialog has no %s", name);
    return *widget;
}

void pick(QComboBox &combo, const QString &text)
{
    const int index = combo.findText(text);
    if (index < 0)
        qFatal("no choice %s", qPrintable(text));
    combo.setCurrentIndex(index);
}

// The print dialog as a user fills it: the choices made, then Print.
ModalAnswers::Answer printDialog(const std::function<void(QWidget &)> &choose)
{
    return [choose](QWidget &dialog) {
        QVERIFY(qobject_cast<QPrintDialog *>(&dialog));
        choose(dialog);
        button(dialog, QDialogButtonBox::Ok)->click();
    };
}

void choosePrinter(QWidget &printDialog, const QString &name)
{
    pick(child<QComboBox>(printDialog, "printers"), name);
}

void choosePages(QWidget &printDialog, int from, int to)
{
    child<QRadioButton>(printDialog, "printRange").setChecked(true);
    child<QSpinBox>(printDialog, "from").setValue(from);
    child<QSpinBox>(printDialog, "to").setValue(to);
}

// The paper picked in a page setup (Page Setup, or the print dialog's Properties), then OK.
ModalAnswers::Answer choosePaper(const QString &paper)
{
    return [paper](QWidget &dialog) {
        pick(child<QComboBox>(dialog, "pageSizeCombo"), paper);
        button(dialog, QDialogButtonBox::Ok)->click();
    };
}

QString tool(const char *name, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(name), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF, trimmed: "Row 5|Row 3".
QString pageTexts(const QByteArray &pdf)
{
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return QStringLiteral("(cannot write the document)");
    QStringList pages = PdfFileText(file.fileName()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages.join(u'|');
}

QString firstPageSize(const QByteArray &pdf)
{
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return QString();
    const QString info = tool("pdfinfo", {file.fileName()});
    const qsizetype at = info.indexOf(QStringLiteral("Page size:"));
    return at < 0 ? QString() : info.mid(at + 10).section(u'p', 0, 0).trimmed();
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refusedOrMissingPrinterIsReported_data();
    void refusedOrMissingPrinterIsReported();
    void oddOrEvenPagesWithReverse_data();
    void oddOrEvenPagesWithReverse();
    void anotherPrinterGetsItsPaper();
    void paperOfPageSetupOrPropertiesIsPrinted();
    void rangeIsChosenAgainOnNewPages();

private:
    // The one job the last print sent.
    int newJob();

    std::unique_ptr<PrivateCups> m_cups;
    QtInteraction m_interaction;
    QList<int> m_jobsBefore;
};

void TestCupsPrint::initTestCase()
{
    REQUIRE_TOOL("pdftotext");
    m_cups = std::make_unique<PrivateCups>();
    QVERIFY2(m_cups->failure().isEmpty(),
             qPrintable(QStringLiteral("No CUPS scheduler of the test's own: ")
                        + m_cups->failure()));
    QVERIFY(m_cups->addPrinter(QStringLiteral("a4"), QStringLiteral("A4"), true));
    QVERIFY(m_cups->addPrinter(QStringLiteral("letter"), QStringLiteral("Letter")));
    QVERIFY(m_cups->addPrinter(QStringLiteral("legal"), QStringLiteral("Legal")));
    Interaction::install(&m_interaction);
}

void TestCupsPrint::init()
{
    m_jobsBefore = m_cups->jobs();
}

int TestCupsPrint::newJob()
{
    QList<int> jobs = m_cups->jobs();
    for (int old : std::as_const(m_jobsBefore))
        jobs.removeOne(old);
    return jobs.size() == 1 ? jobs.first() : 0;
}

void TestCupsPrint::refusedOrMissingPrinterIsReported_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refusing jobs")
        << "refuser" << "cupsreject" << QStringList{"-r", "Out of paper", "refuser"}
        << "Destination \"refuser\" is not accepting jobs.";
    QTest::newRow("deleted") << "leaver" << "lpadmin" << QStringList{"-x", "leaver"}
                             << "The printer or class does not exist.";
}

// Catches a job that CUPS never took reported as printed: the preview closed and no job
// anywhere, because Qt's CUPS engine ignores CUPS's answer.
void TestCupsPrint::refusedOrMissingPrinterIsReported()
{
    QFETCH(QString, printer);
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QVERIFY(m_cups->addPrinter(printer, QStringLiteral("A4")));
    RowsReport rows(2, true);
    TReportPreviewDialog preview(rows.report);
    preview.show();
    preview.Printer().setPrinterName(printer);
    ModalAnswers modal;
    modal.answers << printDialog([&](QWidget &) { QVERIFY(m_cups->run(tool, arguments)); })
                  << ModalAnswers::click(QMessageBox::Ok);

    preview.Print();
    QFETCH(QString, reason);
    QCOMPARE(modal.shown, QStringList({"QPrintDialog",
                                       "QMessageBox: The printer \"" + printer
                                           + "\" did not accept the job, so nothing was "
                                             "printed: "
                                           + reason}));
    QVERIFY(preview.isVisible());
    QCOMPARE(preview.result(), int(QDialog::Rejected));
    QCOMPARE(m_cups->jobs(), m_jobsBefore);
}

void TestCupsPrint::oddOrEvenPagesWithReverse_data()
{
    QTest::addColumn<int>("pageCount");
    // "from-to" in the dialog's page range, "=list" in its Pages field
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("pageSet");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("printed");
    QStringList oddDown;
    for (int page = 65; page >= 1; page -= 2)
        oddDown << QStringLiteral("Row %1").arg(page);
    QTest::newRow("all odd pages of 66, reverse")
        << 66 << "" << "Odd Pages" << true << oddDown.join(u'|');
    QTest::newRow("pages 2-5, odd, reverse") << 6 << "2-5" << "Odd Pages" << true << "Row 5|Row 3";
    QTest::newRow("pages 2-5, even") << 6 << "2-5" << "Even Pages" << false << "Row 2|Row 4";
    QTest::newRow("Pages field 2-3,6") << 6 << "=2-3,6" << "All Pages" << false
                                       << "Row 2|Row 3|Row 6";
    QTest::newRow("Pages field 2-6, odd, reverse") << 6 << "=2-6" << "Odd Pages" << true
                                                   << "Row 5|Row 3";
}

// Catches CUPS choosing odd or even pages (or a page range) again from the pages the program
// already chose and turned: the other half of the pages printed, or the wrong ones.
void TestCupsPrint::oddOrEvenPagesWithReverse()
{
    QFETCH(int, pageCount);
    QFETCH(QString, pages);
    QFETCH(QString, pageSet);
    QFETCH(bool, reverse);
    RowsReport rows(pageCount, true);
    TReportPreviewDialog preview(rows.report);
    preview.show();
    // Qt 6.4's dialog takes its Pages field only from a printer that already has a range, as
    // after an earlier print of some pages.
    if (pages.startsWith(u'=')) {
        preview.Printer().setPrintRange(QPrinter::PageRange);
        preview.Printer().setPageRanges(QPageRanges::fromString(QStringLiteral("1")));
    }
    ModalAnswers modal;
    modal.answers << printDialog([&](QWidget &dialog) {
        if (pages.startsWith(u'=')) {
            child<QRadioButton>(dialog, "pagesRadioButton").setChecked(true);
            child<QLineEdit>(dialog, "pagesLineEdit").setText(pages.mid(1));
        } else if (!pages.isEmpty()) {
            choosePages(dialog, pages.section(u'-', 0, 0).toInt(),
                        pages.section(u'-', 1).toInt());
        }
        pick(child<QComboBox>(dialog, "pageSetCombo"), pageSet);
        child<QCheckBox>(dialog, "reverse").setChecked(reverse);
    });

    preview.Print();
    QCOMPARE(modal.shown, QStringList({"QPrintDialog"}));
    QCOMPARE(preview.result(), int(QDialog::Accepted));
    const int job = newJob();
    QVERIFY(job > 0);
    const QMap<QString, QString> attributes = m_cups->jobAttributes(job);
    QCOMPARE(attributes.value("job-printer-uri").section(u'/', -1), QStringLiteral("a4"));
    QCOMPARE(attributes.value("job-name"), QStringLiteral("Transactions List - home.pnl"));
    QVERIFY2(!attributes.contains("page-set") && !attributes.contains("page-ranges"),
             qPrintable(attributes.value("page-set") + attributes.value("page-ranges")));
    QTEST(pageTexts(m_cups->document(job)), "printed");
}

// Catches a job sent to a Letter printer on the A4 paper of the preview, without a word; and
// copies made twice over, by the program and by CUPS.
void TestCupsPrint::anotherPrinterGetsItsPaper()
{
    RowsReport rows(2, true);
    TReportPreviewDialog preview(rows.report);
    preview.show();
    QCOMPARE(preview.Printer().printerName(), QStringLiteral("a4"));
    ModalAnswers modal;
    modal.answers << printDialog([](QWidget &dialog) {
        choosePrinter(dialog, QStringLiteral("letter"));
        child<QSpinBox>(dialog, "copies").setValue(2);
    }) << ModalAnswers::click(QMessageBox::Yes);

    preview.Print();
    QCOMPARE(modal.shown.size(), 2);
    QVERIFY2(modal.shown[1].contains("US Letter"), qPrintable(modal.shown[1]));
    QCOMPARE(rows.report.PreparedPages().Pages.first().Size, QSizeF(816, 1056));
    const int job = newJob();
    QVERIFY(job > 0);
    const QMap<QString, QString> attributes = m_cups->jobAttributes(job);
    QCOMPARE(attributes.value("job-printer-uri").section(u'/', -1), QStringLiteral("letter"));
    QCOMPARE(attributes.value("media"), QStringLiteral("Letter"));
    QCOMPARE(attributes.value("copies"), QStringLiteral("2"));
    QCOMPARE(pageTexts(m_cups->document(job)), QStringLiteral("Row 1|Row 2"));
    QCOMPARE(firstPageSize(m_cups->document(job)), QStringLiteral("612 x 792"));
}

// Catches the paper shown in the print dialog's Properties ignored when the user picks it
// there, and the Page Setup paper lost to the dialog's reset when nobody picked any.
void TestCupsPrint::paperOfPageSetupOrPropertiesIsPrinted()
{
    RowsReport rows(2, true);
    TReportPreviewDialog preview(rows.report);
    preview.show();
    ModalAnswers modal;
    modal.answers << choosePaper(QStringLiteral("US Letter"));
    preview.PageSetup();
    QCOMPARE(rows.report.PreparedPages().Pages.first().Size, QSizeF(816, 1056));

    modal.answers << printDialog([](QWidget &) {});
    preview.Print();
    int job = newJob();
    QVERIFY(job > 0);
    QCOMPARE(m_cups->jobAttributes(job).value("media"), QStringLiteral("Letter"));
    QCOMPARE(firstPageSize(m_cups->document(job)), QStringLiteral("612 x 792"));

    // The Properties open on the printer's A4; the user takes it.
    init();
    preview.setResult(QDialog::Rejected);
    modal.answers << printDialog([](QWidget &dialog) {
        child<QPushButton>(dialog, "properties").click();
    }) << choosePaper(QStringLiteral("A4")) << ModalAnswers::click(QMessageBox::Yes);
    preview.Print();
    QCOMPARE(modal.shown.size(), 5);
    QCOMPARE(modal.shown[3], QStringLiteral("QPrintPropertiesDialog"));
    QVERIFY2(modal.shown[4].contains("A4"), qPrintable(modal.shown[4]));
    job = newJob();
    QVERIFY(job > 0);
    QCOMPARE(m_cups->jobAttributes(job).value("media"), QStringLiteral("A4"));
    QCOMPARE(firstPageSize(m_cups->document(job)), QStringLiteral("595 x 842"));
    QCOMPARE(preview.result(), int(QDialog::Accepted));
}

// Catches a range typed against the pages of the old paper printed from the new pages.
void TestCupsPrint::rangeIsChosenAgainOnNewPages()
{
    RowsReport rows(100, false);
    TReportPreviewDialog preview(rows.report);
    preview.show();
    const qsizetype a4Pages = rows.report.PreparedPages().Pages.size();
    ModalAnswers modal;
    int secondMaximum = 0;
    modal.answers << printDialog([](QWidget &dialog) {
        choosePrinter(dialog, QStringLiteral("legal"));
        choosePages(dialog, 2, 2);
    }) << ModalAnswers::click(QMessageBox::Ok)
                  << printDialog([&](QWidget &dialog) {
                         QVERIFY(child<QRadioButton>(dialog, "printAll").isChecked());
                         secondMaximum = static_cast<QPrintDialog &>(dialog).maxPage();
                         choosePages(dialog, 2, 2);
                     });

    preview.Print();
    const TPreparedReport &legal = rows.report.PreparedPages();
    QVERIFY(legal.Pages.size() < a4Pages);
    QCOMPARE(modal.shown.size(), 3);
    QCOMPARE(modal.shown[1],
             QStringLiteral("QMessageBox: The report is now laid out on the printer's paper, US "
                            "Legal, in %1 pages, as the preview shows. Choose the pages to print "
                            "again.")
                 .arg(legal.Pages.size()));
    QCOMPARE(secondMaximum, int(legal.Pages.size()));
    const int job = newJob();
    QVERIFY(job > 0);
    QCOMPARE(m_cups->jobAttributes(job).value("media"), QStringLiteral("Legal"));
    QString secondPage;
    for (const TPreparedObject &object : legal.Pages[1].Objects)
        secondPage += (secondPage.isEmpty() ? "" : " ") + object.Text;
    QCOMPARE(pageTexts(m_cups->document(job)), secondPage);
}

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
