// The CSV export: one line per row of the register, plain text even for a protected register.
#include "Utility.h"

#include "RegisterContext.h"

void SaveCSV(const QString &fileName)
{
    RegisterContext &context = RegisterContext::current();
    GridUpdateGuard update(context);
    // The rows are read by position, so the current row never moves.
    const RegisterLineReader reader(context.Table());
    QString text;
    text.reserve(qsizetype(reader.RowCount()) * 80);
    for (int row = 0; row < reader.RowCount(); ++row) {
        for (const QString &field : reader.Texts(row))
            text += field + u',';
        text += reader.Cleared(row) ? QLatin1String("Yes\n") : QLatin1String("No\n");
    }
    WriteUtf8File(fileName, text);
}
