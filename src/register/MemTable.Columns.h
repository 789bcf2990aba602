// The rows of a memory table, kept field by field in typed columns rather than as a QVariant
// per value: texts as QString, dates as QDate, floating-point numbers as double, integers as
// int, flags in a byte, and a bit per row for numbers without a value. A large register then
// holds about a third of the memory, and walks over one field read it in a line.
//
// A row is a slot: the same index in every column. Values come in and go out as QVariants of the
// field's storage type (int, QDate, QString, double, bool), null for no value; the table has
// converted them already (TMemTable::Coerce), so an empty text or an invalid date is null.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

struct TFieldDef;

class TableColumns
{
public:
    // The field at keptElsewhere (-1 for none) gets no column: the table keeps its IDs itself.
    TableColumns(const QList<TFieldDef> &fields, int keptElsewhere);

    int Count() const { return m_count; }

    QVariant Value(int slot, int field) const;
    void SetValue(int slot, int field, const QVariant &value);
    void SetFloat(int slot, int field, double value); // a Float field's value
    bool IsNull(int slot, int field) const
    {
        const Column &column = m_columns[size_t(field)];
        switch (column.kind) {
        case Kind::Text:
            return column.texts[size_t(slot)].isEmpty();
        case Kind::Float:
        case Kind::Integer:
            return !column.hasValue[size_t(slot)];
        case Kind::Date:
            return !column.dates[size_t(slot)].isValid();
        case Kind::Flag:
            return column.flags[size_t(slot)] == 0;
        case Kind::None:
            break;
        }
        return true;
    }

    // Typed reads, without a QVariant: no value reads as 0, false, an empty text or an invalid
    // date. A field of another type is converted, except for Text, which reads empty.
    double Float(int slot, int field) const
    {
        const Column &column = m_columns[size_t(field)];
        return column.kind == Kind::Float ? column.floats[size_t(slot)]
                                          : Value(slot, field).toDouble();
    }
    bool Boolean(int slot, int field) const
    {
        const Column &column = m_columns[size_t(field)];
        return column.kind == Kind::Flag ? column.flags[size_t(slot)] == 2
                                         : Value(slot, field).toBool();
    }
    const QString &Text(int slot, int field) const
    {
        static const QString none;
        const Column &column = m_columns[size_t(field)];
        return column.kind == Kind::Text ? column.texts[size_t(slot)] : none;
    }
    QDate Date(int slot, int field) const
    {
        const Column &column = m_columns[size_t(field)];
        return column.kind == Kind::Date ? column.dates[size_t(slot)]
                                         : Value(slot, field).toDate();
    }

    // Whole rows, one value per field (the field kept elsewhere is left alone). Taking a row
    // moves its values out and leaves the list's values null.
    void Insert(int slot, QVariantList &values);
    void Read(int slot, QVariantList &values) const;
    void Write(int slot, QVariantList &values);
    void Erase(int slot); // later rows move down one slot
    // Rows of a bulk load (TRowBatch): a new last row without values, then typed values put
    // straight into it. Each setter is for a field of its own type; the values are stored as
    // they come (an empty text, an invalid date: no value).
    void AppendEmptyRow();
    void SetText(int slot, int field, QString text);
    void SetDate(int slot, int field, QDate date);
    void SetBoolean(int slot, int field, bool value);
    // Rows of the same fields go after the last; when memory runs out, both keep their rows.
    void Append(TableColumns &&rows);
    void Truncate(int count); // keeps the first count rows
    void Clear();         // no rows, and the memory they held is given back
    void Reserve(int count);

private:
    enum class Kind { None, Text, Float, Integer, Date, Flag };
    struct Column
    {
        Kind kind = Kind::None;
        std::vector<QString> texts;
        std::vector<double> floats;
        std::vector<int> integers;
        std::vector<QDate> dates;
        std::vector<quint8> flags;  // Boolean: 0 no value, 1 false, 2 true
        std::vector<bool> hasValue; // Float and Integer
    };

    std::vector<Column> m_columns;
    int m_count = 0;
};
