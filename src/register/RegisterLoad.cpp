// Load: a register file read into a batch of rows, which then replaces the register's rows in
// one step. UTF-8 files are read as bytes, each field made into text only as far as its reading
// needs; UTF-16 files as text.
#include "Utility.h"

#include "Encryp.h"
#include "MemTable.Batch.h"
#include "MemTable.h"
#include "RegisterContext.h"
#include "RegisterFormat.h"
#include "RegisterLines.h"
#include "RegisterMemory.h"

#include <QStringDecoder>
#include <array>
#include <limits>
#include <new>
#include <optional>
#include <variant>

namespace {

using namespace RegisterFormat;

// A field in a message is cut short: a damaged file can hold a field of any length.
constexpr qsizetype quotedLength = 40;

QString quoted(QStringView text)
{
    if (text.size() <= quotedLength)
        return text.toString();
    return text.left(quotedLength).toString() + QLatin1String("...");
}

// An amount text takes a few dozen characters. A field of thousands is refused at once:
// reading it, and a message quoting it whole, would copy it several times over.
constexpr qsizetype amountLimit = 1000;

constexpr qsizetype wholeField = std::numeric_limits<qsizetype>::max();

// The first limit code units of a field's text. Text at hand is only viewed.
QStringView fieldText(QStringView field, qsizetype limit, QString &)
{
    return field.left(limit);
}

// UTF-8 is decoded into the buffer, as far as the limit goes: a code unit comes of one to three
// bytes, so the first limit units lie within the first 3 * limit bytes. Bytes that are no UTF-8
// read as U+FFFD, and a byte-order mark as U+FEFF, as when the whole file is decoded.
QStringView fieldText(QByteArrayView field, qsizetype limit, QString &buffer)
{
    if (limit <= field.size() / 3)
        field = field.first(3 * limit);
    // The buffer only grows, so that filling it costs no call per field.
    if (buffer.size() < field.size())
        buffer.resize(field.size());
    // ASCII, as most fields are, is copied byte for byte.
    char16_t *const units = reinterpret_cast<char16_t *>(buffer.data());
    const char *const bytes = field.data();
    const qsizetype size = field.size();
    uchar high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        high |= uchar(bytes[i]);
        units[i] = uchar(bytes[i]);
    }
    if (high < 0x80)
        return QStringView(units, size).left(limit);
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless
                               | QStringConverter::Flag::ConvertInitialBom);
    const qsizetype room = decoder.requiredSpace(field.size());
    if (buffer.size() < room)
        buffer.resize(room);
    QChar *const start = buffer.data();
    return QStringView(start, decoder.appendToBuffer(start, field)).left(limit);
}

// The sizes of the register table's text fields.
struct TextSizes
{
    explicit TextSizes(const TMemTable &table)
        : payType(table.FieldDef(QStringLiteral("Pay Type")).size)
        , payee(table.FieldDef(QStringLiteral("Payee")).size)
        , memo(table.FieldDef(QStringLiteral("Memo")).size)
    {
    }
    qsizetype payType, payee, memo;
};

// Reads the data lines of one file into a batch of rows, which shares recurring texts.
template <typename View>
class RowReader
{
public:
    RowReader(const TMemTable &table, TRowBatch &rows)
        : m_protected(!RegisterPassword.isEmpty()) // else deciphering changes nothing
        , m_fields(table)
        , m_rows(rows)
        , m_dateLimit(DateTextLimit())
    {
        // A text far longer than its table field is not made whole: one code unit beyond the
        // field's size is kept, so the batch still makes the cut (which keeps a surrogate pair
        // whole) as the table does for any longer text. Two units tell the cleared mark from
        // others. A date is read whole once deciphered (readDate).
        const TextSizes sizes(table);
        m_limits = {wholeField,      sizes.payType + 1, sizes.payee + 1, sizes.memo + 1,
                    amountLimit + 1, amountLimit + 1,   amountLimit + 1, 2};
    }

    // The header's second title is "Pay Type" or its cipher text: anything longer is no header
    // and is not deciphered.
    bool isHeader(const FieldViews<View> &fields)
    {
        if (fields.size() < 2)
            return false;
        const QStringView title = fieldText(fields.at(1), payTypeCipherLength + 2, m_cipher);
        if (title.size() > payTypeCipherLength + 1)
            return false;
        try {
            return Decrypt(title.toString()) == payTypeTitle;
        } catch (const PennyloftError &) {
            return false; // not a cipher text: a data line, whose reading will tell what is wrong
        }
    }

    // One row from the first eight fields of a line; PennyloftError tells what is wrong.
    void read(const FieldViews<View> &fields)
    {
        std::array<QStringView, fieldCount> texts;
        if (m_protected) {
            // Every field is deciphered before any is read.
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i] = decipher(fields.at(qsizetype(i)), m_texts[i]).left(m_limits[i]);
            readRow(texts[0], texts);
            return;
        }
        for (std::size_t i = 1; i < texts.size(); ++i)
            texts[i] = fieldText(fields.at(qsizetype(i)), m_limits[i], m_texts[i]);
        readRow(fields.at(0), texts);
    }

private:
    QStringView decipher(QStringView field, QString &buffer)
    {
        return DecryptInto(field, buffer);
    }

    QStringView decipher(QByteArrayView field, QString &buffer)
    {
        if (const std::optional<QStringView> plain = DecryptAsciiInto(field, buffer))
            return *plain;
        return DecryptInto(fieldText(field, wholeField, m_cipher), buffer);
    }

    // The date as the file holds it, and the text of every other field.
    template <typename Text>
    void readRow(Text date, const std::array<QStringView, fieldCount> &texts)
    {
        m_rows.AddRow();
        readDate(date);
        m_rows.SetText(m_fields.payType, texts[1]);
        m_rows.SetText(m_fields.payee, texts[2]);
        m_rows.SetText(m_fields.memo, texts[3]);
        readAmount(m_fields.income, texts[4], QStringLiteral("Income"));
        readAmount(m_fields.expense, texts[5], QStringLiteral("Expense"));
        readAmount(m_fields.balance, texts[6], QStringLiteral("Balance"));
        m_rows.SetBoolean(m_fields.cleared, texts[7] == clearedMark);
    }

    // A date is read without the blanks around it, and a text longer than any date is none,
    // whatever it holds: a damaged file's field can be of any length, and only as much of it
    // is made into text as a date or the message takes.
    template <typename Text>
    void readDate(Text field)
    {
        if (field.isEmpty())
            return;
        const Text date = trimmed(field);
        const bool dateLength = date.size() <= 3 * m_dateLimit; // bytes or code units
        const QDate value = dateLength ? dateOf(fieldText(date, wholeField, m_dateText)) : QDate();
        if (!value.isValid())
            throw PennyloftError(QStringLiteral("'%1' is not a valid date")
                                     .arg(quoted(fieldText(field, quotedLength + 1, m_dateText))));
        m_rows.SetDate(m_fields.date, value);
    }

    static QStringView trimmed(QStringView text) { return TrimmedView(text); }

    // The blanks that ParseDateText drops are the bytes up to 0x20 at either end.
    static QByteArrayView trimmed(QByteArrayView utf8)
    {
        while (!utf8.isEmpty() && uchar(utf8.front()) <= 0x20)
            utf8 = utf8.sliced(1);
        while (!utf8.isEmpty() && uchar(utf8.back()) <= 0x20)
            utf8.chop(1);
        return utf8;
    }

    // Rows of one day follow each other: the last date text is kept with its date, and a run of
    // rows parses it once.
    QDate dateOf(QStringView text)
    {
        if (text != m_lastDateText) {
            m_lastDate = ParseDateText(text);
            m_lastDateText.resize(0);
            m_lastDateText += text;
        }
        return m_lastDate;
    }

    void readAmount(int field, QStringView text, const QString &title)
    {
        if (text.isEmpty())
            return;
        if (text.size() > amountLimit)
            throw PennyloftError(QStringLiteral("'%1' cannot be read as an amount for field '%2'")
                                     .arg(quoted(text), title));
        m_rows.SetFloat(field, AmountTextValue(text, title));
    }

    bool m_protected;
    RegisterFields m_fields;
    TRowBatch &m_rows;
    qsizetype m_dateLimit;
    std::array<qsizetype, fieldCount> m_limits; // code units of each field that reading takes
    // Each field's text, deciphered or decoded, a cipher text and a date decoded; kept for the
    // next row, which thus needs no allocation for them.
    std::array<QString, fieldCount> m_texts;
    QString m_cipher;
    QString m_dateText;
    QString m_lastDateText;
    QDate m_lastDate;
};

// One line after another, each cut into its first eight fields only: memory stays in
// proportion to the file and the rows read, whatever a line holds. Before the first row is
// built, the rows the file can give are counted, refused if memory cannot hold them, and given
// their room at once.
template <typename View>
TRowBatch readRows(View text, const QString &fileName, const TMemTable &table,
                   RegisterMemory &memory)
{
    TRowBatch rows(table);
    RowReader<View> reader(table, rows);
    LineWalker<View> lines(text);
    FieldViews<View> fields;
    FieldStorage<View> storage;
    View line;
    for (int lineNumber = 1; lines.Next(line); ++lineNumber) {
        storage.clear();
        SplitRegisterFields(line, fields, storage, fieldCount);
        if (lineNumber == 1) {
            const bool header = reader.isHeader(fields);
            const qsizetype rowCount = CountFilledLines(text) - (header ? 1 : 0);
            memory.RequireForRows(rowCount, text.size());
            rows.Reserve(int(rowCount));
            if (header)
                continue;
        }
        if (fields.size() < fieldCount)
            throwUnreadable(fileName, fieldCountProblem(lineNumber, fields.size()));
        try {
            reader.read(fields);
        } catch (const PennyloftError &error) {
            throwUnreadable(fileName,
                            QStringLiteral("line %1: %2").arg(lineNumber).arg(error.message()));
        }
    }
    return rows;
}

TRowBatch readRows(const QByteArray &utf8, const QString &fileName, const TMemTable &table,
                   RegisterMemory &memory)
{
    return readRows(QByteArrayView(utf8), fileName, table, memory);
}

TRowBatch readRows(const QString &text, const QString &fileName, const TMemTable &table,
                   RegisterMemory &memory)
{
    return readRows(QStringView(text), fileName, table, memory);
}

} // namespace

void Load(const QString &fileName)
{
    // The whole file is read and checked before the table changes: a damaged file, or one that
    // memory cannot hold, leaves the register as it was.
    RegisterContext &context = RegisterContext::current();
    TMemTable &table = context.Table();
    RegisterMemory memory(fileName);
    try {
        TRowBatch rows = std::visit(
            [&](const auto &contents) { return readRows(contents, fileName, table, memory); },
            ReadRegisterFile(fileName, memory));

        // A title sort in force is applied once, when the rows come in.
        GridUpdateGuard update(context);
        table.EmptyDataSet();
        table.AppendRows(std::move(rows));
    } catch (const std::bad_alloc &) {
        throw memory.OutOfMemory();
    }
}
