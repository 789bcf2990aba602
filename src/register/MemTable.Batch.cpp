#include "MemTable.Batch.h"

#include "MemTable.Text.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

TRowBatch::TRowBatch(const TMemTable &table)
    : m_textSizes(size_t(table.m_fieldCount))
    , m_recentTexts(size_t(table.m_fieldCount))
    , m_rows(table.m_fields, table.m_idField)
{
    for (int field = 0; field < table.m_fieldCount; ++field) {
        if (table.m_fields[field].type != TFieldType::String)
            continue;
        m_textSizes[size_t(field)] = table.m_fields[field].size;
        m_recentTexts[size_t(field)].resize(recentSlots);
    }
}

void TRowBatch::AddRow()
{
    m_rows.AppendEmptyRow();
}

void TRowBatch::Reserve(int rows)
{
    m_rows.Reserve(rows);
}

// Four code units at a time, mixed by multiplication.
quint64 TRowBatch::HashOf(QStringView text)
{
    constexpr quint64 factor = 0x9E3779B97F4A7C15;
    quint64 hash = quint64(text.size()) * factor;
    const char16_t *units = text.utf16();
    qsizetype left = text.size();
    for (; left >= 4; left -= 4, units += 4) {
        quint64 word;
        std::memcpy(&word, units, sizeof word);
        hash = (hash ^ word) * factor;
        hash ^= hash >> 29;
    }
    for (; left > 0; --left, ++units)
        hash = (hash ^ *units) * factor;
    return hash ^ (hash >> 32);
}

// The recent row is looked at only when the hash matches, and a new text merely takes the slot:
// the texts of rows long past are not touched again, which keeps a large load in the cache.
void TRowBatch::SetText(int field, QStringView text)
{
    text = FieldText::Cut(text, m_textSizes[size_t(field)]);
    if (text.isEmpty())
        return;
    const int row = RowCount() - 1;
    const quint64 hash = HashOf(text);
    RecentText &recent = m_recentTexts[size_t(field)][size_t(hash % recentSlots)];
    if (recent.hash == hash && recent.row >= 0) {
        const QString &earlier = m_rows.Text(recent.row, field);
        if (earlier.size() == text.size()
            && std::memcmp(earlier.constData(), text.data(), size_t(text.size()) * 2) == 0) {
            m_rows.SetText(row, field, earlier);
            recent.row = row;
            return;
        }
    }
    m_rows.SetText(row, field, text.toString());
    recent = {hash, row};
}

void TRowBatch::SetDate(int field, const QDate &date)
{
    m_rows.SetDate(RowCount() - 1, field, date);
}

void TRowBatch::SetFloat(int field, double value)
{
    m_rows.SetFloat(RowCount() - 1, field, value);
}

void TRowBatch::SetBoolean(int field, bool value)
{
    m_rows.SetBoolean(RowCount() - 1, field, value);
}

// The rows come after every row there is, numbered on from the last ID as Append and Post would
// number them one by one.
void TMemTable::AppendRows(TRowBatch &&rows)
{
    CheckBrowseMode();
    const int count = rows.RowCount();
    if (count == 0)
        return;
    // What takes memory comes before the views hear of the change: the new rows wait past the
    // current order, where no view looks, and go again when their room or their place in a
    // title sort cannot be had, which leaves the table as it was.
    const int first = SlotCount();
    const size_t slotsAfter = size_t(first) + size_t(count);
    const qint64 firstNatural = m_idField >= 0 ? m_nextId : m_nextSerial;
    std::vector<int> sorted;
    try {
        m_natural.reserve(slotsAfter);
        m_rows.Append(std::move(rows.m_rows));
        for (int row = 0; row < count; ++row)
            m_natural.push_back(firstNatural + row);
        if (m_sort.isEmpty()) {
            m_order.reserve(slotsAfter);
            m_positionOfSlot.reserve(slotsAfter);
        } else {
            sorted = SortedOrder(m_sort);
        }
    } catch (...) {
        m_rows.Truncate(first);
        m_natural.resize(size_t(first));
        throw;
    }
    BeginReset();
    m_nextSerial += count;
    if (m_idField >= 0)
        m_nextId += count;
    if (m_sort.isEmpty()) {
        // The natural order: the new rows are the last.
        m_order.resize(slotsAfter);
        std::iota(m_order.end() - count, m_order.end(), first);
    } else {
        ForgetUnplaced();
        m_order.swap(sorted);
    }
    m_positionsStale = true;
    m_current = PositionOfSlot(SlotCount() - 1); // the last row added, as after its Post
    m_bof = m_eof = false;
    EndReset();
    if (!Quiet())
        emit currentRowChanged(m_current);
}
