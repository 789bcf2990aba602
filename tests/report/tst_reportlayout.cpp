// Laying reports out into prepared pages: band order and placement, page breaks, master data
// per row, alignment, markup and names, all read from the prepared-page model.
#include "printing/report/Report.h"

#include "platform/PennyloftError.h"
#include "register/MemTable.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds an in-memory table with ID, Payee and Print columns and one posted row per name, in the
// order given, each with Print set true; ID is never set here. The caller owns the table and must
// keep it alive through PrepareReport, because bands hold only the raw pointer from get().
std::unique_ptr<TMemTable> payeeTable(const QStringList &payees)
{
    auto table = std::make_unique<TMemTable>(QList<TFieldDef>{
        {QStringLiteral("ID"), TFieldType::AutoInc},
        {QStringLiteral("Payee"), TFieldType::String, 100},
        {QStringLiteral("Print"), TFieldType::Boolean}});
    for (const QString &payee : payees) {
        // Each row is appended, filled and posted before the next Append, so an empty list gives
        // an empty table that still has its columns.
        table->Append();
        table->SetValue(QStringLiteral("Payee"), payee);
        table->SetValue(QStringLiteral("Print"), true);
        table->Post();
    }
    return table;
}

// An A4 page with no margins but the top one.
TReportPage *a4Page(TReport &report, double topMargin = 0)
{
    TReportPage *page = report.AddPage();
    page->PaperSize = QPageSize(QPageSize::A4);
    page->LeftMargin = page->RightMargin = page->BottomMargin = 0;
    // Margins are in millimetres. The tests turn them into layout units with MillimetresToUnits,
    // so a top margin of 10 shifts every prepared band down by MillimetresToUnits(10).
    page->TopMargin = topMargin;
    return page;
}

// Heights are layout units, not millimetres. A null data set leaves the band unbound, as the
// title, header and summary bands are here.
TReportBand *addBand(TReportPage *page, TBandKind kind, double height, TMemTable *data = nullptr)
{
    TReportBand *band = page->AddBand(kind);
    band->CreateUniqueName();
    band->Height = height;
    band->DataSet = data;
    return band;
}

// Bounds are relative to the band: a memo at top 2 in a band laid out at 160 lands at 162 below
// the top margin.
TMemoView *addMemo(TReportBand *band, const QString &text, const QRectF &bounds)
{
    TMemoView *memo = band->AddMemo();
    memo->CreateUniqueName();
    memo->Text = text;
    memo->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    return memo;
}

// A run of text; style holds 'b', 'i' and 'u' for bold, italic and underline.
TTextRun run(const QString &text, const char *style = "", double size = 0, QColor color = {})
{
    TTextRun run;
    run.Text = text;
    // strchr returns null when the letter is absent, so each flag is true only if its letter
    // occurs; "bi" gives bold and italic but no underline.
    run.Bold = strchr(style, 'b');
    run.Italic = strchr(style, 'i');
    run.Underline = strchr(style, 'u');
    // A size of 0 and a default QColor are what runs without their own size or colour must compare
    // equal to in the markup data.
    run.Size = size;
    run.Color = color;
    return run;
}

// Collects the Text of Text objects in the page's object order and skips lines and rectangles, so
// tests can compare what was printed from top to bottom.
QStringList texts(const TPreparedPage &page)
{
    QStringList found;
    for (const TPreparedObject &object : page.Objects) {
        if (object.Kind == TPreparedKind::Text)
            found << object.Text;
    }
    return found;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows QtTest runs its namesake
// with, once per row.
class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void bandsStackInTheirOrder();
    void masterDataFollowsTheDataSetsOrder();
    void emptyDataSetKeepsHeaderAndSummary();
    void pageBreaks_data();
    void pageBreaks();
    void summaryThatDoesNotFitMovesOn();
    void alignmentAndLineGeometry();
    void wideColumnsShrinkToFitThePage();
    void stretchedBandHoldsItsObjects();
    void markupOnlyFromProgramTags_data();
    void markupOnlyFromProgramTags();
    void fieldValuesAreNeverMarkup();
    void unknownFieldIsReported();
    void uniqueNames();
    void defaultPaperFollowsLocale();
};

// Catches bands laid out at their design Top or in creation order instead of one below the
// other in report order, and objects not offset by the margins.
void TestReportLayout::bandsStackInTheirOrder()
{
    auto table = payeeTable({QStringLiteral("Ann"), QStringLiteral("Bob")});
    TReport report;
    report.AddDataPage();
    TReportPage *page = a4Page(report, 10);
    page->LeftMargin = 5;
    // Bands are added in reverse of report order, and the header and rows get design Tops. Only a
    // layout that orders bands by kind and stacks them gives the tops checked below.
    TReportBand *summary = addBand(page, TBandKind::ReportSummary, 40);
    addMemo(summary, QStringLiteral("Total: "), QRectF(530, 10, 50, 25));
    TReportBand *rows = addBand(page, TBandKind::MasterData, 25, table.get());
    rows->Top = 100;
    addMemo(rows, QString(), QRectF(0, 2, 300, 25))->DataField = QStringLiteral("Payee");
    TReportBand *header = addBand(page, TBandKind::Header, 25);
    header->Top = 60;
    addMemo(header, QStringLiteral("Payee"), QRectF(0, 0, 100, 20));
    TReportBand *title = addBand(page, TBandKind::ReportTitle, 95);
    addMemo(title, QStringLiteral("Payee Income Report"), QRectF(0, 0, 150, 20));
    // The page header has no memo, so it adds a band but no text object.
    addBand(page, TBandKind::PageHeader, 15);

    report.PrepareReport();
    const auto &pages = report.PreparedPages().Pages;
    QCOMPARE(pages.size(), 1);
    const double top = MillimetresToUnits(10);
    const double left = MillimetresToUnits(5);
    QList<TBandKind> kinds;
    QList<int> tops;
    for (const TPreparedBand &band : pages[0].Bands) {
        kinds << band.Kind;
        // Tops are taken relative to the top margin and rounded, because the margin converts to a
        // fractional number of units.
        tops << qRound(band.Bounds.top() - top);
        QCOMPARE(band.Bounds.left(), left);
    }
    QCOMPARE(kinds, (QList<TBandKind>{TBandKind::ReportTitle, TBandKind::PageHeader,
                                      TBandKind::Header, TBandKind::MasterData,
                                      TBandKind::MasterData, TBandKind::ReportSummary}));
    // Each top is the sum of the heights above it: title 95, plus the 15-unit page header gives
    // 110, plus the 25-unit header gives 135. The rows follow at 135 and 160, and the summary at
    // 185.
    QCOMPARE(tops, (QList<int>{0, 95, 110, 135, 160, 185}));
    QCOMPARE(texts(pages[0]), (QStringList{"Payee Income Report", "Payee", "Ann", "Bob",
                                           "Total: "}));
    // Objects come in band order: title, header, Ann, Bob, summary. The empty page header adds
    // none, so index 3 is Bob.
    const TPreparedObject &bob = pages[0].Objects[3];
    QCOMPARE(bob.Bounds, QRectF(left, top + 160 + 2, 300, 25));
}

// Catches master data printed in entry order instead of the table's current order, a data set
// left on another row than before, and views dragged along every row of the walk.
void TestReportLayout::masterDataFollowsTheDataSetsOrder()
{
    // "smith" and "Smith" differ only in case, and "Adams" was entered second, so entry order and
    // indexed order differ.
    auto table = payeeTable({QStringLiteral("smith"), QStringLiteral("Adams"),
                             QStringLiteral("Smith")});
    table->SetIndexFieldNames(QStringLiteral("Payee"));
    // The cursor is left on Adams so the check below proves that preparing puts it back on the
    // same row.
    table->Locate(QStringLiteral("Payee"), QStringLiteral("Adams"));
    const int current = table->RecNo();
    QSignalSpy moves(table.get(), &TMemTable::currentRowChanged);
    TReport report;
    TReportPage *page = a4Page(report);
    addMemo(addBand(page, TBandKind::MasterData, 25, table.get()), QString(),
            QRectF(0, 0, 100, 25))
        ->DataField = QStringLiteral("Payee");
    report.PrepareReport();

    QStringList expected;
    // The expected order is read from the indexed table itself, by row and without moving the
    // cursor.
    for (int row = 0; row < table->RecordCount(); ++row)
        expected << table->TextAt(row, table->FieldIndex(QStringLiteral("Payee")));
    QCOMPARE(texts(report.PreparedPages().Pages[0]), expected);
    QCOMPARE(expected.first(), QStringLiteral("Adams"));
    QCOMPARE(table->RecNo(), current);
    // One row change is allowed, for the return to the saved row; a walk that announced every row
    // would fail.
    QVERIFY(moves.count() <= 1);
    // Views must be enabled again once preparing ends.
    QVERIFY(!table->ControlsDisabled());
}

// Catches a report whose column titles and summary vanish when no row qualifies.
void TestReportLayout::emptyDataSetKeepsHeaderAndSummary()
{
    // With no rows, the master data band produces nothing, while the other two bands must still
    // appear.
    auto table = payeeTable({});
    TReport report;
    TReportPage *page = a4Page(report);
    addMemo(addBand(page, TBandKind::Header, 25), QStringLiteral("Payee"), QRectF(0, 0, 99, 20));
    addMemo(addBand(page, TBandKind::MasterData, 25, table.get()), QString(),
            QRectF(0, 0, 99, 20))
        ->DataField = QStringLiteral("Payee");
    addMemo(addBand(page, TBandKind::ReportSummary, 40), QString(), QRectF(0, 0, 99, 20));
    report.PrepareReport();
    const TPreparedPage &prepared = report.PreparedPages().Pages.value(0);
    QCOMPARE(prepared.Bands.size(), 2);
    QCOMPARE(prepared.Bands[1].Kind, TBandKind::ReportSummary);
    // With no rows between them, the summary sits right under the 25-unit header; the top margin
    // is zero.
    QCOMPARE(prepared.Bands[1].Bounds.top(), 25.0);
}

void TestReportLayout::pageBreaks_data()
{
    // Each row gives one case for pageBreaks. rowsPerPage counts master data bands per prepared
    // page, and firstRowTop is where the first row of the last page starts.
    QTest::addColumn<double>("bandHeight");
    QTest::addColumn<bool>("startNewPage");
    QTest::addColumn<double>("pageHeader");
    QTest::addColumn<double>("topMarginMm");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::addColumn<double>("firstRowTop");
    // Four rows on an A4 page of 1122.5 units.
    QTest::newRow("three fit, one moves on") << 337.0 << false << 0.0 << 0.0
                                             << QList<int>{3, 1} << 0.0;
    // Three rows of 337 take 1011 of the 1122.5 units, and a fourth would end at 1348, so without
    // StartNewPage the split is three and one. With StartNewPage every row opens a page.
    QTest::newRow("a new page per row") << 337.0 << true << 0.0 << 0.0
                                        << QList<int>{1, 1, 1, 1} << 0.0;
    // The page header repeats on each page, so every row starts 337 units down.
    QTest::newRow("page header pushes down") << 337.0 << true << 337.0 << 0.0
                                             << QList<int>{1, 1, 1, 1} << 337.0;
    // 1011 still fits under 1122.5, so one row per page must not leave an extra blank page after
    // each row.
    QTest::newRow("three heights per row") << 1011.0 << true << 0.0 << 0.0
                                           << QList<int>{1, 1, 1, 1} << 0.0;
    QTest::newRow("top margin in millimetres") << 337.0 << true << 0.0 << 12.5
                                               << QList<int>{1, 1, 1, 1}
                                               << MillimetresToUnits(12.5);
    // A 2000-unit row fits on no page; each row still gets one page, and preparing must end after
    // the fourth.
    QTest::newRow("taller than a page still ends") << 2000.0 << false << 0.0 << 0.0
                                                   << QList<int>{1, 1, 1, 1} << 0.0;
    // 400 mm is more than A4's 297 mm height, so no band fits below the margin, yet rows still go
    // one to a page at that offset.
    QTest::newRow("margin larger than the page") << 25.0 << false << 0.0 << 400.0
                                                 << QList<int>{1, 1, 1, 1}
                                                 << MillimetresToUnits(400);
}

// Catches bands that overflow the page, extra blank pages, a page header missing from later
// pages, and preparing that never ends when a band can fit on no page.
void TestReportLayout::pageBreaks()
{
    QFETCH(double, bandHeight);
    QFETCH(bool, startNewPage);
    QFETCH(double, pageHeader);
    QFETCH(double, topMarginMm);
    QFETCH(QList<int>, rowsPerPage);
    QFETCH(double, firstRowTop);

    auto table = payeeTable({"A", "B", "C", "D"});
    TReport report;
    TReportPage *page = a4Page(report, topMarginMm);
    if (pageHeader > 0)
        addBand(page, TBandKind::PageHeader, pageHeader);
    // check is the master data band; its memo prints the payee so the last object of the last page
    // can be checked.
    TReportBand *check = addBand(page, TBandKind::MasterData, bandHeight, table.get());
    check->StartNewPage = startNewPage;
    addMemo(check, QString(), QRectF(120, 30, 500, 20))->DataField = QStringLiteral("Payee");
    report.PrepareReport();

    QList<int> found;
    for (const TPreparedPage &prepared : report.PreparedPages().Pages) {
        int rows = 0;
        for (const TPreparedBand &band : prepared.Bands) {
            if (band.Kind == TBandKind::MasterData)
                ++rows;
        }
        found << rows;
        // When there is a page header, the first band of every page must be that header, so it is
        // repeated rather than printed once.
        QCOMPARE(prepared.Bands.first().Kind,
                 pageHeader > 0 ? TBandKind::PageHeader : TBandKind::MasterData);
    }
    QCOMPARE(found, rowsPerPage);
    const TPreparedPage &last = report.PreparedPages().Pages.last();
    // The last text on the last page is D, so all four rows were printed.
    QCOMPARE(last.Objects.last().Text, QStringLiteral("D"));
    const auto firstRow = std::find_if(last.Bands.begin(), last.Bands.end(), [](auto &band) {
        return band.Kind == TBandKind::MasterData;
    });
    // In every case above the last page holds a single row, so the first row found there is D's.
    if (rowsPerPage.last() == 1)
        QCOMPARE(firstRow->Bounds.top(), firstRowTop);
}

// Catches a summary drawn past the page's bottom margin.
void TestReportLayout::summaryThatDoesNotFitMovesOn()
{
    auto table = payeeTable({"A", "B", "C"});
    TReport report;
    TReportPage *page = a4Page(report);
    // 10 mm is about 37.8 units at 96 units per inch, leaving 1084.7 of the 1122.5.
    page->BottomMargin = 10;
    addBand(page, TBandKind::PageHeader, 20);
    // Page header 20 plus three rows of 350 ends at 1070. The 40-unit summary would reach 1110,
    // past 1084.7, so it must move on.
    addBand(page, TBandKind::MasterData, 350, table.get());
    addBand(page, TBandKind::ReportSummary, 40);
    report.PrepareReport();
    const auto &pages = report.PreparedPages().Pages;
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[1].Bands.size(), 2);
    QCOMPARE(pages[1].Bands[1].Kind, TBandKind::ReportSummary);
    // On the second page the summary follows the repeated 20-unit page header.
    QCOMPARE(pages[1].Bands[1].Bounds.top(), 20.0);
}

// Catches text objects widened over their neighbours, lines not stretched across the band,
// and rules drawn as boxes or diagonals.
void TestReportLayout::alignmentAndLineGeometry()
{
    TReport report;
    TReportPage *page = a4Page(report, 10);
    page->LeftMargin = page->RightMargin = 10;
    const double left = MillimetresToUnits(10);
    const double top = MillimetresToUnits(10);
    // The band spans the page width less both margins, which are equal here.
    const double bandWidth = page->SizeInUnits().width() - 2 * left;
    TReportBand *band = addBand(page, TBandKind::ReportTitle, 95);
    TMemoView *memo = addMemo(band, QStringLiteral("Memo"), QRectF(380, 0, 150, 20));
    // Width alignment on a memo must leave its bounds as designed.
    memo->Align = TObjectAlign::Width;
    // A line with only Top set and width alignment runs from the band's left edge across its full
    // width.
    TLineView *rule = band->AddLine();
    rule->Top = 21;
    rule->Align = TObjectAlign::Width;
    TLineView *underDate = band->AddLine();
    // A line with both width and height that is not marked Diagonal becomes a horizontal rule
    // along its top edge, from 570 to 670 at 100.
    underDate->SetBounds(570, 100, 100, 20);
    TLineView *upright = band->AddLine();
    upright->SetBounds(5, 10, 0, 40);
    TLineView *diagonal = band->AddLine();
    // Diagonal runs from the top-left corner to the bottom-right corner.
    diagonal->SetBounds(0, 0, 30, 40);
    diagonal->Diagonal = true;
    TShapeView *box = band->AddShape();
    // Width alignment moves the shape to the band's left edge and gives it the band width, while
    // it keeps top 20 and height 310.
    box->SetBounds(20, 20, 760, 310);
    box->Align = TObjectAlign::Width;
    TLineView *hidden = band->AddLine();
    hidden->SetBounds(0, 50, 100, 0);
    // A hidden object produces no prepared object, so six of the seven remain.
    hidden->Visible = false;

    report.PrepareReport();
    const auto &objects = report.PreparedPages().Pages[0].Objects;
    QCOMPARE(objects.size(), 6);
    QCOMPARE(objects[0].Bounds, QRectF(left + 380, top, 150, 20));
    QCOMPARE(objects[1].Line, QLineF(left, top + 21, left + bandWidth, top + 21));
    QCOMPARE(objects[2].Line, QLineF(left + 570, top + 100, left + 670, top + 100));
    QCOMPARE(objects[3].Line, QLineF(left + 5, top + 10, left + 5, top + 50));
    QCOMPARE(objects[4].Line, QLineF(left, top, left + 30, top + 40));
    QCOMPARE(objects[5].Kind, TPreparedKind::Rectangle);
    QCOMPARE(objects[5].Bounds, QRectF(left, top + 20, bandWidth, 310));
}

// Catches report columns printed past the page's right margin, where paper loses them, and a
// shrunken page that breaks where the unshrunken one would.
void TestReportLayout::wideColumnsShrinkToFitThePage()
{
    QStringList rowTexts;
    for (int row = 0; row < 60; ++row)
        rowTexts << QString::number(row);
    // Sixty rows are more than one page holds, so the row count per page can be checked.
    auto table = payeeTable(rowTexts);
    TReport report;
    TReportPage *page = a4Page(report, 10);
    page->LeftMargin = page->RightMargin = page->BottomMargin = 10;
    const double margin = MillimetresToUnits(10);
    // On A4 with 10 mm margins the band is about 793.7 - 75.6 = 718.1 units wide, but the memo
    // ends at 725 + 65 = 790.
    const double bandWidth = page->SizeInUnits().width() - 2 * margin;
    const double bandHeight = page->SizeInUnits().height() - 2 * margin;
    TReportBand *band = addBand(page, TBandKind::MasterData, 25, table.get());
    addMemo(band, QString(), QRectF(725, 0, 65, 25))->DataField = QStringLiteral("Payee");
    TLineView *rule = band->AddLine();
    rule->Top = 21;
    rule->Align = TObjectAlign::Width;
    report.PrepareReport();

    const TPreparedPage &prepared = report.PreparedPages().Pages[0];
    // The page is shrunk by 718.1 / 790, about 0.909, around its top-left margin corner, while
    // prepared coordinates stay unscaled.
    const double scale = bandWidth / 790;
    QCOMPARE(prepared.Scale, scale);
    QCOMPARE(prepared.ScaleOrigin, QPointF(margin, margin));
    QCOMPARE(prepared.Objects[0].Bounds, QRectF(margin + 725, margin, 65, 25));
    // Under the scale, the rule stretches to the content width of 790, not to the band width.
    QCOMPARE(prepared.Objects[1].Line, QLineF(margin, margin + 21, margin + 790, margin + 21));
    // Rows per page follow the scaled height: (1122.5 - 75.6) / 0.909 / 25 is about 46.07, so the
    // first page holds 46 bands.
    QCOMPARE(prepared.Bands.size(), int(bandHeight / scale / 25));
}

// Catches a stretched band that cuts off what reaches below it, or that grows for hidden
// objects; a band that is not stretched keeps its height.
void TestReportLayout::stretchedBandHoldsItsObjects()
{
    TReport report;
    TReportPage *page = a4Page(report);
    TReportBand *stretched = addBand(page, TBandKind::ReportTitle, 20);
    // A stretched band grows to its lowest visible object: the memo at 10 with height 25 ends at
    // 35.
    stretched->Stretched = true;
    addMemo(stretched, QStringLiteral("tall"), QRectF(0, 10, 50, 25));
    // The hidden memo would reach 100 and must not count.
    addMemo(stretched, QStringLiteral("hidden"), QRectF(0, 10, 50, 90))->Visible = false;
    TReportBand *fixed = addBand(page, TBandKind::ReportSummary, 20);
    // The same memo in an unstretched band leaves the band at 20.
    addMemo(fixed, QStringLiteral("tall"), QRectF(0, 10, 50, 25));
    report.PrepareReport();
    const auto &bands = report.PreparedPages().Pages[0].Bands;
    QCOMPARE(bands[0].Bounds.height(), 35.0);
    QCOMPARE(bands[1].Bounds.height(), 20.0);
}

void TestReportLayout::markupOnlyFromProgramTags_data()
{
    QTest::addColumn<bool>("tags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<TTextRun>>("runs");
    const QColor red(Qt::red);
    // Each row gives AllowHTMLTags, the memo text, and the runs the memo must be split into.
    QTest::newRow("italic label") << true << "<i>Pay To The</i>"
                                  << QList<TTextRun>{run("Pay To The", "i")};
    QTest::newRow("bold first line, literal rest")
        << true << "<b>Ann <Lee> & Co</b>\nMain St"
        << QList<TTextRun>{run("Ann <Lee> & Co", "b"), run("\nMain St")};
    QTest::newRow("tags off") << false << "<b>x</b>" << QList<TTextRun>{run("<b>x</b>")};
    // <br>, <BR/> and <br /> each become a newline joined to the text around it.
    QTest::newRow("underline and breaks") << true << "<u>x</u><br>y<BR/>z<br />"
                                          << QList<TTextRun>{run("x", "u"), run("\ny\nz\n")};
    // The inner size '-4' leaves b with size 0, while the outer red carries into it; c, after both
    // tags close, is plain.
    QTest::newRow("font colour and size")
        << true << "<font color=\"red\" size=14>a<font size='-4'>b</font></font>c"
        << QList<TTextRun>{run("a", "", 14, red), run("b", "", 0, red), run("c")};
    // Hex colours and upper-case tag and attribute names are read too.
    QTest::newRow("colour by number") << true << "<FONT COLOR=#00ff00>EUR</FONT>"
                                      << QList<TTextRun>{run("EUR", "", 0, QColor(0, 255, 0))};
    // An opening font tag with only face, an unknown colour or size 0 stays as literal text, while
    // each closing </font> is dropped.
    QTest::newRow("font tag not understood")
        << true << "<font face=Arial>x</font><font color=nocolour>y<font size=0>z"
        << QList<TTextRun>{run("<font face=Arial>x<font color=nocolour>y<font size=0>z")};
    // Tags the engine does not render are printed as written.
    QTest::newRow("other tags literal") << true << "<s>x</s> <p>"
                                        << QList<TTextRun>{run("<s>x</s> <p>")};
    // Only the listed named entities are decoded, with &nbsp; becoming U+00A0; &copy; stays as
    // written.
    QTest::newRow("entities") << true << "&lt;&amp;&nbsp;&gt;&quot;&copy;"
                              << QList<TTextRun>{run("<&\u00a0>\"&copy;")};
    QTest::newRow("upper case tags") << true << "<B>x</B>" << QList<TTextRun>{run("x", "b")};
    // A closing tag with no opening tag is dropped, and the text after it stays plain.
    QTest::newRow("stray closing tag") << true << "</b>a<b>b"
                                       << QList<TTextRun>{run("a"), run("b", "b")};
    // Empty text gives no runs at all, not one empty run.
    QTest::newRow("empty") << true << "" << QList<TTextRun>{};
}

// Catches markup read with tags off, tags the engine does not render taken as markup (and so
// lost from the page), and markup it renders printed with its tags.
void TestReportLayout::markupOnlyFromProgramTags()
{
    QFETCH(bool, tags);
    QFETCH(QString, text);
    QFETCH(QList<TTextRun>, runs);
    TReport report;
    TMemoView *memo = addMemo(addBand(a4Page(report), TBandKind::ReportTitle, 20), text,
                              QRectF(0, 0, 500, 80));
    memo->AllowHTMLTags = tags;
    report.PrepareReport();
    // The title memo is the page's only object.
    const TPreparedObject &prepared = report.PreparedPages().Pages[0].Objects[0];
    QCOMPARE(prepared.Runs, runs);
    // Text must equal the runs' texts joined together, so the plain text holds no tags either.
    QString plain;
    for (const TTextRun &run : runs)
        plain += run.Text;
    QCOMPARE(prepared.Text, plain);
}

// Catches a data value that turns bold or loses its "&lt;" because tags are on.
void TestReportLayout::fieldValuesAreNeverMarkup()
{
    // The value holds both a tag and an entity, so the test shows that neither is interpreted when
    // it comes from a field.
    auto table = payeeTable({QStringLiteral("<b>Ann</b> &lt;")});
    TReport report;
    TMemoView *memo = addMemo(addBand(a4Page(report), TBandKind::MasterData, 20, table.get()),
                              QString(), QRectF(0, 0, 300, 20));
    memo->DataField = QStringLiteral("Payee");
    // Tags are on, yet field values must still come out as one literal run.
    memo->AllowHTMLTags = true;
    report.PrepareReport();
    const TPreparedObject &prepared = report.PreparedPages().Pages[0].Objects[0];
    QCOMPARE(prepared.Runs, QList<TTextRun>{run("<b>Ann</b> &lt;")});
}

// Catches a misspelt field printed as an empty text instead of being reported, and a data set
// whose views stay frozen after the failure.
void TestReportLayout::unknownFieldIsReported()
{
    auto table = payeeTable({QStringLiteral("Ann")});
    TReport report;
    TReportBand *band = addBand(a4Page(report), TBandKind::MasterData, 20, table.get());
    // Payer is not a column of the table, which has Payee.
    addMemo(band, QString(), QRectF(0, 0, 100, 20))->DataField = QStringLiteral("Payer");
    // Preparing must throw instead of printing an empty text.
    QVERIFY_THROWS_EXCEPTION(PennyloftError, report.PrepareReport());
    // The table's views must be enabled again even though preparing ended with an exception.
    QVERIFY(!table->ControlsDisabled());
}

// Catches two components given the same name.
void TestReportLayout::uniqueNames()
{
    TReport report;
    TReportPage *page = report.AddPage();
    // The page comes from AddPage directly, so it is named here; addBand and addMemo name their
    // own objects.
    page->CreateUniqueName();
    TReportBand *band = addBand(page, TBandKind::MasterData, 20);
    TMemoView *first = addMemo(band, QString(), QRectF());
    TMemoView *second = addMemo(band, QString(), QRectF());
    // Names are numbered per kind from 1 within the report: Page1, MasterData1, then Memo1 and
    // Memo2.
    QCOMPARE(page->Name, QStringLiteral("Page1"));
    QCOMPARE(band->Name, QStringLiteral("MasterData1"));
    QCOMPARE(first->Name, QStringLiteral("Memo1"));
    QCOMPARE(second->Name, QStringLiteral("Memo2"));
    report.Clear();
    // Clear removes the components, so their names are free again.
    QVERIFY(!report.HasName(QStringLiteral("Memo1")));
}

// Catches US users given A4 by default, or an installed printer paper being ignored.
void TestReportLayout::defaultPaperFollowsLocale()
{
    // The default locale is saved and restored at the end so later tests see it unchanged.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(TReportPage::DefaultPaperSize().id(), QPageSize::Letter);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(TReportPage::DefaultPaperSize().id(), QPageSize::A4);
    // An explicit default paper overrides the locale; passing nullopt clears it again.
    TReportPage::SetDefaultPaperSize(QPageSize(QPageSize::Legal));
    QCOMPARE(TReportPage::DefaultPaperSize().id(), QPageSize::Legal);
    TReportPage::SetDefaultPaperSize(std::nullopt);
    QLocale::setDefault(saved);

    TReport report;
    TReportPage *page = report.AddPage();
    page->PaperSize = QPageSize(QPageSize::Letter);
    page->Orientation = QPageLayout::Landscape;
    // Units are 96 per inch: Letter is 8.5 by 11 inches, which is 816 by 1056 units, swapped here
    // by landscape.
    QCOMPARE(page->SizeInUnits(), QSizeF(1056, 816));
}

// QTEST_MAIN supplies main, which runs the slots in declaration order.
QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
