// Text too long for its box, on the prepared pages: numbers that shrink and run on but never lose
// a character, names cut short with an ellipsis, a filler that gives way, text that refuses to
// print smaller, and lines left out of a box too low for them.
#include "printing/report/Report.h"

#include "DrawnText.h"
#include "Prerequisites.h"
#include "platform/PennyloftError.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// One band on an A4 page without margins.
struct Band
{
    TReport report;
    TReportBand *band = nullptr;

    Band()
    {
        TReportPage *page = report.AddPage();
        page->PaperSize = QPageSize(QPageSize::A4);
        page->LeftMargin = page->RightMargin = page->TopMargin = page->BottomMargin = 0;
        band = page->AddBand(TBandKind::ReportTitle);
        band->Height = 100;
    }

    TMemoView *add(const QString &text, const QRectF &bounds, THAlign align = THAlign::Left,
                   double size = 8)
    {
        TMemoView *memo = band->AddMemo();
        memo->CreateUniqueName();
        memo->Text = text;
        memo->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        memo->HAlign = align;
        memo->Font.Size = size;
        return memo;
    }

    const TPreparedPage &prepare()
    {
        report.PrepareReport();
        return report.PreparedPages().Pages.first();
    }
};

const QRectF ExpenseColumn(595, 0, 65, 25);
const QRectF BalanceColumn(660, 0, 65, 25);
const QRectF ClearedColumn(725, 0, 65, 25);
const QString Longest = QStringLiteral("-922337203685477.58");

} // namespace

class TestReportTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_REPORT_FONT(); }
    void numbersStayWhole_data();
    void numbersStayWhole();
    void namesEndWithAnEllipsis_data();
    void namesEndWithAnEllipsis();
    void fillerGivesWay();
    void textThatMustFitRefuses();
    void linesBeyondTheBoxAreLeftOut();
};

void TestReportTextFit::numbersStayWhole_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("expense");
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<double>("smallest");
    QTest::addColumn<double>("largest");
    QTest::addColumn<bool>("runsOn"); // its text box reaches left of its column
    QTest::addColumn<bool>("refused");
    QTest::newRow("fits") << "1012.5" << "12.5" << "False" << 8.0 << 8.0 << false << false;
    QTest::newRow("shrinks in its column")
        << "-123452925.14" << "12.5" << "False" << 6.0 << 7.9 << false << false;
    // An amount stands at its column's right edge: the room on the left of the next amount is
    // free only when its own column is empty.
    QTest::newRow("runs on into the free room on its left")
        << Longest << "" << "False" << 6.0 << 6.0 << true << false;
    // Run on to the right, it would stand off its column's edge, against the amount beside it.
    QTest::newRow("never takes the free room on its right, nor goes below its floor")
        << Longest << "12.5" << "" << 0.0 << 0.0 << false << true;
}

// Catches an amount cut at its column's left edge (its leading digits and sign lost), shrunk
// where it fits, run on over the next column's text or to the right of its column's edge, and
// shrunk below the floor instead of refused.
void TestReportTextFit::numbersStayWhole()
{
    QFETCH(QString, balance);
    QFETCH(QString, expense);
    QFETCH(QString, cleared);
    QFETCH(double, smallest);
    QFETCH(double, largest);
    QFETCH(bool, runsOn);
    QFETCH(bool, refused);
    Band band;
    for (const auto &[text, bounds] :
         {std::pair(expense, ExpenseColumn), std::pair(balance, BalanceColumn)}) {
        TMemoView *amount = band.add(text, bounds, THAlign::Right);
        amount->Fit = TTextFit::WholeOrFail;
        amount->MinFontSize = 6;
        amount->FitFailure = [](const QString &text) { return "Too long: " + text; };
    }
    band.add(cleared, ClearedColumn, THAlign::Center);
    if (refused) {
        try {
            band.prepare();
            QFAIL("prepared an amount that cannot print whole in its place");
        } catch (const PennyloftError &error) {
            QCOMPARE(error.message(), "Too long: " + balance);
        }
        return;
    }
    const TPreparedPage &page = band.prepare();

    const TPreparedObject &drawn = page.Objects[1];
    QCOMPARE(drawn.Text, balance);
    QVERIFY2(drawn.Font.Size >= smallest && drawn.Font.Size <= largest,
             qPrintable(QString::number(drawn.Font.Size)));
    QCOMPARE(drawn.TextBox.left() < BalanceColumn.left(), runsOn);
    QCOMPARE(drawn.TextBox.right(), BalanceColumn.right());
    QCOMPARE(page.Objects[0].Text, expense);
    VERIFY_TEXT_FITS(page);
}

void TestReportTextFit::namesEndWithAnEllipsis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alignedToBand");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<double>("boxRight");
    const QString payee = QStringLiteral("Springfield Hardware and Garden Supplies Incorporated");
    QTest::newRow("cut at its box") << payee << false << 8.0 << true << 320.0;
    // Report columns run on up to the next column, keeping a gap.
    QTest::newRow("runs on, then cut") << payee << true << 8.0 << true << 374.0;
    QTest::newRow("runs on whole") << "Transactions List Report" << true << 12.0 << false << -1.0;
}

// Catches text clipped in the middle of a character while the PDF keeps all of it, a missing
// ellipsis, and a name running on over the next column or cut short of the room it may use.
void TestReportTextFit::namesEndWithAnEllipsis()
{
    QFETCH(QString, text);
    QFETCH(bool, alignedToBand);
    QFETCH(double, size);
    QFETCH(bool, shortened);
    QFETCH(double, boxRight);
    Band band;
    TMemoView *name = band.add(text, QRectF(170, 0, 150, 25), THAlign::Left, size);
    name->Align = alignedToBand ? TObjectAlign::Width : TObjectAlign::None;
    band.add(QStringLiteral("Gift"), QRectF(380, 0, 150, 25))->Align = TObjectAlign::Width;
    const TPreparedPage &page = band.prepare();

    const TPreparedObject &drawn = page.Objects[0];
    QCOMPARE(drawn.Font.Size, size);
    QCOMPARE(drawn.Text.endsWith(u'\u2026'), shortened);
    QVERIFY(text.startsWith(drawn.Text.chopped(shortened ? 1 : 0)));
    QCOMPARE(drawn.Text.size() < text.size(), shortened);
    if (boxRight > 0)
        QCOMPARE(drawn.TextBox.right(), boxRight);
    VERIFY_TEXT_FITS(page);
}

// Catches stars that push the words into shrinking, stars cut with an ellipsis, and words that
// do not shrink to make room for themselves.
void TestReportTextFit::fillerGivesWay()
{
    const QString stars = QStringLiteral(" *").repeated(60);
    const QString shortWords = QStringLiteral("Twelve Dollars and Fifty Cents");
    const QString longWords = QStringLiteral("Seven Hundred and Seventy Seven Thousand, Seven "
                                             "Hundred and Seventy Seven Dollars");
    Band band;
    for (const QString &words : {shortWords, longWords}) {
        const double top = band.band->Objects().size() * 30.0;
        TMemoView *line = band.add(words + stars, QRectF(30, top, 500, 25), THAlign::Left, 12);
        line->Fit = TTextFit::WholeOrFail;
        line->MinFontSize = 6;
        line->FillChars = QStringLiteral("*");
    }
    const TPreparedPage &page = band.prepare();
    const TPreparedObject &fits = page.Objects[0];
    QCOMPARE(fits.Font.Size, 12.0);
    QVERIFY((shortWords + stars).startsWith(fits.Text));
    QVERIFY(fits.Text.endsWith(u'*'));
    QVERIFY(fits.Text.size() > shortWords.size() + 10); // stars fill the room left
    QVERIFY(fits.Text.size() < shortWords.size() + stars.size());
    // Longer words shrink until they fit; the stars have what room is left, if any.
    const TPreparedObject &shrinks = page.Objects[1];
    QVERIFY(shrinks.Font.Size < 12);
    QVERIFY((longWords + stars).startsWith(shrinks.Text));
    QVERIFY(shrinks.Text.startsWith(longWords));
    VERIFY_TEXT_FITS(page);
}

// Catches text that must print whole printed cut or unreadably small instead of refused, a
// message that does not say what failed, and a refusal that wider paper would lift (so the
// preview's page setup could fail a report that opened).
void TestReportTextFit::textThatMustFitRefuses()
{
    for (const QPageSize &paper : {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3)}) {
        Band band;
        band.report.Pages().front()->PaperSize = paper;
        band.report.Pages().front()->Orientation = QPageLayout::Landscape;
        TMemoView *amount = band.add(QStringLiteral("-0.0000000000123456789012345678"),
                                     QRectF(667, 0, 100, 25), THAlign::Left, 14);
        amount->Fit = TTextFit::WholeOrFail;
        amount->MinFontSize = 6;
        amount->FitFailure = [](const QString &text) {
            return QStringLiteral("The amount %1 is too long.").arg(text);
        };
        band.add(QStringLiteral("$"), QRectF(645, 0, 20, 25), THAlign::Left, 14);
        try {
            band.prepare();
            QFAIL("prepared text too long to print");
        } catch (const PennyloftError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The amount -0.0000000000123456789012345678 is too long."));
        }
    }
}

// Catches lines drawn below their box over the next objects, lines left out without an ellipsis
// to say so, a block that gives up lines before it shrinks to its floor, and word wrap that does
// not break or breaks inside a word.
void TestReportTextFit::linesBeyondTheBoxAreLeftOut()
{
    const QString seven = QStringLiteral("Jane Doe\n1 Main St\nApt 2\nSpringfield\nIL 62701\n"
                                         "555-0100\njane@example.com");
    const QString words = QStringLiteral("one two three four five six seven");
    Band band;
    band.add(seven, QRectF(25, 25, 220, 75), THAlign::Left, 10);
    // A first line in a larger size stays that much larger as the block shrinks.
    TMemoView *shrinking = band.add("<font size=12>" + seven.section('\n', 0, 0) + "</font>\n"
                                        + seven.section('\n', 1),
                                    QRectF(255, 25, 220, 75), THAlign::Left, 10);
    shrinking->AllowHTMLTags = true;
    shrinking->MinFontSize = 6;
    band.add(words, QRectF(485, 25, 90, 75), THAlign::Left, 10)->WordWrap = true;
    const TPreparedPage &page = band.prepare();
    VERIFY_TEXT_FITS(page);

    const QStringList keepsSize = page.Objects[0].Text.split(u'\n');
    QCOMPARE(page.Objects[0].Font.Size, 10.0);
    QVERIFY(keepsSize.size() < 7);
    QVERIFY(keepsSize.last().endsWith(u'\u2026'));
    QVERIFY(seven.startsWith(page.Objects[0].Text.chopped(1)));

    const TPreparedObject &shrinks = page.Objects[1];
    const QStringList shrunk = shrinks.Text.split(u'\n');
    QVERIFY(shrinks.Font.Size < 10);
    QCOMPARE(shrinks.Runs.first().Size, shrinks.Font.Size * 1.2);
    QVERIFY(shrunk.size() > keepsSize.size());
    if (shrunk.size() < 7) { // fonts with a tall line hold six lines at the floor
        QCOMPARE(shrinks.Font.Size, 6.0);
        QVERIFY(shrunk.last().endsWith(u'\u2026'));
    } else {
        QCOMPARE(shrinks.Text, seven);
    }

    const TPreparedObject &wrapped = page.Objects[2];
    QVERIFY(wrapped.Text.count(u'\n') >= 2);
    QCOMPARE(QString(wrapped.Text).replace(u'\n', u' '), words);
}

// Measuring text needs fonts, so a GUI application even though nothing is shown.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestReportTextFit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reporttextfit.moc"
