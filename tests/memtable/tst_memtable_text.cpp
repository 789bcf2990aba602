// The text form of field values (AsString / SetAsString) under the user's locale: short dates
// with four-digit years, plain decimal numbers with the locale's separator, "True"/"False".
#include "platform/PennyloftError.h"
#include "register/MemTable.h"

#include <QLocale>
#include <QTest>
#include <memory>

// Checks how the register table turns field values into text and back under the default QLocale.
// Each data row sets the default locale, builds a new register with one appended but unposted row,
// and then does one of two things: it writes a value and reads its text through AsString and
// TextAt, or it writes text through SetAsString and reads the value back. Bad text must raise
// PennyloftError with an exact message and leave the field null. cleanup puts back the C locale
// after each test so that one row's locale does not carry into the next.
class TstMemTableText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void asString_data();
    void asString();
    void setAsString_data();
    void setAsString();
    void badText_data();
    void badText();
};

namespace {

// The appended row is left in its append state, so callers can set fields at once without Edit.
// Only asString posts it.
std::unique_ptr<TMemTable> EditingRegister()
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    table->Append();
    return table;
}

} // namespace

// Catches two-digit years in written dates, thousands separators, trailing zeros or a wrong
// decimal separator in number texts (files and reports carry these texts).
void TstMemTableText::asString_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    // The German locale is the comma-decimal, day-first case, so most rows use it to catch dot or
    // month-first assumptions.
    const QString de = QStringLiteral("de_DE");
    QTest::newRow("date, day first") << de << "Date" << QVariant(QDate(2024, 3, 5))
                                     << "05.03.2024";
    QTest::newRow("date, month first") << "en_US" << "Date" << QVariant(QDate(2024, 3, 5))
                                       << "3/5/2024";
    QTest::newRow("no value") << de << "Income" << QVariant() << "";
    QTest::newRow("plain amount") << de << "Income" << QVariant(1234.5) << "1234,5";
    QTest::newRow("whole amount") << de << "Income" << QVariant(100.0) << "100";
    QTest::newRow("below one") << de << "Income" << QVariant(0.5) << "0,5";
    QTest::newRow("negative") << de << "Balance" << QVariant(-3.25) << "-3,25";
    // Negative zero must print without a sign, just like positive zero.
    QTest::newRow("negative zero") << de << "Balance" << QVariant(-0.0) << "0";
    QTest::newRow("binary noise rounded") << de << "Balance" << QVariant(0.1 + 0.2) << "0,3";
    // 1/3 shows that the text is cut at fifteen significant digits. The large row checks the same
    // limit when twelve of the digits come before the separator, which leaves three after it and
    // rounds the last one up.
    QTest::newRow("fifteen digits")
        << de << "Balance" << QVariant(1.0 / 3) << "0,333333333333333";
    QTest::newRow("small, no exponent") << de << "Balance" << QVariant(0.00001) << "0,00001";
    QTest::newRow("fifteen digits, large") << de << "Balance" << QVariant(123456789012.34567)
                                           << "123456789012,346";
    QTest::newRow("dot locale") << "en_US" << "Expense" << QVariant(12.5) << "12.5";
    QTest::newRow("true") << de << "Cleared" << QVariant(true) << "True";
    QTest::newRow("false") << de << "Cleared" << QVariant(false) << "False";
    QTest::newRow("id") << de << "ID" << QVariant(42) << "42";
}

void TstMemTableText::asString()
{
    QFETCH(QString, locale);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // The locale must be set before the table is built and filled, because the text form is taken
    // from the default locale at the time of the call.
    QLocale::setDefault(QLocale(locale));
    std::unique_ptr<TMemTable> table = EditingRegister();
    table->SetValue(field, value);
    // The row is posted so that TextAt reads stored row 0 rather than the pending edit. Both paths
    // must give the same text.
    table->Post();
    QCOMPARE(table->AsString(field), text);
    QCOMPARE(table->TextAt(0, table->FieldIndex(field)), text);
}

// Catches dates read in the wrong day/month order, two-digit years put in the wrong century,
// leading zeros required, and numbers misread in a comma-decimal locale.
void TstMemTableText::setAsString_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");

    const QString de = QStringLiteral("de_DE");
    // The expected two-digit years are worked out from the current year, so the test follows a
    // sliding window of 100 years. It runs from 50 years before the current year to 49 years after
    // it.
    const int year = QDate::currentDate().year();
    QTest::newRow("four-digit year")
        << de << "Date" << "12.03.2024" << QVariant(QDate(2024, 3, 12));
    QTest::newRow("two-digit year") << de << "Date" << "12.03.24" << QVariant(QDate(2024, 3, 12));
    QTest::newRow("no leading zeros") << de << "Date" << "1.3.2024" << QVariant(QDate(2024, 3, 1));
    QTest::newRow("leap day of 2000")
        << de << "Date" << "29.02.00" << QVariant(QDate(2000, 2, 29));
    QTest::newRow("blanks around") << de << "Date" << " 5.6.1999 " << QVariant(QDate(1999, 6, 5));
    // The first year inside the window: its last two digits must map back to the full year 50
    // years ago, not to a year in the next century.
    QTest::newRow("oldest two-digit year")
        << de << "Date" << QStringLiteral("01.01.%1").arg((year - 50) % 100, 2, 10, QChar(u'0'))
        << QVariant(QDate(year - 50, 1, 1));
    QTest::newRow("newest two-digit year")
        << de << "Date" << QStringLiteral("01.01.%1").arg((year + 49) % 100, 2, 10, QChar(u'0'))
        << QVariant(QDate(year + 49, 1, 1));
    QTest::newRow("month first") << "en_US" << "Date" << "3/12/24" << QVariant(QDate(2024, 3, 12));
    QTest::newRow("comma decimal") << de << "Income" << "1234,56" << QVariant(1234.56);
    QTest::newRow("negative") << de << "Balance" << "-2,5" << QVariant(-2.5);
    // Empty text must clear the field to a null value, not store zero.
    QTest::newRow("empty clears") << de << "Income" << "" << QVariant();
    QTest::newRow("boolean") << de << "Cleared" << "true" << QVariant(true);
    QTest::newRow("boolean false") << de << "Cleared" << "False" << QVariant(false);
    QTest::newRow("integer") << de << "ID" << "7" << QVariant(7);
}

void TstMemTableText::setAsString()
{
    QFETCH(QString, locale);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QLocale::setDefault(QLocale(locale));
    std::unique_ptr<TMemTable> table = EditingRegister();
    table->SetAsString(field, text);
    QCOMPARE(table->Value(field), value);
}

// Catches bad texts that are stored as zero or as no date instead of failing with the message
// the register file reader shows.
void TstMemTableText::badText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("word as amount")
        << "Income" << "abc" << "'abc' is not a valid floating point value for field 'Income'";
    QTest::newRow("two separators")
        << "Expense" << "1,2,3"
        << "'1,2,3' is not a valid floating point value for field 'Expense'";
    QTest::newRow("day 32") << "Date" << "32.01.2024" << "'32.01.2024' is not a valid date";
    QTest::newRow("two parts") << "Date" << "12.03" << "'12.03' is not a valid date";
    QTest::newRow("letters") << "Date" << "12.März.2024" << "'12.März.2024' is not a valid date";
    QTest::newRow("boolean")
        << "Cleared" << "yes" << "'yes' is not a valid boolean value for field 'Cleared'";
}

void TstMemTableText::badText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Every bad text is read under the German locale, so "1,2,3" has more than one decimal
    // separator rather than being a thousands-grouped number.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    std::unique_ptr<TMemTable> table = EditingRegister();
    // The field starts null, so the final IsNull check catches a failed parse that stores zero or
    // an empty date.
    table->SetValue(field, QVariant());
    try {
        table->SetAsString(field, text);
        // Reached only if SetAsString returns without throwing.
        QFAIL("no error raised");
    } catch (const PennyloftError &error) {
        QCOMPARE(error.message(), message);
    }
    // After the exception the field must still hold no value.
    QVERIFY(table->IsNull(field));
}

QTEST_GUILESS_MAIN(TstMemTableText)
#include "tst_memtable_text.moc"
