// The CSV export: one line per row of the register, plain text even for a protected register.
#include "Utility.h"

#include "RegisterContext.h"

#include <algorithm>

namespace {

// A field that holds a comma, a double quote, a CR or an LF goes out between double quotes with
// its double quotes doubled, so that CSV readers (spreadsheets among them) see eight fields;
// every other field goes out exactly as it is.
void appendCsvField(QString &out, const QString &field)
{
    const bool plain = std::none_of(field.cbegin(), field.cend(), [](QChar ch) {
        return ch == u',' || ch == u'"' || ch == u'\r' || ch == u'\n';
    });
    if (plain) {
        out += field;
        return;
    }
    out += u'"';
    for (const QChar ch : field) {
        if (ch == u'"')
            out += u'"';
        out += ch;
    }
    out += u'"';
}

} // namespace

void SaveCSV(const QString &fileName)
{
    RegisterContext &context = RegisterContext::current();
    GridUpdateGuard update(context);
    // The rows are read by position, so the current row never moves.
    const RegisterLineReader reader(context.Table());
    QString text;
    text.reserve(qsizetype(reader.RowCount()) * 80);
    for (int row = 0; row < reader.RowCount(); ++row) {
        for (const QString &field : reader.Texts(row)) {
            appendCsvField(text, field);
            text += u',';
        }
        text += reader.Cleared(row) ? QLatin1String("Yes\n") : QLatin1String("No\n");
    }
    WriteUtf8File(fileName, text);
}
