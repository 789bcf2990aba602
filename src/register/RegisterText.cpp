// The text layer under the register file and the CSV export: reading a file (its bytes, its
// first fields), quoting plain fields, writing a file safely, and the texts of a row.
#include "Utility.h"

#include "MemTable.h"
#include "RegisterFormat.h"
#include "RegisterLines.h"
#include "RegisterMemory.h"
#include "platform/CheckedFileWrite.h"
#include "platform/PennyloftError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {

using RegisterFormat::bel;
using RegisterFormat::throwUnreadable;
constexpr QChar quote(u'"');

// Reads a file in chunks and decodes them as they come: a UTF-8, UTF-16LE or UTF-16BE
// byte-order mark at the start picks the encoding and is skipped; without one it is UTF-8.
class FileDecoder
{
public:
    explicit FileDecoder(const QString &fileName) : m_file(fileName)
    {
        // A device such as /dev/zero never ends.
        if (QFileInfo(fileName).exists() && !QFileInfo(fileName).isFile())
            throwUnreadable(fileName, QStringLiteral("it is not a file"));
        if (!m_file.open(QIODevice::ReadOnly))
            throwUnreadable(fileName, m_file.errorString());
    }

    qint64 size() const { return m_file.size(); }

    // Whether a UTF-16 byte-order mark begins the file; nothing is read yet.
    bool startsUtf16()
    {
        const QByteArray start = m_file.peek(2);
        return start == "\xFF\xFE" || start == "\xFE\xFF";
    }

    // The bytes of the whole file, after a UTF-8 byte-order mark; nothing is read yet.
    QByteArray readUtf8()
    {
        if (m_file.peek(3) == "\xEF\xBB\xBF")
            m_file.skip(3);
        // In one piece of the size left: readAll() rounds its room up to a power of two, which
        // can take twice the memory. A file that tells no size (of /proc, say) comes as it comes.
        const qint64 left = m_file.size() - m_file.pos();
        QByteArray bytes;
        if (left > 0) {
            bytes = QByteArray(qsizetype(left), Qt::Uninitialized);
            bytes.truncate(qsizetype(std::max<qint64>(m_file.read(bytes.data(), left), 0)));
        } else {
            bytes = m_file.readAll();
        }
        if (m_file.error() != QFileDevice::NoError)
            throwUnreadable(m_file.fileName(), m_file.errorString());
        return bytes;
    }

    // Appends the text of up to chunkSize more bytes; false at the end of the file.
    bool readChunk(QString &text, qint64 chunkSize)
    {
        const QByteArray bytes = m_file.read(chunkSize);
        if (bytes.isEmpty()) {
            if (m_file.error() != QFileDevice::NoError)
                throwUnreadable(m_file.fileName(), m_file.errorString());
            return false;
        }
        QByteArrayView rest(bytes);
        if (!m_decoder)
            rest = rest.sliced(chooseEncoding(rest));
        // Decoded straight into the text's own room.
        const qsizetype held = text.size();
        text.resize(held + m_decoder->requiredSpace(rest.size()));
        const QChar *end = m_decoder->appendToBuffer(text.data() + held, rest);
        text.resize(end - text.constData());
        return true;
    }

private:
    // Picks the decoder by the first bytes; returns the length of the byte-order mark.
    qsizetype chooseEncoding(QByteArrayView start)
    {
        // A second mark is text, as everything after the first.
        constexpr auto flags = QStringConverter::Flag::ConvertInitialBom;
        if (start.startsWith("\xEF\xBB\xBF")) {
            m_decoder.emplace(QStringConverter::Utf8, flags);
            return 3;
        }
        if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) {
            m_decoder.emplace(start.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE,
                              flags);
            return 2;
        }
        m_decoder.emplace(QStringConverter::Utf8, flags);
        return 0;
    }

    QFile m_file;
    std::optional<QStringDecoder> m_decoder;
};

} // namespace

std::variant<QByteArray, QString> ReadRegisterFile(const QString &fileName,
                                                   RegisterMemory &memory)
{
    FileDecoder decoder(fileName);
    const bool utf16 = decoder.startsUtf16();
    memory.RequireForReading(utf16 ? 2 * decoder.size() : decoder.size());
    if (!utf16)
        return decoder.readUtf8();
    // A byte gives at most one UTF-16 code unit: the text never needs much more room than this
    // (the decoder asks for a few units more than a chunk can give).
    QString text;
    text.reserve(qsizetype(decoder.size()) + 16);
    while (decoder.readChunk(text, 1 << 20)) {
    }
    // As bytes that are no UTF-8 do: the UTF-16 decoder passes a broken surrogate on.
    ReplaceLoneSurrogates(text);
    return text;
}

std::optional<QStringList> ReadFirstRegisterFields(const QString &fileName,
                                                   qsizetype fieldCount, qsizetype limit)
{
    FileDecoder decoder(fileName);
    QString text;
    RegisterFieldViews fields;
    QStringList storage;
    qsizetype lineEnd = -1;
    for (qsizetype searched = 0; lineEnd < 0 && decoder.readChunk(text, 4096);) {
        for (; searched < text.size() && lineEnd < 0; ++searched) {
            if (text.at(searched) == u'\n' || text.at(searched) == u'\r')
                lineEnd = searched;
        }
        if (lineEnd >= 0)
            break;
        // A field followed by another one no longer changes as more of the line comes in.
        storage.clear();
        SplitRegisterFields(QStringView(text), fields, storage, fieldCount + 1);
        if (fields.size() > fieldCount)
            break;
        if (text.size() > limit)
            throwUnreadable(fileName, QStringLiteral("it is not a register file"));
    }
    if (text.isEmpty())
        return std::nullopt;
    storage.clear();
    SplitRegisterFields(QStringView(text).left(lineEnd < 0 ? text.size() : lineEnd), fields,
                        storage, fieldCount);
    QStringList first;
    for (const QStringView field : std::as_const(fields))
        first.append(field.toString());
    return first;
}

bool IsPlainRegisterField(QStringView text)
{
    return !text.startsWith(quote) && std::none_of(text.cbegin(), text.cend(), [](QChar ch) {
        return ch == bel || ch == u'\r' || ch == u'\n';
    });
}

QString RegisterFieldText(const QString &text)
{
    if (IsPlainRegisterField(text))
        return text;
    QString stored = text;
    stored.replace(QLatin1String("\r\n"), QLatin1String(" "));
    stored.replace(u'\r', u' ');
    stored.replace(u'\n', u' ');
    if (!stored.startsWith(quote) && !stored.contains(bel))
        return stored;
    stored.replace(quote, QStringLiteral("\"\""));
    return quote + stored + quote;
}

void WriteUtf8File(const QString &fileName, const QByteArray &utf8)
{
    WriteFileChecked(fileName, {QByteArrayView("\xEF\xBB\xBF", 3), utf8});
}

RegisterFields::RegisterFields(const TMemTable &table)
    : id(table.FieldIndex(QStringLiteral("ID")))
    , date(table.FieldIndex(QStringLiteral("Date")))
    , payType(table.FieldIndex(QStringLiteral("Pay Type")))
    , payee(table.FieldIndex(QStringLiteral("Payee")))
    , memo(table.FieldIndex(QStringLiteral("Memo")))
    , income(table.FieldIndex(QStringLiteral("Income")))
    , expense(table.FieldIndex(QStringLiteral("Expense")))
    , balance(table.FieldIndex(QStringLiteral("Balance")))
    , cleared(table.FieldIndex(QStringLiteral("Cleared")))
{
}

RegisterLineReader::RegisterLineReader(const TMemTable &table)
    : m_table(table)
    , m_fields(table)
{
}

QString RegisterLineReader::ColumnName(int column)
{
    static const std::array<QString, ColumnCount> names = {
        QStringLiteral("date"),    QStringLiteral("pay type"), QStringLiteral("payee"),
        QStringLiteral("memo"),    QStringLiteral("income"),   QStringLiteral("expense"),
        QStringLiteral("balance")};
    return names.at(std::size_t(column));
}

int RegisterLineReader::RowCount() const
{
    return m_table.RecordCount();
}

std::array<QStringView, RegisterLineReader::ColumnCount> RegisterLineReader::Texts(int row)
{
    if (const QDate date = m_table.DateAt(row, m_fields.date); date != m_date) {
        m_date = date;
        m_dateText.resize(0);
        AppendDateText(m_dateText, date);
    }
    return {m_dateText,
            m_table.TextRefAt(row, m_fields.payType),
            m_table.TextRefAt(row, m_fields.payee),
            m_table.TextRefAt(row, m_fields.memo),
            number(row, m_fields.income, m_incomeText),
            number(row, m_fields.expense, m_expenseText),
            number(row, m_fields.balance, m_balanceText)};
}

QStringView RegisterLineReader::number(int row, int field, QString &text) const
{
    if (m_table.IsNullAt(row, field))
        return {};
    text.resize(0);
    AppendNumberText(text, m_table.FloatAt(row, field));
    return text;
}

bool RegisterLineReader::Cleared(int row) const
{
    return m_table.BooleanAt(row, m_fields.cleared);
}

QDate RegisterLineReader::DateOf(int row) const
{
    return m_table.DateAt(row, m_fields.date);
}
