// The text layer under the register file and the CSV export: decoding and cutting lines and
// fields, quoting plain fields, writing a file safely, and the texts of a row.
#include "Utility.h"

#include "MemTable.h"
#include "platform/CheckedFileWrite.h"
#include "platform/PennyloftError.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr QChar bel(0x07);
constexpr QChar quote(u'"');

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE
                                            : QStringConverter::Utf16BE);
        return decoder(QByteArrayView(bytes).sliced(2));
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QString ReadRegisterText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PennyloftError(QStringLiteral("Cannot read \"%1\": %2")
                                 .arg(fileName, file.errorString()));
    const QString text = decode(file.readAll());
    if (file.error() != QFileDevice::NoError)
        throw PennyloftError(QStringLiteral("Cannot read \"%1\": %2")
                                 .arg(fileName, file.errorString()));
    return text;
}

QList<QStringView> RegisterLines(QStringView text)
{
    // The next LF and the next CR are each found with the fast single-character search, and
    // searched again only once passed: a file without CRs is searched for one just once.
    QList<QStringView> lines;
    const qsizetype size = text.size();
    const auto next = [&](char16_t ch, qsizetype from) {
        const qsizetype at = text.indexOf(QChar(ch), from);
        return at < 0 ? size : at;
    };
    qsizetype start = 0;
    qsizetype lineFeed = next(u'\n', 0);
    qsizetype carriageReturn = next(u'\r', 0);
    while (start < size) {
        qsizetype end = std::min(lineFeed, carriageReturn);
        if (end == size) {
            lines.append(text.sliced(start));
            break;
        }
        lines.append(text.sliced(start, end - start));
        if (end == carriageReturn && end + 1 < size && text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
        if (lineFeed < start)
            lineFeed = next(u'\n', start);
        if (carriageReturn < start)
            carriageReturn = next(u'\r', start);
    }
    return lines;
}

void SplitRegisterFields(QStringView line, RegisterFieldViews &fields, QStringList &storage)
{
    fields.clear();
    const qsizetype size = line.size();
    qsizetype pos = 0;
    while (pos < size) {
        if (line.at(pos) == quote) {
            const qsizetype start = ++pos;
            bool doubled = false;
            while (pos < size) {
                if (line.at(pos) == quote) {
                    if (pos + 1 < size && line.at(pos + 1) == quote) {
                        doubled = true;
                        pos += 2;
                        continue;
                    }
                    break;
                }
                ++pos;
            }
            const QStringView inside = line.sliced(start, pos - start);
            if (doubled) {
                storage.append(inside.toString().replace(QStringLiteral("\"\""), quote));
                fields.append(storage.last());
            } else {
                fields.append(inside);
            }
            if (pos < size)
                ++pos; // the closing quote
        } else {
            // A plain loop: indexOf goes through the general substring search for one QChar.
            qsizetype end = pos;
            while (end < size && line.at(end) != bel)
                ++end;
            fields.append(line.sliced(pos, end - pos));
            pos = end;
        }
        if (pos < size && line.at(pos) == bel) {
            ++pos;
            if (pos == size)
                fields.append(QStringView());
        }
    }
}

QStringList SplitRegisterFields(QStringView line)
{
    RegisterFieldViews views;
    QStringList storage;
    SplitRegisterFields(line, views, storage);
    QStringList fields;
    fields.reserve(views.size());
    for (const QStringView view : std::as_const(views))
        fields.append(view.toString());
    return fields;
}

QString RegisterFieldText(const QString &text)
{
    const bool plain = !text.startsWith(quote)
                       && std::none_of(text.cbegin(), text.cend(), [](QChar ch) {
                              return ch == bel || ch == u'\r' || ch == u'\n';
                          });
    if (plain)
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

void WriteUtf8File(const QString &fileName, const QString &text)
{
    WriteFileChecked(fileName, {QByteArrayView("\xEF\xBB\xBF", 3), text.toUtf8()});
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

int RegisterLineReader::RowCount() const
{
    return m_table.RecordCount();
}

std::array<QString, RegisterLineReader::ColumnCount> RegisterLineReader::Texts(int row) const
{
    const auto number = [&](int field) {
        return m_table.IsNullAt(row, field) ? QString()
                                            : NumberText(m_table.FloatAt(row, field));
    };
    return {DateText(m_table.DateAt(row, m_fields.date)),
            m_table.TextRefAt(row, m_fields.payType),
            m_table.TextRefAt(row, m_fields.payee),
            m_table.TextRefAt(row, m_fields.memo),
            number(m_fields.income),
            number(m_fields.expense),
            number(m_fields.balance)};
}

bool RegisterLineReader::Cleared(int row) const
{
    return m_table.BooleanAt(row, m_fields.cleared);
}

QDate RegisterLineReader::DateOf(int row) const
{
    return m_table.DateAt(row, m_fields.date);
}
