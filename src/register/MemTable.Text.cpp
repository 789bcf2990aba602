/*
 * Converts memory-table values to and from their text form by field type, and cuts texts to a
 * field's size without splitting a surrogate pair.
 */
#include "MemTable.Text.h"

#include "Utility.h"
#include "platform/PennyloftError.h"

namespace FieldText {

QString Format(TFieldType type, const QVariant &value)
{
    // A null value gives an empty text, and Parse turns an empty text back into null, so a missing
    // value survives the round trip.
    if (value.isNull())
        return {};
    switch (type) {
    case TFieldType::Date:
        return DateText(value.toDate());
    case TFieldType::Float:
        return NumberText(value.toDouble());
    case TFieldType::Boolean:
        // Parse accepts these two words in any case, so a written Boolean always reads back.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::AutoInc:
    case TFieldType::Integer:
    case TFieldType::String:
        break;
    }
    // Integer, AutoInc and String values take QVariant's own text form.
    return value.toString();
}

QVariant Parse(const TFieldDef &field, const QString &text)
{
    if (text.isEmpty())
        return {};
    switch (field.type) {
    case TFieldType::String:
        return text;
    case TFieldType::AutoInc:
    case TFieldType::Integer: {
        bool ok = false;
        // The text is trimmed first, so " 42 " reads as 42; anything else toInt rejects throws.
        const int value = text.trimmed().toInt(&ok);
        if (!ok)
            throw PennyloftError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return value;
    }
    case TFieldType::Float:
        if (double value = 0; ParseNumberText(text, value))
            return value;
        throw PennyloftError(
            QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                .arg(text, field.name));
    case TFieldType::Date:
        if (const QDate date = ParseDateText(text); date.isValid())
            return date;
        throw PennyloftError(QStringLiteral("'%1' is not a valid date").arg(text));
    case TFieldType::Boolean:
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        throw PennyloftError(QStringLiteral("'%1' is not a valid boolean value for field '%2'")
                                 .arg(text, field.name));
    }
    return {};
}

QStringView Cut(QStringView text, int size)
{
    if (size <= 0 || text.size() <= size)
        return text;
    // For example, with size 3 and a low surrogate at index 3, index 2 holds its high half, so
    // only 2 code units are kept.
    return text.first(text.at(size).isLowSurrogate() ? size - 1 : size);
}

} // namespace FieldText
