// The check layouts on the prepared-page model: pages per layout, every object's place and
// looks, the receipt stubs, the top margin, and one check written to PDF and read back.
#include "printing/CheckLayouts.h"
#include "printing/CheckTable.h"
#include "printing/WizardTables.h"
#include "printing/report/MicrGlyphs.h"
#include "printing/report/Report.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"

#include "DrawnText.h"
#include "PdfText.h"
#include "Prerequisites.h"

#include <QGuiApplication>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(TCheckLayout)

namespace {

// Every option on: lines, labels, the check number, both info blocks and the MICR line.
TCheckDetails everything()
{
    TCheckDetails details;
    details.PrintCheckNumber = true;
    details.RoutingNumber = "111";
    details.AccountNumber = "222";
    details.PersonalInfo = "Jane Doe\n1 Main St";
    details.BankingInfo = "First Bank\nSpringfield";
    details.TopMargin = "0";
    details.Labels = true;
    details.CurrencySymbol = "$";
    details.CurrencyWord = "Dollars";
    details.Lines = true;
    details.CheckColor = QColor(0xFF, 0xF0, 0xE0);
    details.BorderColor = QColor(0x20, 0x40, 0x80);
    return details;
}

// A check table of marked checks numbered from 1001, as the wizard builds it.
struct Checks
{
    std::unique_ptr<TMemTable> list{CreateWizardRegisterTable()};
    std::unique_ptr<TMemTable> table{CreateCheckTable()};
    TReport report;

    explicit Checks(int count)
    {
        for (int i = 0; i < count; ++i) {
            list->Append();
            list->SetValue("Date", QString("3/%1/2026").arg(i + 1));
            list->SetValue("CheckNo", 1001 + i);
            list->SetValue("Payee", QString("Payee %1").arg(i + 1));
            list->SetValue("Memo", QString("Memo %1").arg(i + 1));
            list->SetValue("Expense", "12.5");
            list->SetValue("Print", true);
            list->Post();
        }
    }

    const TPreparedReport &prepare(TCheckLayout layout, const TCheckDetails &details)
    {
        FillCheckTable(*list, *table, details.RoutingNumber, details.AccountNumber);
        BuildCheckReport(report, layout, *table, details);
        report.PrepareReport();
        return report.PreparedPages();
    }
};

const TPreparedBand *masterBand(const TPreparedPage &page, int which = 0)
{
    for (const TPreparedBand &band : page.Bands) {
        if (band.Kind == TBandKind::MasterData && which-- == 0)
            return &band;
    }
    return nullptr;
}

// The objects inside a band, placed relative to its top left corner.
QList<TPreparedObject> objectsIn(const TPreparedPage &page, const TPreparedBand &band)
{
    QList<TPreparedObject> inside;
    for (TPreparedObject object : page.Objects) {
        if (object.Bounds.top() >= band.Bounds.top() && object.Bounds.top() < band.Bounds.bottom()) {
            object.Bounds.translate(-band.Bounds.topLeft());
            inside.append(object);
        }
    }
    return inside;
}

// "T 670,30 100x25" for text, "L" for a line and "R" for a rectangle.
QString geometry(const TPreparedObject &object)
{
    const char kind = object.Kind == TPreparedKind::Text ? 'T'
                      : object.Kind == TPreparedKind::Line ? 'L' : 'R';
    const QRectF &b = object.Bounds;
    return QString("%1 %2,%3 %4x%5").arg(kind).arg(b.left()).arg(b.top()).arg(b.width())
        .arg(b.height());
}

QStringList geometries(const QList<TPreparedObject> &objects)
{
    QStringList result;
    for (const TPreparedObject &object : objects)
        result.append(geometry(object));
    return result;
}

const TPreparedObject *objectAt(const QList<TPreparedObject> &objects, const QString &where)
{
    for (const TPreparedObject &object : objects) {
        if (geometry(object) == where)
            return &object;
    }
    return nullptr;
}

const QStringList BusinessObjects{
    "R 20,20 760x310",  "L 670,100 100x20", "L 30,153 600x20",  "L 670,153 100x20",
    "L 30,177 740x20",  "L 30,295 400x20",  "T 670,30 100x25",  "T 667,75 110x25",
    "T 667,125 100x25", "T 635,80 60x25",   "T 28,110 150x25",  "T 28,130 150x25",
    "T 645,127 20x25",  "T 705,157 70x25",  "T 28,269 150x25",  "T 115,125 500x25",
    "T 30,157 660x25",  "T 80,270 420x25",  "T 25,25 220x75",   "T 400,25 220x75",
    "T 140,300 600x25",
};

QStringList walletObjects()
{
    QStringList objects = BusinessObjects;
    objects[0] = "R 200,20 560x210";
    objects.removeAll("T 25,25 220x75");
    objects.removeAll("T 400,25 220x75");
    return objects;
}

QStringList stubObjects()
{
    QStringList objects = BusinessObjects;
    for (int top : {387, 724}) {
        objects.append(QString("T 20,%1 500x20").arg(top));
        for (int row = 1; row <= 5; ++row) {
            objects.append(QString("T 20,%1 500x20").arg(top + 30 * row));
            objects.append(QString("T 120,%1 500x20").arg(top + 30 * row));
        }
    }
    return objects;
}

} // namespace

class tst_CheckLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { TReportPage::SetDefaultPaperSize(std::nullopt); }
    void pagesPerLayout_data();
    void pagesPerLayout();
    void placement_data();
    void placement();
    void looks();
    void optionalObjects_data();
    void optionalObjects();
    void topMargin_data();
    void topMargin();
    void refusedPaperKeepsThePagesBefore();
    void stubsRepeatTheCheck();
    void amountsPrintWhole_data();
    void amountsPrintWhole();
    void infoBlocksStayInTheirBoxes();
    void markupInTheObjectsThatAllowIt();
    void largeMarkupStaysInItsBox();
    void pdfText();
    void pdfShowsEveryDigit();
};

void tst_CheckLayouts::initTestCase()
{
    REQUIRE_REPORT_FONT();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TReportPage::SetDefaultPaperSize(QPageSize(QPageSize::Letter));
}

void tst_CheckLayouts::pagesPerLayout_data()
{
    QTest::addColumn<TCheckLayout>("layout");
    QTest::addColumn<int>("pages");
    QTest::newRow("top") << TCheckLayout::Business1PerPageTop << 4;
    QTest::newRow("top with stubs") << TCheckLayout::Business1PerPageTopWith2Stubs << 4;
    QTest::newRow("middle") << TCheckLayout::Business1PerPageMiddle << 4;
    QTest::newRow("three") << TCheckLayout::Business3PerPage << 2;
    QTest::newRow("wallet") << TCheckLayout::Wallet3PerPage << 4;
}

// Catches a layout that starts no new page per check, or "Business 3 Per Page" that does.
void tst_CheckLayouts::pagesPerLayout()
{
    QFETCH(TCheckLayout, layout);
    QFETCH(int, pages);
    Checks checks(4);
    const TPreparedReport &prepared = checks.prepare(layout, everything());
    QCOMPARE(prepared.Pages.size(), pages);
    QCOMPARE(prepared.Pages.first().Scale, 1.0);
    int bands = 0;
    for (const TPreparedPage &page : prepared.Pages)
        for (const TPreparedBand &band : page.Bands)
            bands += band.Kind == TBandKind::MasterData;
    QCOMPARE(bands, 4);
    if (layout == TCheckLayout::Business3PerPage)
        QCOMPARE(masterBand(prepared.Pages[0], 2)->Bounds.top(), 2 * CheckBandHeight);
}

void tst_CheckLayouts::placement_data()
{
    QTest::addColumn<TCheckLayout>("layout");
    QTest::addColumn<double>("bandTop");
    QTest::addColumn<double>("bandHeight");
    QTest::addColumn<QStringList>("objects");
    QTest::newRow("top") << TCheckLayout::Business1PerPageTop << 0.0 << 337.0 << BusinessObjects;
    QTest::newRow("top with stubs") << TCheckLayout::Business1PerPageTopWith2Stubs << 0.0
                                    << 1011.0 << stubObjects();
    QTest::newRow("middle") << TCheckLayout::Business1PerPageMiddle << 337.0 << 337.0
                            << BusinessObjects;
    QTest::newRow("three") << TCheckLayout::Business3PerPage << 0.0 << 337.0 << BusinessObjects;
    QTest::newRow("wallet") << TCheckLayout::Wallet3PerPage << 0.0 << 337.0 << walletObjects();
}

// Catches an object missing, misplaced, of the wrong size or out of order (later objects lie
// on top), a band of the wrong height, and the middle layout's check not pushed down.
void tst_CheckLayouts::placement()
{
    QFETCH(TCheckLayout, layout);
    QFETCH(double, bandTop);
    QFETCH(double, bandHeight);
    QFETCH(QStringList, objects);
    Checks checks(1);
    const TPreparedPage &page = checks.prepare(layout, everything()).Pages.first();
    const TPreparedBand *band = masterBand(page);
    QVERIFY(band);
    QCOMPARE(band->Bounds.top(), bandTop);
    QCOMPARE(band->Bounds.left(), 0.0);
    QCOMPARE(band->Bounds.height(), bandHeight);
    QCOMPARE(geometries(objectsIn(page, *band)), objects);
    // The middle layout's header holds nothing to see.
    const bool middle = layout == TCheckLayout::Business1PerPageMiddle;
    QCOMPARE(page.Bands.size(), middle ? 2 : 1);
    if (middle) {
        QCOMPARE(page.Bands.first().Kind, TBandKind::PageHeader);
        QCOMPARE(page.Bands.first().Bounds.height(), CheckBandHeight);
        QCOMPARE(geometries(objectsIn(page, page.Bands.first())), QStringList{"T 0,0 0x0"});
        QVERIFY(page.Objects.first().Text.isEmpty());
    }
}

// Catches wrong colours, frame, fonts, alignment, styles or texts on a business check.
void tst_CheckLayouts::looks()
{
    Checks checks(1);
    TCheckDetails details = everything();
    details.CurrencySymbol = "<€>";
    const TPreparedPage &page =
        checks.prepare(TCheckLayout::Business1PerPageTop, details).Pages.first();
    const QList<TPreparedObject> objects = objectsIn(page, *masterBand(page));

    const TPreparedObject &rectangle = objects[0];
    QCOMPARE(rectangle.Color, details.CheckColor);
    QCOMPARE(rectangle.Frame.Width, 0.5);
    QCOMPARE(rectangle.Frame.Color, details.BorderColor);
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(objects[i].Color, details.BorderColor);

    struct Text
    {
        const char *where;
        QString text;
        double size;
        bool italic;
    };
    const Text texts[] = {
        {"T 670,30 100x25", "1001", 20, false},
        {"T 667,75 110x25", "3/1/2026", 14, false},
        {"T 667,125 100x25", "12.5", 14, false},
        {"T 635,80 60x25", "Date", 10, true},
        {"T 28,110 150x25", "Pay To The", 10, true},
        {"T 28,130 150x25", "Order Of", 10, true},
        {"T 645,127 20x25", "<€>", 14, false},
        {"T 705,157 70x25", "Dollars", 10, true},
        {"T 28,269 150x25", "Memo", 10, true},
        {"T 115,125 500x25", "Payee 1", 16, false},
        {"T 30,157 660x25", CheckAmountLine("12.5").left(100), 12, false},
        {"T 80,270 420x25", "Memo 1", 14, false},
        {"T 25,25 220x75", "Jane Doe\n1 Main St", 10, false},
        {"T 400,25 220x75", "First Bank\nSpringfield", 12, false},
        {"T 140,300 600x25", "A111A 222C 1001", 16, false},
    };
    for (const Text &expected : texts) {
        const TPreparedObject *object = objectAt(objects, expected.where);
        QVERIFY2(object, expected.where);
        QCOMPARE(object->Text.left(expected.text.size()), expected.text);
        QCOMPARE(object->Font.Size, expected.size);
        QCOMPARE(object->Runs.first().Italic, expected.italic);
    }
    QCOMPARE(objectAt(objects, "T 670,30 100x25")->HAlign, THAlign::Right);
    QCOMPARE(objectAt(objects, "T 667,75 110x25")->HAlign, THAlign::Left);
    QCOMPARE(objectAt(objects, "T 140,300 600x25")->Font.Name, MicrFontName);
    // The info blocks print their first line bold, the rest plain.
    for (const char *where : {"T 25,25 220x75", "T 400,25 220x75"}) {
        const QList<TTextRun> runs = objectAt(objects, where)->Runs;
        QCOMPARE(runs.size(), 2);
        QVERIFY(runs[0].Bold && !runs[0].Text.contains('\n'));
        QVERIFY(!runs[1].Bold && runs[1].Text.startsWith('\n'));
    }
}

void tst_CheckLayouts::optionalObjects_data()
{
    QTest::addColumn<QString>("routing");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("personal");
    QTest::addColumn<bool>("micr");
    QTest::addColumn<bool>("info");
    QTest::newRow("routing only") << "111" << "" << "Jane" << false << true;
    QTest::newRow("account only") << "" << "222" << "" << false << false;
    QTest::newRow("blank routing counts") << " " << "222" << "" << true << false;
    QTest::newRow("info of blanks") << "1" << "2" << " \n  " << true << false;
}

// Catches lines, labels or the check number printed with their options off, a MICR line
// without both numbers, and an info block of blanks.
void tst_CheckLayouts::optionalObjects()
{
    QFETCH(QString, routing);
    QFETCH(QString, account);
    QFETCH(QString, personal);
    QFETCH(bool, micr);
    QFETCH(bool, info);
    Checks checks(1);
    TCheckDetails details;
    details.RoutingNumber = routing;
    details.AccountNumber = account;
    details.PersonalInfo = personal;
    const TPreparedPage &page =
        checks.prepare(TCheckLayout::Business1PerPageTop, details).Pages.first();
    QStringList expected{"T 667,75 110x25", "T 667,125 100x25", "T 115,125 500x25",
                         "T 30,157 660x25", "T 80,270 420x25"};
    if (info)
        expected.append("T 25,25 220x75");
    if (micr)
        expected.append("T 140,300 600x25");
    QCOMPARE(geometries(objectsIn(page, *masterBand(page))), expected);
}

void tst_CheckLayouts::topMargin_data()
{
    QTest::addColumn<QString>("margin");
    QTest::addColumn<double>("millimetres");
    QTest::newRow("12.5") << "12.5" << 12.5;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

// Catches a margin taken as pixels, or a text that is no number failing the preview.
void tst_CheckLayouts::topMargin()
{
    QFETCH(QString, margin);
    QFETCH(double, millimetres);
    Checks checks(1);
    TCheckDetails details = everything();
    details.TopMargin = margin;
    const TPreparedPage &page =
        checks.prepare(TCheckLayout::Business1PerPageMiddle, details).Pages.first();
    QCOMPARE(page.Bands.first().Bounds.top(), MillimetresToUnits(millimetres));
    QCOMPARE(masterBand(page)->Bounds.top(), MillimetresToUnits(millimetres) + CheckBandHeight);
    QCOMPARE(masterBand(page)->Bounds.left(), 0.0);
}

// Catches paper that the checks do not fit on (chosen in Page Setup) leaving the preview with no
// pages, or half of them, to show, print and export: the refusal keeps the pages laid out before.
void tst_CheckLayouts::refusedPaperKeepsThePagesBefore()
{
    Checks checks(2);
    const TPreparedReport &prepared =
        checks.prepare(TCheckLayout::Business1PerPageTop, everything());
    const QSizeF letter = prepared.Pages.first().Size;
    checks.report.Pages().front()->PaperSize = QPageSize(QPageSize::A5);
    QVERIFY_THROWS_EXCEPTION(PennyloftError, checks.report.PrepareReport());
    QCOMPARE(prepared.Pages.size(), 2);
    QCOMPARE(prepared.Pages.last().Size, letter);
    QCOMPARE(prepared.Pages.last().Objects.size(), prepared.Pages.first().Objects.size());
}

// Catches a stub that prints another check's data, or a caption and value out of pairs.
void tst_CheckLayouts::stubsRepeatTheCheck()
{
    Checks checks(2);
    checks.list->Last();
    checks.list->Edit();
    checks.list->SetValue("CheckNo", 555); // an edited number prints on the stubs too
    checks.list->Post();
    const TPreparedReport &prepared =
        checks.prepare(TCheckLayout::Business1PerPageTopWith2Stubs, everything());
    QCOMPARE(prepared.Pages.size(), 2);
    // The checks print in number order: the edited one first.
    const QStringList numbers{"555", "1001"};
    for (int p = 0; p < 2; ++p) {
        const TPreparedPage &page = prepared.Pages[p];
        const QList<TPreparedObject> objects = objectsIn(page, *masterBand(page));
        const QString n = QString::number(2 - p);
        const QStringList stub{"Receipt",   "Date: ",     "3/" + n + "/2026", "Check No.: ",
                               numbers[p],  "Payee: ",    "Payee " + n,       "Amount: ",
                               "12.5",      "Memo: ",     "Memo " + n};
        for (int first : {21, 32}) {
            QStringList texts;
            for (int i = first; i < first + 11; ++i) {
                texts.append(objects[i].Text);
                QCOMPARE(objects[i].Font.Size, 12.0);
            }
            QCOMPARE(texts, stub);
        }
        QCOMPARE(objectAt(objects, "T 140,300 600x25")->Text, "A111A 222C " + numbers[p]);
    }
}

void tst_CheckLayouts::amountsPrintWhole_data()
{
    QTest::addColumn<QString>("expense");
    QTest::addColumn<int>("checkNo");
    QTest::addColumn<bool>("labels");
    QTest::newRow("seven digits") << "1234567.89" << 1234567 << true;
    QTest::newRow("nine digits") << "123456789.99" << 2147483647 << true;
    QTest::newRow("longest words, labels on") << "777777777.77" << std::numeric_limits<int>::min() << true;
    QTest::newRow("longest words, labels off") << "777777777.77" << 1001 << false;
    QTest::newRow("negative") << "-999999999.99" << -1 << false;
}

// Catches an amount, check number or amount in words that loses a digit, a sign or a word at
// its box's edge, and any text of the check drawn over another or past its box.
void tst_CheckLayouts::amountsPrintWhole()
{
    QFETCH(QString, expense);
    QFETCH(int, checkNo);
    QFETCH(bool, labels);
    Checks checks(1);
    checks.list->First();
    checks.list->Edit();
    checks.list->SetValue("Expense", expense);
    checks.list->SetValue("CheckNo", checkNo);
    checks.list->Post();
    TCheckDetails details = everything();
    details.Labels = labels;
    // A MICR line cannot carry a minus sign: such a check prints without one.
    if (checkNo < 0)
        details.AccountNumber.clear();
    for (TCheckLayout layout : {TCheckLayout::Business1PerPageTopWith2Stubs,
                                TCheckLayout::Wallet3PerPage}) {
        const TPreparedPage &page = checks.prepare(layout, details).Pages.first();
        const QList<TPreparedObject> objects = objectsIn(page, *masterBand(page));
        QCOMPARE(objectAt(objects, "T 667,125 100x25")->Text, expense);
        QCOMPARE(objectAt(objects, "T 670,30 100x25")->Text, QString::number(checkNo));
        const QString line = CheckAmountLine(expense);
        const QString words = line.left(line.indexOf(" *"));
        const QString drawnWords = objectAt(objects, "T 30,157 660x25")->Text;
        QVERIFY2(drawnWords.startsWith(words) && line.startsWith(drawnWords),
                 qPrintable(drawnWords));
        for (const TPreparedObject &object : objects)
            QVERIFY2(object.Text.isEmpty() || object.Font.Size >= ReadableFontSize,
                     qPrintable(object.Text));
        if (layout == TCheckLayout::Business1PerPageTopWith2Stubs) {
            QCOMPARE(objectAt(objects, "T 120,507 500x20")->Text, expense);
            QCOMPARE(objectAt(objects, "T 120,447 500x20")->Text, QString::number(checkNo));
        }
        VERIFY_TEXT_FITS(page);
    }
}

// Catches info blocks whose lines run below their box over the payee line and its labels, and
// lines dropped without an ellipsis or out of order.
void tst_CheckLayouts::infoBlocksStayInTheirBoxes()
{
    Checks checks(1);
    TCheckDetails details = everything();
    details.PersonalInfo = "Jane Doe\n1 Main St\nApt 2\nSpringfield\nIL 62701\n555-0100\n"
                           "jane@example.com";
    details.BankingInfo = "First Bank\n2 Bank St\nSpringfield\nIL 62702\n555-0199\nbank.example";
    const TPreparedPage &page =
        checks.prepare(TCheckLayout::Business1PerPageTop, details).Pages.first();
    VERIFY_TEXT_FITS(page);
    const QList<TPreparedObject> objects = objectsIn(page, *masterBand(page));
    for (const auto &[where, typed] : {std::pair("T 25,25 220x75", details.PersonalInfo),
                                       std::pair("T 400,25 220x75", details.BankingInfo)}) {
        const TPreparedObject *block = objectAt(objects, where);
        const QStringList lines = block->Text.split('\n');
        QVERIFY(lines.size() >= 5);
        const bool whole = block->Text == typed;
        QVERIFY2(whole || (lines.last().endsWith(u'\u2026')
                           && typed.startsWith(block->Text.chopped(1))),
                 qPrintable(block->Text));
        QVERIFY(block->Runs.first().Bold);
    }
}

// Catches markup printed with its tags in the objects that allow it (currency symbol and word,
// info blocks), and markup taking effect in the payee, which prints as typed.
void tst_CheckLayouts::markupInTheObjectsThatAllowIt()
{
    Checks checks(1);
    checks.list->First();
    checks.list->Edit();
    checks.list->SetValue("Payee", "<b>Ann</b>");
    checks.list->Post();
    TCheckDetails details = everything();
    details.CurrencySymbol = "<b>EUR</b>";
    details.CurrencyWord = "<u>Euro</u>";
    details.PersonalInfo = "Jane Doe\n<i>second</i><br><font color=\"#ff0000\" size=8>third</font>";
    const TPreparedPage &page =
        checks.prepare(TCheckLayout::Business1PerPageTop, details).Pages.first();
    const QList<TPreparedObject> objects = objectsIn(page, *masterBand(page));

    const TPreparedObject *symbol = objectAt(objects, "T 645,127 20x25");
    QCOMPARE(symbol->Text, "EUR");
    QVERIFY(symbol->Runs.first().Bold);
    QCOMPARE(symbol->Font.Size, 14.0); // a longer symbol keeps its size and takes room beside it
    const TPreparedObject *word = objectAt(objects, "T 705,157 70x25");
    QCOMPARE(word->Text, "Euro");
    QVERIFY(word->Runs.first().Underline && word->Runs.first().Italic);
    const TPreparedObject *info = objectAt(objects, "T 25,25 220x75");
    QCOMPARE(info->Text, "Jane Doe\nsecond\nthird");
    QCOMPARE(info->Runs.size(), 3);
    QVERIFY(info->Runs[0].Bold);
    QVERIFY(info->Runs[1].Italic && !info->Runs[1].Bold);
    QCOMPARE(info->Runs[2].Text, "\nthird");
    QCOMPARE(info->Runs[2].Color, QColor(Qt::red));
    QCOMPARE(info->Runs[2].Size, 8.0);
    QCOMPARE(objectAt(objects, "T 115,125 500x25")->Text, "<b>Ann</b>");
    VERIFY_TEXT_FITS(page);
}

// Catches markup that makes a single line taller than its box print over what lies below: a
// large currency symbol over the amount in words, a large name over "Pay To The" and the payee.
void tst_CheckLayouts::largeMarkupStaysInItsBox()
{
    Checks checks(1);
    TCheckDetails details = everything();
    details.CurrencySymbol = "<font size=40>$</font>";
    details.CurrencyWord = "<font size=40>Dollars</font>";
    details.PersonalInfo = "<font size=60>Jane</font>";
    details.BankingInfo = "<font size=200>First Bank</font>\nSpringfield";
    const TPreparedPage &page =
        checks.prepare(TCheckLayout::Business1PerPageTop, details).Pages.first();
    VERIFY_TEXT_FITS(page);
    const QList<TPreparedObject> objects = objectsIn(page, *masterBand(page));
    QCOMPARE(objectAt(objects, "T 645,127 20x25")->Text, "$"); // shrinks, as whole text does
    QCOMPARE(objectAt(objects, "T 25,25 220x75")->Text, "Jane");
    // A first line too tall for the box even in small print is left out with what follows.
    QCOMPARE(objectAt(objects, "T 400,25 220x75")->Text, QString());
}

// Catches a check whose texts do not reach the PDF file: the words, the payee on the check and
// both receipts.
void tst_CheckLayouts::pdfText()
{
    REQUIRE_TOOL("pdftotext");
    Checks checks(1);
    const QString text = ExportedPdfText(
        checks.prepare(TCheckLayout::Business1PerPageTopWith2Stubs, everything()));
    QVERIFY2(text.contains("Twelve Dollars and Fifty Cents"), qPrintable(text));
    QCOMPARE(text.count("Payee 1"), 3);
    QCOMPARE(text.count("Receipt"), 2);
    QCOMPARE(text.count("Check No.:"), 2);
    for (const char *expected : {"Pay To The", "Order Of", "Jane Doe", "First Bank", "1001"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

// Catches an exported check that loses digits or signs, or shows text the page does not: the
// amount, a long check number, every word of the amount and no markup tags.
void tst_CheckLayouts::pdfShowsEveryDigit()
{
    REQUIRE_TOOL("pdftotext");
    Checks checks(1);
    checks.list->First();
    checks.list->Edit();
    checks.list->SetValue("Expense", "123456789.99");
    checks.list->SetValue("CheckNo", 1234567);
    checks.list->Post();
    TCheckDetails details = everything();
    details.CurrencySymbol = "<b>EUR</b>";
    details.PersonalInfo = "Jane Doe\n1 Main St\nApt 2\nSpringfield\nIL 62701\n555-0100\n"
                           "jane@example.com";
    const TPreparedReport &prepared = checks.prepare(TCheckLayout::Business1PerPageTop, details);
    const QString text = ExportedPdfText(prepared).simplified();
    const QString line = CheckAmountLine("123456789.99");
    for (const QString &expected : {QString("123456789.99"), QString("1234567"), QString("EUR"),
                                    line.left(line.indexOf(" *")), QString("Jane Doe")})
        QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
    QVERIFY(!text.contains("<b>"));
    // What the page leaves out of the info block is left out of the PDF too.
    const QString infoBlock = objectAt(objectsIn(prepared.Pages[0], *masterBand(prepared.Pages[0])),
                                       "T 25,25 220x75")->Text;
    QCOMPARE(text.contains("jane@example.com"), infoBlock.contains("jane@example.com"));
}

// Painting the PDF needs fonts, so a GUI application even though no window opens.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_CheckLayouts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_checklayouts.moc"
