// The current order of a TMemTable: IndexFieldNames, sorting and placing rows.
#include "MemTable.h"

#include "platform/PennyloftError.h"

#include <algorithm>

// "" or "ID" is the natural order; otherwise fields separated by ';', each with options after a
// colon: A ascending (the default), D descending, N case-insensitive.
QList<TMemTable::SortField> TMemTable::ParseIndexFieldNames(const QString &names) const
{
    QList<SortField> sort;
    for (const QString &part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.section(u':', 0, 0).trimmed();
        const QString options = part.section(u':', 1).trimmed().toUpper();
        SortField field{RequireField(name), options.contains(u'D'), options.contains(u'N')};
        if (field.field == m_idField) {
            // IDs are unique, so fields after them never decide; ties already go by ID.
            if (field.descending)
                sort.append(field);
            break;
        }
        sort.append(field);
    }
    return sort;
}

void TMemTable::SetIndexFieldNames(const QString &names)
{
    QList<SortField> sort = ParseIndexFieldNames(names);
    CheckBrowseMode();
    const int slot = CurrentSlot();
    BeginReset();
    m_indexFieldNames = names;
    m_sort = std::move(sort);
    ForgetUnplaced();
    SortOrder();
    m_current = slot < 0 ? -1 : PositionOfSlot(slot);
    EndReset();
    if (!Quiet())
        emit currentRowChanged(m_current);
}

TMemTable::SortKey TMemTable::KeyOf(const SortField &sort, const QVariant &value) const
{
    SortKey key;
    if (value.isNull())
        return key;
    key.null = false;
    switch (m_fields[sort.field].type) {
    case TFieldType::String:
        key.text = sort.caseInsensitive ? value.toString().toCaseFolded() : value.toString();
        break;
    case TFieldType::Date:
        key.number = double(value.toDate().toJulianDay());
        break;
    case TFieldType::Boolean:
        key.number = value.toBool() ? 1 : 0;
        break;
    case TFieldType::AutoInc:
    case TFieldType::Integer:
    case TFieldType::Float:
        key.number = value.toDouble();
        break;
    }
    return key;
}

// Nulls come first ascending, and so last descending.
int TMemTable::CompareKeys(const SortField &sort, const SortKey &a, const SortKey &b)
{
    int result;
    if (a.null || b.null)
        result = int(b.null) - int(a.null);
    else if (a.number != b.number)
        result = a.number < b.number ? -1 : 1;
    else
        result = a.text.compare(b.text);
    return sort.descending ? -result : result;
}

bool TMemTable::Less(int slotA, int slotB) const
{
    for (const SortField &sort : m_sort) {
        const int result = CompareKeys(sort, KeyOf(sort, Cell(slotA, sort.field)),
                                       KeyOf(sort, Cell(slotB, sort.field)));
        if (result != 0)
            return result < 0;
    }
    return m_natural[size_t(slotA)] < m_natural[size_t(slotB)]; // ties keep the natural order
}

// Sorts every row anew. The first key of each row is worked out once and sorted together with
// the row, so that a large table sorts quickly; further keys are looked up by slot.
void TMemTable::SortOrder()
{
    struct Entry
    {
        SortKey key;
        qint64 natural;
        int slot;
    };
    const SortField first = m_sort.isEmpty() ? SortField{-1, false, false} : m_sort.first();
    std::vector<Entry> entries;
    entries.reserve(size_t(SlotCount()));
    for (int slot = 0; slot < SlotCount(); ++slot) {
        entries.push_back({first.field < 0 ? SortKey() : KeyOf(first, Cell(slot, first.field)),
                           m_natural[size_t(slot)], slot});
    }
    std::vector<std::vector<SortKey>> moreKeys(size_t(std::max<qsizetype>(m_sort.size() - 1, 0)));
    for (size_t s = 0; s < moreKeys.size(); ++s) {
        const SortField &sort = m_sort[qsizetype(s) + 1];
        for (int slot = 0; slot < SlotCount(); ++slot)
            moreKeys[s].push_back(KeyOf(sort, Cell(slot, sort.field)));
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        int result = CompareKeys(first, a.key, b.key);
        for (size_t s = 0; result == 0 && s < moreKeys.size(); ++s) {
            const std::vector<SortKey> &column = moreKeys[s];
            result = CompareKeys(m_sort[qsizetype(s) + 1], column[size_t(a.slot)],
                                 column[size_t(b.slot)]);
        }
        return result != 0 ? result < 0 : a.natural < b.natural;
    });
    m_order.resize(entries.size());
    for (size_t position = 0; position < entries.size(); ++position)
        m_order[position] = entries[position].slot;
    m_positionsStale = true;
}

// Where a slot that is not in m_order belongs.
int TMemTable::SortedPosition(int slot) const
{
    const auto at = std::upper_bound(m_order.cbegin(), m_order.cend(), slot,
                                     [this](int a, int b) { return Less(a, b); });
    return int(at - m_order.cbegin());
}

// Puts a slot that is not in m_order at its place and returns that position.
int TMemTable::InsertSorted(int slot)
{
    const int position = SortedPosition(slot);
    m_order.insert(m_order.begin() + position, slot);
    m_positionsStale = true;
    return position;
}

// Where the row at from belongs after an edit of its key: the rows around it are still in
// order, so it is searched for among those before it or those after it.
int TMemTable::PositionAfterEdit(int from) const
{
    const int slot = m_order[size_t(from)];
    const auto less = [this](int a, int b) { return Less(a, b); };
    const auto at = m_order.cbegin() + from;
    if (from > 0 && Less(slot, *(at - 1)))
        return int(std::upper_bound(m_order.cbegin(), at, slot, less) - m_order.cbegin());
    return int(std::upper_bound(at + 1, m_order.cend(), slot, less) - m_order.cbegin()) - 1;
}

// Moves the current row from one position to another, telling the views before and after.
void TMemTable::MoveRow(int from, int to)
{
    if (from == to)
        return;
    emit rowAboutToBeMoved(from, to);
    const auto at = m_order.begin();
    if (from < to)
        std::rotate(at + from, at + from + 1, at + to + 1);
    else
        std::rotate(at + to, at + from, at + from + 1);
    m_positionsStale = true;
    m_current = to;
    emit rowMoved(from, to);
    emit currentRowChanged(m_current);
}

// A row posted while signals are held that does not stand at its place.
void TMemTable::MarkUnplaced(int slot)
{
    // Beyond this many rows one sort of the whole table is quicker than placing each.
    constexpr size_t fewRows = 16;
    if (m_manyUnplaced
        || std::find(m_unplaced.cbegin(), m_unplaced.cend(), slot) != m_unplaced.cend())
        return;
    if (m_unplaced.size() < fewRows) {
        m_unplaced.push_back(slot);
    } else {
        m_manyUnplaced = true;
        m_unplaced.clear();
    }
}

void TMemTable::ForgetUnplaced()
{
    m_unplaced.clear();
    m_manyUnplaced = false;
}

// Puts the rows posted while signals were held at their places; the current row stays current.
// The other rows are still in order among themselves, so a few rows are taken out and put back
// each at its place.
void TMemTable::PlacePending()
{
    if (!HasUnplaced())
        return;
    const int current = CurrentSlot();
    if (m_manyUnplaced) {
        SortOrder();
    } else {
        std::erase_if(m_order, [this](int slot) {
            return std::find(m_unplaced.cbegin(), m_unplaced.cend(), slot) != m_unplaced.cend();
        });
        for (const int slot : m_unplaced)
            InsertSorted(slot);
    }
    ForgetUnplaced();
    m_positionsStale = true;
    m_current = current < 0 ? -1 : PositionOfSlot(current);
}

int TMemTable::PositionOfSlot(int slot) const
{
    if (m_positionsStale || m_positionOfSlot.size() != m_natural.size()) {
        m_positionOfSlot.assign(m_natural.size(), -1);
        for (size_t position = 0; position < m_order.size(); ++position)
            m_positionOfSlot[size_t(m_order[position])] = int(position);
        m_positionsStale = false;
    }
    return m_positionOfSlot[size_t(slot)];
}
