// The current order of a TMemTable: IndexFieldNames, sorting and placing rows.
#include "MemTable.h"

#include "platform/PennyloftError.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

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
    // The new order before the views hear of it: when memory runs out, nothing has changed.
    std::vector<int> order = SortedOrder(sort);
    const int slot = CurrentSlot();
    BeginReset();
    m_indexFieldNames = names;
    m_sort = std::move(sort);
    ForgetUnplaced();
    m_order.swap(order);
    m_positionsStale = true;
    m_current = slot < 0 ? -1 : PositionOfSlot(slot);
    EndReset();
    if (!Quiet())
        emit currentRowChanged(m_current);
}

TMemTable::SortKey TMemTable::KeyOf(const SortField &sort, int slot) const
{
    SortKey key;
    if (sort.field != m_idField && m_rows.IsNull(slot, sort.field))
        return key;
    key.null = false;
    switch (m_fields[sort.field].type) {
    case TFieldType::String: {
        const QString &text = m_rows.Text(slot, sort.field);
        key.text = sort.caseInsensitive ? text.toCaseFolded() : text;
        break;
    }
    case TFieldType::Date:
        key.number = double(m_rows.Date(slot, sort.field).toJulianDay());
        break;
    case TFieldType::Boolean:
        key.number = m_rows.Boolean(slot, sort.field) ? 1 : 0;
        break;
    case TFieldType::Float:
        key.number = m_rows.Float(slot, sort.field);
        break;
    case TFieldType::AutoInc:
    case TFieldType::Integer:
        key.number = CellValue(slot, sort.field).toDouble();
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
        const int result = CompareKeys(sort, KeyOf(sort, slotA), KeyOf(sort, slotB));
        if (result != 0)
            return result < 0;
    }
    return m_natural[size_t(slotA)] < m_natural[size_t(slotB)]; // ties keep the natural order
}

namespace {

struct TextHash
{
    std::size_t operator()(QStringView text) const noexcept
    {
        return std::hash<std::u16string_view>()(
            std::u16string_view(text.utf16(), std::size_t(text.size())));
    }
};

} // namespace

// By slot, the place of each row's key among the distinct keys of one sort field, with the
// direction and the nulls taken into account: two rows compare by these numbers as their keys
// compare. Only distinct keys are sorted, and a text that rows repeat is folded once, so sorting
// a register by a payee that recurs costs little more than sorting numbers.
std::vector<quint32> TMemTable::Ranks(const SortField &sort) const
{
    const auto count = size_t(SlotCount());
    std::vector<SortKey> keys;
    std::vector<quint32> keyOfSlot(count);
    if (m_fields[sort.field].type == TFieldType::String) {
        // The views point into the table's texts, which stay as they are while this runs.
        std::unordered_map<QStringView, quint32, TextHash> keyOfText;
        for (size_t slot = 0; slot < count; ++slot) {
            const QString &text = m_rows.Text(int(slot), sort.field);
            const auto [found, added] = keyOfText.try_emplace(text, quint32(keys.size()));
            if (added)
                keys.push_back(KeyOf(sort, int(slot)));
            keyOfSlot[slot] = found->second;
        }
    } else {
        keys.reserve(count);
        for (size_t slot = 0; slot < count; ++slot) {
            keys.push_back(KeyOf(sort, int(slot)));
            keyOfSlot[slot] = quint32(slot);
        }
    }
    std::vector<quint32> sorted(keys.size());
    std::iota(sorted.begin(), sorted.end(), 0u);
    std::sort(sorted.begin(), sorted.end(), [&](quint32 a, quint32 b) {
        return CompareKeys(sort, keys[a], keys[b]) < 0;
    });
    std::vector<quint32> rankOfKey(keys.size());
    quint32 rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && CompareKeys(sort, keys[sorted[i - 1]], keys[sorted[i]]) != 0)
            ++rank;
        rankOfKey[sorted[i]] = rank;
    }
    for (quint32 &key : keyOfSlot)
        key = rankOfKey[key];
    return keyOfSlot;
}

// Every row in the order the sort fields give. Slots follow the natural order, so ties go by
// slot. The room to find positions in the order is taken too: with it, putting the order in
// place takes no memory.
std::vector<int> TMemTable::SortedOrder(const QList<SortField> &sort) const
{
    std::vector<int> order(static_cast<size_t>(SlotCount()));
    std::iota(order.begin(), order.end(), 0);
    if (!sort.isEmpty()) {
        std::vector<std::vector<quint32>> ranks;
        for (const SortField &field : sort)
            ranks.push_back(Ranks(field));
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            for (const std::vector<quint32> &rank : ranks) {
                if (rank[size_t(a)] != rank[size_t(b)])
                    return rank[size_t(a)] < rank[size_t(b)];
            }
            return a < b;
        });
    }
    m_positionOfSlot.reserve(order.size());
    return order;
}

// Sorts every row anew; when memory runs out, the order stays as it was.
void TMemTable::SortOrder()
{
    m_order = SortedOrder(m_sort);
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
