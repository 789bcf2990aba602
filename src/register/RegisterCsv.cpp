// The CSV export: one line per row of the register, plain text even for a protected register.
#include "Utility.h"

#include "RegisterContext.h"
#include "Utf8Bytes.h"

#include <algorithm>

namespace {

// A field that holds a comma, a double quote, a CR or an LF goes out between double quotes with
// its double quotes doubled, so that CSV readers (spreadsheets among them) see eight fields;
// every other field goes out exactly as it is.
void appendCsvField(Utf8Bytes &out, QStringView field)
{
    const bool plain = std::none_of(field.cbegin(), field.cend(), [](QChar ch) {
        return ch == u',' || ch == u'"' || ch == u'\r' || ch == u'\n';
    });
    if (plain) {
        out.Append(field);
        return;
    }
    out.Append('"');
    for (QStringView rest = field; !rest.isEmpty();) {
        // Up to and with the next double quote, which is doubled.
        const qsizetype quote = rest.indexOf(u'"');
        const qsizetype length = quote < 0 ? rest.size() : quote + 1;
        out.Append(rest.first(length));
        if (quote >= 0)
            out.Append('"');
        rest = rest.sliced(length);
    }
    out.Append('"');
}

} // namespace

void SaveCSV(const QString &fileName)
{
    RegisterContext &context = RegisterContext::current();
    GridUpdateGuard update(context);
    // The rows are read by position, so the current row never moves.
    RegisterLineReader reader(context.Table());
    Utf8Bytes bytes(qsizetype(reader.RowCount()) * 80);
    for (int row = 0; row < reader.RowCount(); ++row) {
        const auto texts = reader.Texts(row);
        for (int column = 0; column < RegisterLineReader::ColumnCount; ++column) {
            const QStringView field = texts[std::size_t(column)];
            // UTF-8 would make the broken half a '?' that nobody typed.
            if (const qsizetype broken = FirstLoneSurrogate(field); broken >= 0)
                throw TextRefusal(QStringLiteral("export"), fileName, row,
                                  RegisterLineReader::ColumnName(column),
                                  DamagedCharacterProblem(field, broken));
            appendCsvField(bytes, field);
            bytes.Append(',');
        }
        bytes.Append(reader.Cleared(row) ? QLatin1StringView("Yes\n") : QLatin1StringView("No\n"));
    }
    WriteUtf8File(fileName, bytes.Take());
}
