/*
 * Keeps a memory table's rows column by column: each field has vectors of its own type, indexed by
 * slot, with null stored per kind (a hasValue entry for numbers, 0 for a flag, an invalid date, an
 * empty QString for text). Variant rows come in through Insert and Write, which move the values
 * out of the caller's list, and whole batches come in through Append; Value and Read turn slots
 * back into variants. ForEachVector lets Erase, Reserve, Truncate, Clear and AppendEmptyRow treat
 * every vector of a column alike, so a column's vectors keep one length.
 */
#include "MemTable.Columns.h"

#include "MemTable.h"

#include <iterator>
#include <utility>

namespace {

// Runs op on every vector a column of this kind keeps, whatever their types; with further
// columns of the same kind, op gets their vectors of that type beside the first one's.
template <typename Op, typename Column, typename... Others>
void ForEachVector(Op op, Column &column, Others &...others)
{
    using Kind = decltype(column.kind);
    // Float and Integer columns have a second vector, hasValue, which must grow and shrink with
    // the values. Text, Date and Flag columns hold their null inside the value, so they have only
    // one vector.
    switch (column.kind) {
    case Kind::Text:
        op(column.texts, others.texts...);
        break;
    case Kind::Float:
        op(column.floats, others.floats...);
        op(column.hasValue, others.hasValue...);
        break;
    case Kind::Integer:
        op(column.integers, others.integers...);
        op(column.hasValue, others.hasValue...);
        break;
    case Kind::Date:
        op(column.dates, others.dates...);
        break;
    case Kind::Flag:
        op(column.flags, others.flags...);
        break;
    case Kind::None:
        break;
    }
}

// Puts value before the one at slot, or at the end.
template <typename Vector, typename Value>
void InsertAt(Vector &vector, int slot, Value &&value)
{
    // Appending at the end, the common case, uses push_back rather than insert at end().
    if (size_t(slot) == vector.size())
        vector.push_back(std::forward<Value>(value));
    else
        vector.insert(vector.begin() + slot, std::forward<Value>(value));
}

} // namespace

TableColumns::TableColumns(const QList<TFieldDef> &fields, int keptElsewhere)
    : m_columns(size_t(fields.size()))
{
    for (int field = 0; field < fields.size(); ++field) {
        Kind kind = Kind::None;
        switch (fields[field].type) {
        case TFieldType::AutoInc:
        case TFieldType::Integer:
            kind = Kind::Integer;
            break;
        case TFieldType::Date:
            kind = Kind::Date;
            break;
        case TFieldType::String:
            kind = Kind::Text;
            break;
        case TFieldType::Float:
            kind = Kind::Float;
            break;
        case TFieldType::Boolean:
            kind = Kind::Flag;
            break;
        }
        // The field kept elsewhere (the table passes its ID field) gets no vectors. Value, Read
        // and Write then skip it, and the caller has to supply it some other way.
        m_columns[size_t(field)].kind = field == keptElsewhere ? Kind::None : kind;
    }
}

QVariant TableColumns::Value(int slot, int field) const
{
    if (IsNull(slot, field))
        return {};
    const Column &column = m_columns[size_t(field)];
    switch (column.kind) {
    case Kind::Text:
        return column.texts[size_t(slot)];
    case Kind::Float:
        return column.floats[size_t(slot)];
    case Kind::Integer:
        return column.integers[size_t(slot)];
    case Kind::Date:
        return column.dates[size_t(slot)];
    case Kind::Flag:
        // Flags hold 0 for null, 1 for false and 2 for true, so a true value reads back as 2 == 2.
        return column.flags[size_t(slot)] == 2;
    case Kind::None:
        break;
    }
    return {};
}

void TableColumns::SetValue(int slot, int field, const QVariant &value)
{
    Column &column = m_columns[size_t(field)];
    const bool null = value.isNull();
    switch (column.kind) {
    case Kind::Text:
        column.texts[size_t(slot)] =
            null ? QString() : *static_cast<const QString *>(value.constData());
        break;
    case Kind::Float:
        column.floats[size_t(slot)] = null ? 0.0 : value.toDouble();
        column.hasValue[size_t(slot)] = !null;
        break;
    case Kind::Integer:
        column.integers[size_t(slot)] = null ? 0 : value.toInt();
        column.hasValue[size_t(slot)] = !null;
        break;
    case Kind::Date:
        column.dates[size_t(slot)] = null ? QDate() : value.toDate();
        break;
    case Kind::Flag:
        // For example, QVariant(false) is stored as 1, QVariant(true) as 2, and a null variant as
        // 0. Storing false as 1 keeps it apart from null.
        column.flags[size_t(slot)] = null ? 0 : (value.toBool() ? 2 : 1);
        break;
    case Kind::None:
        break;
    }
}

void TableColumns::SetFloat(int slot, int field, double value)
{
    Column &column = m_columns[size_t(field)];
    column.floats[size_t(slot)] = value;
    column.hasValue[size_t(slot)] = true;
}

void TableColumns::Insert(int slot, QVariantList &values)
{
    for (size_t field = 0; field < m_columns.size(); ++field) {
        Column &column = m_columns[field];
        QVariant &value = values[qsizetype(field)];
        const bool null = value.isNull();
        switch (column.kind) {
        case Kind::Text:
            InsertAt(column.texts, slot,
                     null ? QString() : std::move(*static_cast<QString *>(value.data())));
            break;
        case Kind::Float:
            InsertAt(column.floats, slot, null ? 0.0 : value.toDouble());
            InsertAt(column.hasValue, slot, !null);
            break;
        case Kind::Integer:
            InsertAt(column.integers, slot, null ? 0 : value.toInt());
            InsertAt(column.hasValue, slot, !null);
            break;
        case Kind::Date:
            InsertAt(column.dates, slot, null ? QDate() : value.toDate());
            break;
        case Kind::Flag:
            InsertAt(column.flags, slot, quint8(null ? 0 : (value.toBool() ? 2 : 1)));
            break;
        case Kind::None:
            continue;
        }
        // A value that has been used is reset, so the caller's list holds no copy of it. None
        // fields skip this through the continue above, and their entries stay as they were.
        if (!null)
            value = QVariant();
    }
    ++m_count;
}

void TableColumns::Read(int slot, QVariantList &values) const
{
    values.resize(qsizetype(m_columns.size()));
    for (size_t field = 0; field < m_columns.size(); ++field) {
        if (m_columns[field].kind != Kind::None)
            values[qsizetype(field)] = Value(slot, int(field));
    }
}

void TableColumns::Write(int slot, QVariantList &values)
{
    for (size_t field = 0; field < m_columns.size(); ++field) {
        // std::exchange moves each value out and leaves a null variant behind, just as Insert
        // does, so the caller can reuse the list for the next row.
        if (m_columns[field].kind != Kind::None)
            SetValue(slot, int(field), std::exchange(values[qsizetype(field)], QVariant()));
    }
}

void TableColumns::Erase(int slot)
{
    for (Column &column : m_columns)
        ForEachVector([slot](auto &vector) { vector.erase(vector.begin() + slot); }, column);
    --m_count;
}

void TableColumns::Clear()
{
    for (Column &column : m_columns) {
        // Swapping with an empty vector frees the vector's storage, which clear() would keep.
        ForEachVector(
            [](auto &vector) { std::remove_reference_t<decltype(vector)>().swap(vector); },
            column);
    }
    m_count = 0;
}

void TableColumns::Reserve(int count)
{
    for (Column &column : m_columns)
        ForEachVector([count](auto &vector) { vector.reserve(size_t(count)); }, column);
}

void TableColumns::AppendEmptyRow()
{
    for (Column &column : m_columns)
        ForEachVector([](auto &vector) { vector.emplace_back(); }, column);
    ++m_count;
}

void TableColumns::SetText(int slot, int field, QString text)
{
    m_columns[size_t(field)].texts[size_t(slot)] = std::move(text);
}

void TableColumns::SetDate(int slot, int field, QDate date)
{
    m_columns[size_t(field)].dates[size_t(slot)] = date;
}

void TableColumns::SetBoolean(int slot, int field, bool value)
{
    m_columns[size_t(field)].flags[size_t(slot)] = value ? 2 : 1;
}

void TableColumns::Append(TableColumns &&rows)
{
    // An empty table simply takes over the batch's vectors, with no copying and no allocation. The
    // batch is left holding this table's empty columns and a count of 0.
    if (m_count == 0) {
        std::swap(m_columns, rows.m_columns);
        std::swap(m_count, rows.m_count);
        return;
    }
    // Every column's room first: moving the rows in then takes no memory and cannot fail.
    Reserve(m_count + rows.m_count);
    for (size_t field = 0; field < m_columns.size(); ++field) {
        ForEachVector(
            [](auto &vector, auto &more) {
                vector.insert(vector.end(), std::make_move_iterator(more.begin()),
                              std::make_move_iterator(more.end()));
            },
            m_columns[field], rows.m_columns[field]);
    }
    // For example, 3 rows plus a batch of 2 gives room for 5. The 2 rows are moved in, m_count
    // becomes 5, and the batch's count drops to 0, although its vectors still hold the moved-from
    // entries.
    m_count += std::exchange(rows.m_count, 0);
}

void TableColumns::Truncate(int count)
{
    // Truncating to zero frees the memory, as Clear does; resize alone would keep the vectors'
    // capacity. AppendRows calls this to undo a failed append, passing the old row count.
    if (count == 0) {
        Clear();
        return;
    }
    for (Column &column : m_columns)
        ForEachVector([count](auto &vector) { vector.resize(size_t(count)); }, column);
    m_count = count;
}
