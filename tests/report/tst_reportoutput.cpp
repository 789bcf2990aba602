// What prepared reports look like on paper: the MICR stand-in, text placement, the PDF export
// read back with pdftotext, and the preview's Export PDF action.
#include "printing/report/MicrGlyphs.h"
#include "printing/report/Report.h"
#include "printing/report/ReportPainter.h"
#include "printing/report/ReportPdf.h"
#include "printing/report/ReportPreview.h"

#include "PayeePages.h"
#include "PdfText.h"
#include "Prerequisites.h"
#include "ScriptedInteraction.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A page of the given size holding one text object.
TPreparedPage textPage(const QSizeF &size, const TPreparedObject &text)
{
    TPreparedPage page;
    page.Size = size;
    page.Objects.append(text);
    return page;
}

TPreparedObject textObject(const QString &text, const QRectF &bounds, THAlign align,
                           const QString &family = QStringLiteral("DejaVu Sans"))
{
    TPreparedObject object;
    object.Bounds = bounds;
    object.TextBox = bounds;
    object.Text = text;
    object.Runs = {TTextRun()};
    object.Runs.first().Text = text;
    object.Font.Name = family;
    object.Font.Size = 12;
    object.HAlign = align;
    return object;
}

QImage paint(const TPreparedPage &page)
{
    QImage image(page.Size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPreparedPage(painter, page, QRectF(QPointF(), page.Size));
    return image;
}

int inkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    }
    return ink;
}

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A small report: a title with a bold program tag around user text, and one row per payee.
void buildReport(TReport &report, TMemTable &table)
{
    report.AddDataPage();
    TReportPage *page = report.AddPage();
    page->PaperSize = QPageSize(QPageSize::A4);
    TReportBand *title = page->AddBand(TBandKind::ReportTitle);
    title->Height = 40;
    TMemoView *name = title->AddMemo();
    name->SetBounds(0, 0, 300, 20);
    name->AllowHTMLTags = true;
    name->Text = QStringLiteral("<b>Payee Income Report</b>");
    AddPayeePerPageBand(*page, table);
    report.PrepareReport();
}

std::unique_ptr<TMemTable> payees()
{
    auto table = std::make_unique<TMemTable>(QList<TFieldDef>{
        {QStringLiteral("ID"), TFieldType::AutoInc},
        {QStringLiteral("Payee"), TFieldType::String, 100}});
    for (const char *payee : {"Acme Hardware", "Bob & Sons <Ltd>"}) {
        table->Append();
        table->SetValue(QStringLiteral("Payee"), QString::fromUtf8(payee));
        table->Post();
    }
    return table;
}

} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    void micrGlyphsInkTheirOwnCells();
    void micrGlyphsAreDistinct();
    void textKeepsItsAlignmentAndBounds_data();
    void textKeepsItsAlignmentAndBounds();
    void linesAndStylesReachThePage();
    void widePageShrinksOnPaper();
    void pdfExportReadsBack();
    void pdfExportToUnwritablePlaceFails();
    void previewExportsPdf();
    void pageSetupLaysTheReportOutAgain();
    void previewOpensAtPageWidth();
};

// Catches a MICR character drawn with no shape, outside its cell, or at the wrong pitch.
void TestReportOutput::micrGlyphsInkTheirOwnCells()
{
    // Only where no MICR font is installed are the glyphs our own; that font is optional.
    if (!UseMicrStandIn(MicrFontName))
        QSKIP("an installed gnuMICR font is used as it is");
    QCOMPARE(MicrPitch(12), 12.0); // eight characters to the inch at the standard size
    const QString line = QStringLiteral("0123456789ABCD");
    const double size = 48; // large enough to count ink per cell
    const double pitch = MicrPitch(size);
    TPreparedObject micr = textObject(line, QRectF(10, 10, line.size() * pitch + 20, 80),
                                      THAlign::Left, MicrFontName);
    micr.Font.Size = size;
    const QImage image = paint(textPage(QSizeF(line.size() * pitch + 40, 100), micr));
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QRect cell(qRound(12 + i * pitch), 0, qRound(pitch), 100);
        QVERIFY2(inkIn(image, cell.adjusted(2, 0, -2, 0)) > 20, qPrintable(line.mid(i, 1)));
        QCOMPARE(inkIn(image, QRect(cell.left() - 1, 0, 2, 100)), 0); // gap between cells
    }
    const QRect box = inkBox(image);
    QVERIFY(box.height() <= qRound(pitch * 0.117 / 0.125) + 1);
    QVERIFY(box.top() >= 10);
}

// Catches two MICR characters sharing one shape (a copy-paste slip in the glyph tables).
void TestReportOutput::micrGlyphsAreDistinct()
{
    const QString line = QStringLiteral("0123456789ABCD");
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QPainterPath glyph = MicrGlyph(line[i], 12);
        QVERIFY(!glyph.isEmpty());
        QCOMPARE(MicrGlyph(line[i].toLower(), 12), glyph);
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY2(glyph != MicrGlyph(line[j], 12), qPrintable(line.mid(i, 1)));
    }
    QVERIFY(MicrGlyph(u' ', 12).isEmpty());
}

void TestReportOutput::textKeepsItsAlignmentAndBounds_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("boxLeft"); // the text box, where it differs from the bounds
    QTest::addColumn<double>("boxRight");
    QTest::newRow("left") << int(THAlign::Left) << "Date" << 100.0 << 200.0;
    QTest::newRow("right") << int(THAlign::Right) << "Date" << 100.0 << 200.0;
    QTest::newRow("centre") << int(THAlign::Center) << "Date" << 100.0 << 200.0;
    QTest::newRow("runs on to the right") << int(THAlign::Left) << "Springfield Hardware"
                                          << 100.0 << 300.0;
    QTest::newRow("runs on to the left") << int(THAlign::Right) << "-922337203685477.58"
                                         << 0.0 << 200.0;
}

// Catches alignment ignored, and text drawn in its bounds rather than the box it was fitted to
// (so cut, or run on to the wrong side).
void TestReportOutput::textKeepsItsAlignmentAndBounds()
{
    QFETCH(int, align);
    QFETCH(QString, text);
    QFETCH(double, boxLeft);
    QFETCH(double, boxRight);
    const QRectF bounds(100, 10, 100, 25);
    TPreparedObject object = textObject(text, bounds, THAlign(align));
    object.TextBox = QRectF(boxLeft, bounds.top(), boxRight - boxLeft, bounds.height());
    const QImage image = paint(textPage(QSizeF(320, 50), object));
    const QRect ink = inkBox(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY(object.TextBox.toRect().adjusted(-1, -1, 1, 1).contains(ink));
    QVERIFY(ink.height() < 20); // one line
    if (boxRight > bounds.right())
        QVERIFY(ink.right() > bounds.right() + 20);
    if (boxLeft < bounds.left())
        QVERIFY(ink.left() < bounds.left() - 20);
    switch (THAlign(align)) {
    case THAlign::Left: QVERIFY(ink.left() < boxLeft + 6); break;
    case THAlign::Right: QVERIFY(ink.right() > boxRight - 6); break;
    case THAlign::Center: QVERIFY(qAbs(ink.center().x() - bounds.center().x()) < 4); break;
    }
}

// Catches lines drawn over each other, and the colour, size and underline of markup lost on
// the way to the page.
void TestReportOutput::linesAndStylesReachThePage()
{
    TPreparedObject text = textObject(QString(), QRectF(10, 10, 100, 100), THAlign::Left);
    TTextRun big;
    big.Text = QStringLiteral("EUR\n");
    big.Size = 24;
    big.Color = Qt::red;
    TTextRun underlined;
    underlined.Text = QStringLiteral("two\nthree");
    underlined.Underline = true;
    text.Runs = {big, underlined};
    const QImage image = paint(textPage(QSizeF(120, 120), text));
    const QRect ink = inkBox(image);
    QVERIFY(ink.height() > 60); // a tall line and two more
    int red = 0;
    for (int y = 0; y < 45; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 200 && pixel.green() < 80;
        }
    }
    QVERIFY(red > 50);
    // An underline is one long stroke under "two": a row inked across the word.
    int longestRow = 0;
    for (int y = 45; y < 80; ++y)
        longestRow = std::max(longestRow, inkIn(image, QRect(10, y, 60, 1)));
    QVERIFY(longestRow > 15);
}

// Catches a page too wide for its paper painted without its scale, losing its last column.
void TestReportOutput::widePageShrinksOnPaper()
{
    TReport report;
    TReportPage *page = report.AddPage();
    page->PaperSize = QPageSize(QPageSize::A4);
    TReportBand *band = page->AddBand(TBandKind::ReportTitle);
    band->Height = 25;
    TMemoView *cleared = band->AddMemo();
    cleared->SetBounds(725, 0, 65, 25);
    cleared->HAlign = THAlign::Right;
    cleared->Text = QStringLiteral("Cleared");
    report.PrepareReport();
    const QImage image = paint(report.PreparedPages().Pages[0]);
    const QRect ink = inkBox(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.right() <= image.width() - MillimetresToUnits(page->RightMargin));
}

// Catches a PDF without extractable text, field values lost, or pages not broken per row.
void TestReportOutput::pdfExportReadsBack()
{
    REQUIRE_TOOL("pdftotext");
    auto table = payees();
    TReport report;
    buildReport(report, *table);
    QCOMPARE(report.PreparedPages().Pages.size(), 2);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("report.pdf"));
    ExportReportToPdf(report.PreparedPages(), fileName);
    const QString text = PdfFileText(fileName, true);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages[0].contains(QStringLiteral("Payee Income Report")), qPrintable(text));
    QVERIFY(pages[0].contains(QStringLiteral("Acme Hardware")));
    QVERIFY(pages[1].contains(QStringLiteral("Bob & Sons <Ltd>")));
    QVERIFY(!text.contains(QStringLiteral("<b>")));
}

// Catches a failed write reported as success.
void TestReportOutput::pdfExportToUnwritablePlaceFails()
{
    QVERIFY_THROWS_EXCEPTION(PennyloftError,
                             ExportReportToPdf({}, QStringLiteral("/nonexistent/dir/r.pdf")));
}

// Catches a preview without the Export PDF action, or one that writes nothing.
void TestReportOutput::previewExportsPdf()
{
    REQUIRE_TOOL("pdftotext");
    auto table = payees();
    TReport report;
    buildReport(report, *table);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("preview.pdf"));
    ScriptedInteraction interaction;
    interaction.saveAnswers.enqueue(fileName);
    interaction.dialogAnswers.enqueue([](QDialog &dialog) {
        auto *preview = qobject_cast<TReportPreviewDialog *>(&dialog);
        if (!preview)
            return int(QDialog::Accepted); // reported below: no file was written
        auto *exportPdf = preview->findChild<QAction *>(QStringLiteral("actExportPdf"));
        if (exportPdf && exportPdf->text() == QStringLiteral("Export PDF"))
            exportPdf->trigger();
        return int(QDialog::Rejected);
    });
    ShowReport(report, nullptr);
    QVERIFY(QFile::exists(fileName));
    QCOMPARE(report.PreparedPages().Pages.size(), 2);
    QVERIFY(PdfFileText(fileName, true).contains(QStringLiteral("Acme Hardware")));
}

// Catches a preview that prints pages laid out for another paper than the one chosen.
void TestReportOutput::pageSetupLaysTheReportOutAgain()
{
    auto table = payees();
    TReport report;
    buildReport(report, *table);
    TReportPreviewDialog dialog(report);
    ScriptedInteraction interaction;
    interaction.dialogAnswers.enqueue([&dialog](QDialog &) {
        dialog.Printer().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                                   QPageLayout::Landscape, QMarginsF()));
        return int(QDialog::Accepted);
    });
    dialog.PageSetup();
    QCOMPARE(interaction.log, QStringList({"dialog: QPageSetupDialog"}));
    QCOMPARE(report.PreparedPages().Pages.first().Size, QSizeF(1056, 816));
    QCOMPARE(report.PreparedPages().Pages.size(), 2);
}

// Catches a preview that opens fitting the whole page instead of the page's width.
void TestReportOutput::previewOpensAtPageWidth()
{
    auto table = payees();
    TReport report;
    buildReport(report, *table);
    TReportPreviewDialog dialog(report);
    auto *pages = dialog.findChild<QPrintPreviewWidget *>();
    QVERIFY(pages);
    QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
