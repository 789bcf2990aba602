// The register routines: balances, pay types and check numbers, money texts, the register file
// and the CSV export. They work on the register context's table (RegisterContext.h).
#pragma once

#include "RegisterState.h"
#include "platform/PennyloftError.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QtNumeric>
#include <array>
#include <optional>
#include <variant>

class RegisterMemory;
class TMemTable;

// --- Money ---------------------------------------------------------------------------------
// A fixed-point amount counts ten-thousandths. Both conversions are exact to the cent over the
// whole range of amounts and balances: a value is the decimal of two (else three) places that
// reads back as it, or else value * 10000 rounded to nearest; an amount becomes the double
// nearest its decimal, the one its number text reads back as. Throws PennyloftError when the
// value is not finite or past the 64-bit range.
qint64 ToFixed(double value);
double FromFixed(qint64 amount);
// "#.00" text: optional minus, integer digits without leading zero or thousands separator,
// the locale's decimal separator, two decimals.
QString FloatToMoneyText(double value);  // rounds half away from zero
QString FixedToMoneyText(qint64 amount); // rounds half to even
// Amounts and balances are held to the cent below 10^13 in magnitude (up to 9999999999999.99):
// files and the screen carry 15 significant digits. The limit in ten-thousandths:
constexpr qint64 MoneyLimit = 100'000'000'000'000'000;
// The first value that is shown and written as MoneyLimit, rounded to the cent: no amount or
// balance may reach it, or a saved register would hold a number its reader refuses.
constexpr qint64 MoneyRoundsToLimit = MoneyLimit - 50;
// Adds amount to sum unless the sum would reach MoneyRoundsToLimit either way; false then, sum
// unchanged.
inline bool AddMoney(qint64 &sum, qint64 amount)
{
    qint64 result;
    if (qAddOverflow(sum, amount, &result) || result >= MoneyRoundsToLimit
        || result <= -MoneyRoundsToLimit) [[unlikely]]
        return false;
    sum = result;
    return true;
}
// Text typed by the user as a fixed-point amount; the empty text is 0. Besides blanks and a sign
// it may hold the locale's currency symbol before or after the number and the locale's group
// separators, placed as the locale places them; the decimal separator is the locale's or a point.
// A text that is no such number, or an amount of MoneyLimit or more once rounded to the cent,
// throws PennyloftError with a message for the user.
qint64 TextToFixed(const QString &text);
// Whether an amount text reads two ways under the locale: its one point as the decimal mark, or
// as grouping a whole number as the locale groups it ("1.234" where points group thousands).
// Typed amounts and register files refuse such a text alike.
bool AmountIsAmbiguous(QStringView text);
// Number text of files and reports: 15 significant digits, plain decimal, locale separator,
// no trailing zeros ("12.5", "100", "-3.25"); exponent form outside plain range.
QString NumberText(double value);
void AppendNumberText(QString &text, double value); // for writers of many: no text per number
// Reads number text (either form); false when it is not a number.
bool ParseNumberText(QStringView text, double &value);
// The value of a register file's amount text, for the named field: throws PennyloftError when it
// is no number, ambiguous (AmountIsAmbiguous), not finite, or, in ten-thousandths,
// MoneyRoundsToLimit or more either way.
double AmountTextValue(QStringView text, const QString &field);
// Dates in files: the locale's short date format with a four-digit year; both forms are read.
QString DateText(const QDate &date);
void AppendDateText(QString &text, const QDate &date); // for writers of many: no text per date
// Invalid when it is not a date. Besides the locale's form, yyyy-MM-dd is read: protected files
// hold dates in that form where the locale's form has characters the cipher cannot carry.
QDate ParseDateText(QStringView text);
// No longer text is read as a date, blanks around it aside: readers of a field of any length
// need make no more of it into text.
qsizetype DateTextLimit();

// --- Text rules ----------------------------------------------------------------------------
QString TrimText(const QString &text);   // removes every character <= U+0020 at both ends
QStringView TrimmedView(QStringView text); // the same, without a copy
int IntegerValue(QStringView text);      // 0 when the text is no 32-bit integer
bool IsVoid(QStringView text);           // begins with "Void" (case-sensitive)
// A UTF-16 unit of a surrogate pair without its other half is no character: no encoding can
// write it (UTF-8 writers make it '?'). The first such unit of a text, -1 for none; and the text
// with every one of them made U+FFFD, as bytes that are no UTF-8 read.
qsizetype FirstLoneSurrogate(QStringView text);
void ReplaceLoneSurrogates(QString &text);
// The character at a place of a text for a message: "'é' (U+00E9)", a surrogate pair taken
// whole ("'😀' (U+1F600)"); the code alone for what shows no mark ("U+0000", a lone surrogate).
QString CharacterName(QStringView text, qsizetype at);
// What a message says of a text whose unit at a place is a lone surrogate: "holds a damaged
// character (U+D800, half of a character pair) that no file can store".
QString DamagedCharacterProblem(QStringView text, qsizetype at);
// A file not written for a text of a transaction (its row from 0) that the file cannot hold:
// "Cannot <action> "<file>": the <column> of transaction <row + 1> <problem>. Change the text
// first."
PennyloftError TextRefusal(const QString &action, const QString &fileName, int row,
                           const QString &column, const QString &problem);

enum TPayTypeKind : quint8 { ptkCheckNumber = 0, ptkVoidedCheck = 1, ptkBlank = 2, ptkOther = 3 };
TPayTypeKind GetPayType(const QString &payType);

// --- Balances and check numbers --------------------------------------------------------------
// Throws PennyloftError when a running or bank balance would reach MoneyRoundsToLimit either way.
// The totals then stay as they were, while the rows before the one that failed have their new
// balances: the caller takes its change back and works the balances out again.
void GetAmounts();
// 0 when no check number follows: the highest, 2147483647, is taken.
int NextCheck();

// --- Register file and CSV ------------------------------------------------------------------
// Save, SaveCSV and Load throw PennyloftError naming the file when it cannot be written or read;
// a failed Load leaves the table as it was. Load also refuses a file whose rows would take more
// memory than the program can get (RegisterMemory.h). Save refuses, before writing anything, a
// protected register holding characters the cipher cannot carry (above U+00FF, in a text or the
// password).
void Save(const QString &fileName);
void Load(const QString &fileName);
bool CheckPassword(const QString &fileName);
void SaveCSV(const QString &fileName);

// --- Pieces shared by the file routines -----------------------------------------------------
// The contents of a register file: the bytes of UTF-8 text (after its byte-order mark, if any),
// or the text of a file that a UTF-16LE or UTF-16BE byte-order mark begins. Throws
// PennyloftError naming the file when it cannot be read or is no file (a device, say), and
// memory's refusal when the contents would not fit. Memory: the bytes, or the text and one
// chunk of the file.
std::variant<QByteArray, QString> ReadRegisterFile(const QString &fileName,
                                                   RegisterMemory &memory);
// The first fieldCount fields of a file's first line (fewer when the line has fewer; none when
// the file holds no text), read no further than they need: to the line's end or to the BEL
// after the last of them. Fields longer than a register holds do not make a register: past limit
// characters without an answer it throws PennyloftError ("not a register file"), as when the
// file cannot be read.
std::optional<QStringList> ReadFirstRegisterFields(const QString &fileName,
                                                   qsizetype fieldCount, qsizetype limit);
// A plain field as stored: quoted when it begins with a double quote or holds a BEL; line
// breaks become blanks, since a line cannot carry them.
QString RegisterFieldText(const QString &text);
bool IsPlainRegisterField(QStringView text); // stored as it is by RegisterFieldText
// Writes the byte-order mark and the UTF-8 bytes with WriteFileChecked: the old file stays
// whole (and keeps its permissions) unless the new one is complete.
void WriteUtf8File(const QString &fileName, const QByteArray &utf8);

// Positions of the register table's fields, looked up once for loops over many rows.
struct RegisterFields
{
    explicit RegisterFields(const TMemTable &table);
    int id, date, payType, payee, memo, income, expense, balance, cleared;
};

// The texts of a register or export line for the row at a position of the current order.
class RegisterLineReader
{
public:
    enum Column { Date, PayType, Payee, Memo, Income, Expense, Balance, ColumnCount };
    explicit RegisterLineReader(const TMemTable &table);
    int RowCount() const;
    // Dates and numbers as in files. The texts hold until the next call or a change of the
    // table: dates and numbers are made in texts kept for the next row, and a date like the
    // row before's is not made again.
    std::array<QStringView, ColumnCount> Texts(int row);
    static QString ColumnName(int column); // in messages: "pay type", "payee"...
    bool Cleared(int row) const; // null counts as not cleared
    QDate DateOf(int row) const; // invalid when the row has none

private:
    QStringView number(int row, int field, QString &text) const;

    const TMemTable &m_table;
    RegisterFields m_fields;
    QDate m_date; // of m_dateText
    QString m_dateText;
    QString m_incomeText, m_expenseText, m_balanceText;
};
