// The register file: Save writes the register table, Load reads it back, CheckPassword tells a
// plain file from a protected one and asks for the password of the latter.
#include "Utility.h"

#include "Encryp.h"
#include "MemTable.h"
#include "RegisterContext.h"
#include "platform/Interaction.h"
#include "platform/PennyloftError.h"

#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr QChar bel(0x07);
const QString clearedMark = QStringLiteral("\u00FE");
const QString unclearedMark = QStringLiteral("o");
const QString payTypeTitle = QStringLiteral("Pay Type");
// The title enciphered: a start value and a group per character, two hexadecimal digits each.
// Deciphering ignores a last lone digit, so a text one digit longer reads the same.
const qsizetype payTypeCipherLength = 2 + 2 * payTypeTitle.size();
constexpr int registerFieldCount = 8;
// How far into a file's first line its password check reads: in characters. The first eight
// fields of a register take a few hundred; a longer line is another kind of file.
constexpr qsizetype firstLineLimit = 64 * 1024;

// --- Writing -------------------------------------------------------------------------------

// The cipher carries code units up to U+00FF only, and U+0000 and U+00FF only when the value
// before them is not 255: anything it cannot carry stops the save before a byte is written.
// Messages name a transaction by its place in the register as shown, counted from 1.
class FieldWriter
{
public:
    explicit FieldWriter(QString fileName) : m_fileName(std::move(fileName))
    {
        m_protected = !RegisterPassword.isEmpty();
        if (m_protected && firstUncarried(RegisterPassword) >= 0)
            throw PennyloftError(
                QStringLiteral("Cannot save \"%1\": its password holds '%2', a character the "
                               "password protection cannot use. Choose a password without it.")
                    .arg(m_fileName, RegisterPassword.at(firstUncarried(RegisterPassword))));
    }

    // The stored text of a title, followed by BEL.
    void appendTitle(QString &out, const QString &title) const
    {
        out += m_protected ? Encrypt(title) : title;
        out += bel;
    }

    // The stored text of a field of the row at a position of the current order, followed by BEL.
    void append(QString &out, const QString &text, int row, const QString &column) const
    {
        if (!m_protected) {
            out += RegisterFieldText(text);
        } else if (!text.isEmpty()) {
            if (const qsizetype at = firstUncarried(text); at >= 0)
                throw refusal(row, column,
                              QStringLiteral("holds '%1', a character the password protection "
                                             "cannot store")
                                  .arg(text.mid(at, 1)));
            const std::optional<QString> cipher = cipherText(text);
            if (!cipher)
                throw refusal(row, column,
                              QStringLiteral("holds U+0000 and '\u00FF' in an order the password "
                                             "protection cannot store"));
            out += *cipher;
        }
        out += bel;
    }

    // Dates and amounts are made in the user's locale, whose marks and decimal separator can lie
    // beyond what the cipher carries (Arabic and Persian locales, among others). A protected file
    // then holds such a date as yyyy-MM-dd and such an amount with a point; the reader takes both.
    QString carriedText(const RegisterLineReader &reader, int row, int column,
                        const QString &text) const
    {
        if (!m_protected || firstUncarried(text) < 0)
            return text;
        if (column == RegisterLineReader::Date)
            return reader.DateOf(row).toString(QStringLiteral("yyyy-MM-dd"));
        if (column >= RegisterLineReader::Income)
            return QString(text).replace(QLocale().decimalPoint(), QStringLiteral("."));
        return text;
    }

    // The last title is "Cleared" and a BEL stored as one text: a protected header line thus
    // ends in a cipher text, a plain one in a BEL.
    void appendLastTitle(QString &out) const
    {
        const QString title = QStringLiteral("Cleared\a");
        out += m_protected ? Encrypt(title) : title;
    }

private:
    static qsizetype firstUncarried(const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).unicode() > 0xFF)
                return i;
        }
        return -1;
    }

    // U+0000 and U+00FF survive unless the start value or a group before them is 255. From a
    // random start value on, every one of the 256 is tried in turn, so whether such a text can
    // be stored is decided the same way at every save.
    static std::optional<QString> cipherText(const QString &text)
    {
        if (!text.contains(QChar(0)) && !text.contains(QChar(0xFF)))
            return Encrypt(text);
        const uint first = QRandomGenerator::global()->bounded(256u);
        for (uint step = 0; step < 256; ++step) {
            QString cipher = EncryptFrom(text, first + step);
            if (Decrypt(cipher) == text)
                return cipher;
        }
        return std::nullopt;
    }

    PennyloftError refusal(int row, const QString &column, const QString &problem) const
    {
        return PennyloftError(QStringLiteral("Cannot save \"%1\" with its password: the %2 of "
                                             "transaction %3 %4. Change the text or remove the "
                                             "password first.")
                                  .arg(m_fileName, column, QString::number(row + 1), problem));
    }

    QString m_fileName;
    bool m_protected = false;
};

// --- Reading -------------------------------------------------------------------------------

struct LoadedRow
{
    QDate date;
    QString payType;
    QString payee;
    QString memo;
    std::optional<double> income;
    std::optional<double> expense;
    std::optional<double> balance;
    bool cleared = false;
};

// The rows read so far, in blocks that stay where they are: a file's row count is not known
// before it is read, and a vector grown row by row would move every row read each time it grew.
class LoadedRows
{
public:
    void append(LoadedRow row)
    {
        if (m_blocks.empty() || m_blocks.back().size() == m_blocks.back().capacity()) {
            // Blocks grow with the file, from a few kilobytes for a small register.
            const std::size_t rows = std::size_t(64) << std::min<std::size_t>(m_blocks.size(), 8);
            m_blocks.emplace_back().reserve(rows);
        }
        m_blocks.back().push_back(std::move(row));
        ++m_count;
    }

    std::size_t size() const { return m_count; }

    template <typename Visit>
    void forEach(Visit &&visit) const
    {
        for (const std::vector<LoadedRow> &block : m_blocks) {
            for (const LoadedRow &row : block)
                visit(row);
        }
    }

private:
    std::vector<std::vector<LoadedRow>> m_blocks;
    std::size_t m_count = 0;
};

[[noreturn]] void throwUnreadable(const QString &fileName, const QString &what)
{
    throw PennyloftError(QStringLiteral("Cannot read \"%1\": %2.").arg(fileName, what));
}

QString fieldCountProblem(int lineNumber, qsizetype fieldCount)
{
    return QStringLiteral("line %1 has %2 fields; a register line has %3")
        .arg(lineNumber)
        .arg(fieldCount)
        .arg(registerFieldCount);
}

// A field in a message is cut short: a damaged file can hold a field of any length.
constexpr qsizetype quotedLength = 40;

QString quoted(QStringView text)
{
    if (text.size() <= quotedLength)
        return text.toString();
    return text.left(quotedLength).toString() + QLatin1String("...");
}

// The header's second title is "Pay Type" or its cipher text: anything longer is no header and
// is not deciphered.
bool isHeader(const RegisterFieldViews &fields)
{
    if (fields.size() < 2 || fields.at(1).size() > payTypeCipherLength + 1)
        return false;
    try {
        return Decrypt(fields.at(1).toString()) == payTypeTitle;
    } catch (const PennyloftError &) {
        return false; // not a cipher text: a data line, whose reading will tell what is wrong
    }
}

std::optional<double> readAmount(QStringView text, const QString &field)
{
    if (text.isEmpty())
        return std::nullopt;
    // An amount text takes a few dozen characters. A field of thousands is refused at once:
    // reading it, and a message quoting it whole, would copy it several times over.
    constexpr qsizetype amountLimit = 1000;
    if (text.size() > amountLimit)
        throw PennyloftError(QStringLiteral("'%1' cannot be read as an amount for field '%2'")
                                 .arg(quoted(text), field));
    return AmountTextValue(text, field);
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

// Reads the data lines of one file. Registers repeat themselves from row to row, which it
// puts to use: rows of one day follow each other, so the last date text is kept with its date
// and a run of rows parses it once; payees and memos recur, so each distinct text is made once
// and shared by the rows that hold it, sparing an allocation per field.
class RowReader
{
public:
    explicit RowReader(bool protectedFile, const TextSizes &sizes)
        : m_protected(protectedFile), m_sizes(sizes)
    {
    }

    LoadedRow read(const RegisterFieldViews &fields)
    {
        std::array<QString, registerFieldCount> deciphered;
        std::array<QStringView, registerFieldCount> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (m_protected) {
                deciphered[i] = Decrypt(fields.at(qsizetype(i)).toString());
                texts[i] = deciphered[i];
            } else {
                texts[i] = fields.at(qsizetype(i));
            }
        }
        LoadedRow row;
        if (!texts[0].isEmpty()) {
            row.date = dateOf(texts[0]);
            if (!row.date.isValid())
                throw PennyloftError(
                    QStringLiteral("'%1' is not a valid date").arg(quoted(texts[0])));
        }
        // A text far longer than its table field is not made whole: one code unit beyond the
        // field's size is kept, so the table still makes the cut (which keeps a surrogate pair
        // whole) as it does for any longer text.
        row.payType = texts[1].left(m_sizes.payType + 1).toString();
        row.payee = sharedText(texts[2].left(m_sizes.payee + 1));
        row.memo = sharedText(texts[3].left(m_sizes.memo + 1));
        row.income = readAmount(texts[4], QStringLiteral("Income"));
        row.expense = readAmount(texts[5], QStringLiteral("Expense"));
        row.balance = readAmount(texts[6], QStringLiteral("Balance"));
        row.cleared = texts[7] == clearedMark;
        return row;
    }

private:
    // A text that is no date gives an invalid one each time. Only texts of a date's length are
    // kept: a damaged file's field can be of any length.
    QDate dateOf(QStringView text)
    {
        if (text.size() > 64)
            return ParseDateText(text);
        if (text != m_lastDateText) {
            m_lastDate = ParseDateText(text);
            m_lastDateText = text.toString();
        }
        return m_lastDate;
    }

    QString sharedText(QStringView text)
    {
        if (text.isEmpty())
            return QString();
        if (const auto found = m_texts.find(text); found != m_texts.end())
            return found->second;
        const QString made = text.toString();
        m_texts.emplace(QStringView(made), made); // the key views the shared copy's characters
        return made;
    }

    // The standard library's string hash costs a fraction of qHash on texts this short.
    struct ViewHash
    {
        std::size_t operator()(QStringView text) const noexcept
        {
            return std::hash<std::u16string_view>()(
                std::u16string_view(text.utf16(), std::size_t(text.size())));
        }
    };

    bool m_protected;
    TextSizes m_sizes;
    QString m_lastDateText;
    QDate m_lastDate;
    std::unordered_map<QStringView, QString, ViewHash> m_texts;
};

// One line after another, each cut into its first eight fields only: memory stays in
// proportion to the file and the rows read, whatever a line holds.
LoadedRows readRegisterFile(const QString &fileName, const TextSizes &sizes)
{
    const QString text = ReadRegisterText(fileName);
    const bool protectedFile = !RegisterPassword.isEmpty(); // else deciphering changes nothing
    LoadedRows rows;
    RegisterLineWalker lines(text);
    RegisterFieldViews fields;
    QStringList storage;
    RowReader reader(protectedFile, sizes);
    QStringView line;
    for (int lineNumber = 1; lines.Next(line); ++lineNumber) {
        storage.clear();
        SplitRegisterFields(line, fields, storage, registerFieldCount);
        if (lineNumber == 1 && isHeader(fields))
            continue;
        if (fields.size() < registerFieldCount)
            throwUnreadable(fileName, fieldCountProblem(lineNumber, fields.size()));
        try {
            rows.append(reader.read(fields));
        } catch (const PennyloftError &error) {
            throwUnreadable(fileName,
                            QStringLiteral("line %1: %2").arg(lineNumber).arg(error.message()));
        }
    }
    return rows;
}

// A new row's fields start without value, which is also what an empty text or amount gives.
void setOptional(TMemTable &table, int field, const std::optional<double> &value)
{
    if (value)
        table.SetValue(field, *value);
}

void setText(TMemTable &table, int field, const QString &text)
{
    if (!text.isEmpty())
        table.SetValue(field, text);
}

// No password can open a file whose header's second title is not a cipher text of the title's
// length.
bool looksLikeHeaderCipher(const QString &text)
{
    if (text.size() != payTypeCipherLength && text.size() != payTypeCipherLength + 1)
        return false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'F') && !(c >= u'a' && c <= u'f'))
            return false;
    }
    return true;
}

} // namespace

void Save(const QString &fileName)
{
    RegisterContext &context = RegisterContext::current();
    GridUpdateGuard update(context);
    // The rows are read by position, so the current row never moves.
    const RegisterLineReader reader(context.Table());
    const FieldWriter writer(fileName);
    // Names of the columns in messages about a text the password protection cannot store.
    static const std::array<QString, RegisterLineReader::ColumnCount> columns = {
        QStringLiteral("date"),    QStringLiteral("pay type"), QStringLiteral("payee"),
        QStringLiteral("memo"),    QStringLiteral("income"),   QStringLiteral("expense"),
        QStringLiteral("balance")};

    QString text;
    text.reserve(qsizetype(reader.RowCount() + 1) * 80);
    for (const QString &title : {QStringLiteral("Date"), payTypeTitle, QStringLiteral("Payee"),
                                 QStringLiteral("Memo"), QStringLiteral("Income"),
                                 QStringLiteral("Expense"), QStringLiteral("Balance")})
        writer.appendTitle(text, title);
    writer.appendLastTitle(text);
    text += u'\n';

    for (int row = 0; row < reader.RowCount(); ++row) {
        const auto texts = reader.Texts(row);
        for (int column = 0; column < RegisterLineReader::ColumnCount; ++column) {
            const auto at = std::size_t(column);
            writer.append(text, writer.carriedText(reader, row, column, texts[at]), row,
                          columns[at]);
        }
        writer.append(text, reader.Cleared(row) ? clearedMark : unclearedMark, row,
                      QStringLiteral("cleared mark"));
        text += u'\n';
    }
    WriteUtf8File(fileName, text);
}

void Load(const QString &fileName)
{
    // The whole file is read and checked before the table changes: a damaged file leaves the
    // register as it was.
    RegisterContext &context = RegisterContext::current();
    const LoadedRows rows = readRegisterFile(fileName, TextSizes(context.Table()));

    GridUpdateGuard update(context);
    TMemTable &table = context.Table();
    const RegisterFields fields(table);

    // Rows go in in entry order; a title sort in force is applied once at the end.
    const QString order = table.IndexFieldNames();
    const bool titleSort = !order.isEmpty() && order != QLatin1String("ID");
    table.EmptyDataSet();
    if (titleSort)
        table.SetIndexFieldNames(QString());
    table.Reserve(int(rows.size()));
    rows.forEach([&](const LoadedRow &row) {
        table.Append();
        if (row.date.isValid())
            table.SetValue(fields.date, row.date);
        setText(table, fields.payType, row.payType);
        setText(table, fields.payee, row.payee);
        setText(table, fields.memo, row.memo);
        setOptional(table, fields.income, row.income);
        setOptional(table, fields.expense, row.expense);
        setOptional(table, fields.balance, row.balance);
        table.SetValue(fields.cleared, row.cleared);
        table.Post();
    });
    if (titleSort)
        table.SetIndexFieldNames(order);
}

bool CheckPassword(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return false;
    const QString previousPassword = RegisterPassword;
    const std::optional<QStringList> first =
        ReadFirstRegisterFields(fileName, registerFieldCount, firstLineLimit);
    if (!first)
        throwUnreadable(fileName, QStringLiteral("the file is empty"));
    const QStringList &fields = *first;
    if (fields.size() < registerFieldCount)
        throwUnreadable(fileName, fieldCountProblem(1, fields.size()));

    if (fields.at(7) == unclearedMark || fields.at(7) == clearedMark)
        return true; // a plain file without header line
    if (fields.at(1) == payTypeTitle)
        return true; // a plain file with its header line
    // A protected file, if its header's second title can be the cipher text of "Pay Type".
    if (!looksLikeHeaderCipher(fields.at(1)))
        throwUnreadable(fileName, QStringLiteral("it is not a register file"));

    // A prompt closed without OK is never accepted, whatever password was set before.
    const std::optional<QString> typed = Interaction::current().promptPassword();
    bool accepted = false;
    if (typed) {
        RegisterPassword = *typed;
        try {
            accepted = Decrypt(fields.at(1)) == payTypeTitle;
        } catch (const PennyloftError &) {
            accepted = false;
        }
    }
    if (accepted)
        return true;
    Interaction::current().showError(QStringLiteral("Incorrect Password!"));
    RegisterPassword = previousPassword;
    return false;
}
