/*
 * Implements the memory table: its values live in m_rows by slot, with the ID field (or a serial
 * when there is none) kept in m_natural, which stays ascending by slot so that slots follow the
 * natural order. m_order lists slots in the current sort order, and m_current is a position in it,
 * not a slot. Edits go through m_buffer: Insert or Edit fill it, SetValue coerces values into it,
 * and Post stores it into a slot and places the row in m_order. Each change is announced to views
 * at once, or summed up later while signals are held (Quiet).
 */
#include "MemTable.h"

#include "MemTable.Text.h"
#include "platform/PennyloftError.h"

#include <algorithm>
#include <utility>

namespace {

// The first AutoInc field, which numbers the rows; -1 when there is none.
int IdFieldOf(const QList<TFieldDef> &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].type == TFieldType::AutoInc)
            return i;
    }
    return -1;
}

} // namespace

TMemTable::TMemTable(QList<TFieldDef> fields, QObject *parent)
    : QObject(parent), m_fields(std::move(fields)), m_idField(IdFieldOf(m_fields)),
      m_fieldCount(int(m_fields.size())), m_rows(m_fields, m_idField)
{
    // A repeated field name maps to its last field here.
    for (int i = 0; i < m_fields.size(); ++i)
        m_fieldIndex.insert(m_fields[i].name, i);
}

TMemTable::~TMemTable() = default;

// --- Structure -------------------------------------------------------------------------------

int TMemTable::FieldIndex(const QString &name) const
{
    const auto exact = m_fieldIndex.constFind(name);
    if (exact != m_fieldIndex.cend())
        return exact.value();
    // The case-insensitive scan runs only when the exact name is absent, and it returns the first
    // field that matches.
    for (int i = 0; i < m_fields.size(); ++i) { // field names are case-insensitive
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TMemTable::RequireField(const QString &name) const
{
    const int index = FieldIndex(name);
    // Callers that need a field get an exception here rather than a -1 index.
    if (index < 0)
        throw PennyloftError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

const TFieldDef &TMemTable::FieldDef(const QString &name) const
{
    return m_fields[RequireField(name)];
}

// --- Cursor ----------------------------------------------------------------------------------

void TMemTable::SetRecNo(int recNo)
{
    CheckBrowseMode();
    // Rows waiting for their place are placed first, so the record number counts positions in the
    // final order.
    PlacePending();
    // RecNo is 1-based; an out-of-range number leaves the cursor and the bof/eof flags as they
    // were.
    if (recNo < 1 || recNo > RecordCount())
        return;
    MoveTo(recNo - 1);
    m_bof = m_eof = false;
}

void TMemTable::First()
{
    CheckBrowseMode();
    PlacePending();
    if (!IsEmpty())
        MoveTo(0);
    m_bof = true;
    // On an empty table both flags end up true.
    m_eof = IsEmpty();
}

void TMemTable::Last()
{
    CheckBrowseMode();
    PlacePending();
    if (!IsEmpty())
        MoveTo(RecordCount() - 1);
    m_eof = true;
    m_bof = IsEmpty();
}

void TMemTable::Next()
{
    CheckBrowseMode();
    // Next and Prior do not place waiting rows, so a walk keeps its own positions while signals
    // are held.
    if (m_current + 1 < RecordCount()) {
        MoveTo(m_current + 1);
        m_bof = m_eof = false;
    } else {
        m_eof = true;
        // Running past the end keeps bof only for an empty table; a table with rows ends with bof
        // false and eof true.
        m_bof = m_bof && IsEmpty();
    }
}

void TMemTable::Prior()
{
    CheckBrowseMode();
    if (m_current > 0) {
        MoveTo(m_current - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
        m_eof = m_eof && IsEmpty();
    }
}

void TMemTable::MoveTo(int position)
{
    // No signal when the position does not change.
    if (position == m_current)
        return;
    m_current = position;
    if (!Quiet())
        emit currentRowChanged(m_current);
}

// --- Values ----------------------------------------------------------------------------------

QVariant TMemTable::Value(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= m_fieldCount)
        throw PennyloftError(QStringLiteral("Field index %1 out of range").arg(fieldIndex));
    // While a row is being inserted or edited, reads come from the buffer, so they see values not
    // yet posted.
    if (m_state != State::Browse)
        return m_buffer[fieldIndex];
    if (m_current < 0)
        return {};
    return CellValue(CurrentSlot(), fieldIndex);
}

QVariant TMemTable::Value(const QString &field) const
{
    return Value(RequireField(field));
}

bool TMemTable::IsNull(const QString &field) const
{
    return Value(field).isNull();
}

QString TMemTable::AsString(const QString &field) const
{
    const int index = RequireField(field);
    return FieldText::Format(m_fields[index].type, Value(index));
}

double TMemTable::AsFloat(const QString &field) const
{
    return Value(field).toDouble();
}

bool TMemTable::AsBoolean(const QString &field) const
{
    return Value(field).toBool();
}

int TMemTable::AsInteger(const QString &field) const
{
    return Value(field).toInt();
}

QDate TMemTable::AsDate(const QString &field) const
{
    return Value(field).toDate();
}

void TMemTable::RequireEditing(int field) const
{
    if (m_state == State::Browse)
        throw PennyloftError(QStringLiteral("Dataset not in edit or insert mode"));
    // The ID can be set only on a new row, where PostNew takes it as the row's natural key.
    if (field == m_idField && m_state == State::Edit)
        throw PennyloftError(
            QStringLiteral("Field '%1' cannot be modified").arg(m_fields[field].name));
}

// Converts a value to the storage type of the field: int, double, QDate, bool or a cut QString;
// empty texts become null.
QVariant TMemTable::Coerce(int field, const QVariant &value) const
{
    const TFieldDef &def = m_fields[field];
    if (value.isNull())
        return {};
    // A value of the field's own type is stored as it is, texts that fit uncut: bulk loads and
    // balance walks pass nothing else.
    const int typeId = value.typeId();
    // Values already of the field's storage type pass unchanged.
    if ((def.type == TFieldType::Float && typeId == QMetaType::Double)
        || (def.type == TFieldType::Boolean && typeId == QMetaType::Bool))
        return value;
    if (def.type == TFieldType::Date && typeId == QMetaType::QDate)
        return static_cast<const QDate *>(value.constData())->isValid() ? value : QVariant();
    if (def.type == TFieldType::String && typeId == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isEmpty())
            return {};
        const QStringView kept = FieldText::Cut(text, def.size);
        // A text that fits is returned as it came; only a text that was cut builds a new QVariant.
        return kept.size() == text.size() ? value : QVariant(kept.toString());
    }
    // A non-text value for a String field is turned into text first, so the int 5 is stored as
    // "5".
    if (def.type == TFieldType::String) {
        const QString text = value.toString();
        if (text.isEmpty())
            return {};
        const QStringView kept = FieldText::Cut(text, def.size);
        return kept.size() == text.size() ? text : kept.toString();
    }
    if (value.typeId() == QMetaType::QString)
        return FieldText::Parse(def, value.toString());

    bool ok = true;
    QVariant stored;
    switch (def.type) {
    case TFieldType::AutoInc:
    case TFieldType::Integer:
        stored = value.toInt(&ok);
        break;
    case TFieldType::Float:
        stored = value.toDouble(&ok);
        break;
    case TFieldType::Date:
        // An invalid QDate means no date; any other value that does not convert to a valid date
        // throws below.
        if (value.typeId() == QMetaType::QDate && !value.toDate().isValid())
            return {}; // QDate() is "no date"
        stored = value.toDate();
        ok = stored.toDate().isValid();
        break;
    case TFieldType::Boolean:
        // A bool is stored only from a value that QVariant can convert to one.
        ok = value.canConvert<bool>();
        stored = value.toBool();
        break;
    case TFieldType::String:
        break;
    }
    if (!ok)
        throw PennyloftError(QStringLiteral("Value '%1' does not fit field '%2'")
                                 .arg(value.toString(), def.name));
    return stored;
}

void TMemTable::SetValue(int fieldIndex, const QVariant &value)
{
    if (fieldIndex < 0 || fieldIndex >= m_fieldCount)
        throw PennyloftError(QStringLiteral("Field index %1 out of range").arg(fieldIndex));
    RequireEditing(fieldIndex);
    // Only the buffer changes; the stored row stays as it was until Post.
    m_buffer[fieldIndex] = Coerce(fieldIndex, value);
}

void TMemTable::SetValue(const QString &field, const QVariant &value)
{
    SetValue(RequireField(field), value);
}

void TMemTable::SetAsString(const QString &field, const QString &text)
{
    // The text goes through Coerce, which parses it for every field type except String.
    SetValue(RequireField(field), QVariant(text));
}

void TMemTable::Clear(const QString &field)
{
    SetValue(RequireField(field), QVariant());
}

QVariant TMemTable::ValueAt(int row, int fieldIndex) const
{
    const int slot = SlotAt(row);
    // A row with no slot, or a bad field index, reads as null rather than throwing.
    if (slot < 0 || fieldIndex < 0 || fieldIndex >= m_fieldCount)
        return {};
    return CellValue(slot, fieldIndex);
}

QString TMemTable::TextAt(int row, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= m_fieldCount)
        return {};
    return FieldText::Format(m_fields[fieldIndex].type, ValueAt(row, fieldIndex));
}

// --- Editing ---------------------------------------------------------------------------------

void TMemTable::Insert()
{
    CheckBrowseMode();
    ClearBuffer();
    m_state = State::Insert;
}

void TMemTable::Append()
{
    // A new row has no chosen position: Post puts it at its place in the current order.
    Insert(); // every new row goes to its place in the current order on Post
}

void TMemTable::Edit()
{
    if (m_state != State::Browse)
        return;
    if (IsEmpty()) { // as the classic datasets do: editing an empty table starts a new row
        Insert();
        return;
    }
    // The buffer gets the row's values, including the ID from m_natural.
    CopyRow(CurrentSlot(), m_buffer);
    m_state = State::Edit;
}

void TMemTable::Post()
{
    // In Browse state Post does nothing.
    if (m_state == State::Insert)
        PostNew();
    else if (m_state == State::Edit)
        PostEdit();
}

void TMemTable::PostValue(int fieldIndex, const QVariant &value, RowPlace place)
{
    // Only a write marked FollowsKey to one of the current sort fields can move the row.
    const bool sortKey =
        place == RowPlace::FollowsKey
        && std::any_of(m_sort.cbegin(), m_sort.cend(),
                       [&](const SortField &s) { return s.field == fieldIndex; });
    // Outside a quiet bracket a sort-key change takes the Edit/Post path, which moves the row at
    // once.
    if (m_state != State::Browse || IsEmpty() || (sortKey && !Quiet())) {
        // Editing already, a new row, or a row that moves at once: the general way.
        Edit();
        SetValue(fieldIndex, value);
        Post();
        return;
    }
    if (fieldIndex < 0 || fieldIndex >= m_fieldCount)
        throw PennyloftError(QStringLiteral("Field index %1 out of range").arg(fieldIndex));
    if (fieldIndex == m_idField)
        throw PennyloftError(
            QStringLiteral("Field '%1' cannot be modified").arg(m_fields[fieldIndex].name));
    // A row whose sort key changes waits for its place (a walk keeps its own).
    const int slot = CurrentSlot();
    bool keyChanged = false;
    // A double for a Float field is written straight into the column, with no Coerce; the key
    // counts as changed when the old value was null or differed.
    if (m_fields[fieldIndex].type == TFieldType::Float && value.typeId() == QMetaType::Double) {
        const double number = *static_cast<const double *>(value.constData());
        keyChanged = sortKey
                     && (m_rows.IsNull(slot, fieldIndex) || m_rows.Float(slot, fieldIndex) != number);
        m_rows.SetFloat(slot, fieldIndex, number);
    } else {
        const QVariant stored = Coerce(fieldIndex, value);
        keyChanged = sortKey && CellValue(slot, fieldIndex) != stored;
        m_rows.SetValue(slot, fieldIndex, stored);
    }
    // The row stays at its position and is only marked; RowsReordered makes LeaveQuiet reset the
    // views.
    if (keyChanged) {
        MarkUnplaced(slot);
        RowsReordered();
    }
    // The change is reported by position, which the row still holds.
    RowChanged(m_current);
}

void TMemTable::PostNew()
{
    // With an ID field, the natural key is the given ID or m_nextId. For example, with IDs 1, 2
    // and 5 and m_nextId 6, posting ID 3 lands at slot 2, between 2 and 5, and m_nextId stays 6.
    qint64 natural = m_nextSerial++;
    if (m_idField >= 0) {
        QVariant &id = m_buffer[m_idField];
        if (id.isNull()) {
            const int next = int(m_nextId);
            id = next;
            natural = next;
        } else {
            natural = id.toLongLong();
        }
        // A duplicate ID throws before anything is stored, leaving the table in Insert state with
        // the buffer intact.
        if (SlotOfNatural(natural) >= 0)
            throw PennyloftError(QStringLiteral("Duplicate value %1 in field '%2'")
                                     .arg(natural)
                                     .arg(m_fields[m_idField].name));
        m_nextId = std::max(m_nextId, natural + 1);
    }
    // Rows come in natural order as a rule; an ID set below the highest goes to its place.
    const int slot = int(std::lower_bound(m_natural.cbegin(), m_natural.cend(), natural)
                         - m_natural.cbegin());
    // InsertRow shifts the later slots held in m_order and m_unplaced; the new slot is added to
    // m_order below.
    InsertRow(slot, m_buffer, natural);
    m_state = State::Browse;

    // Behind the last row is its place unless rows wait for theirs: then the last row may not
    // be at its own.
    int position = RecordCount();
    // The new row goes last only when no row is waiting for its place and it does not sort before
    // the row now last in the order.
    const bool placeIsLast = IsEmpty() || (!HasUnplaced() && !Less(slot, m_order.back()));
    // While quiet, a row that belongs elsewhere is still put last and marked; PlacePending moves
    // it later.
    if (!placeIsLast && Quiet())
        MarkUnplaced(slot);
    else if (!placeIsLast)
        position = SortedPosition(slot);
    if (!Quiet())
        emit rowsAboutToBeInserted(position, position);
    m_order.insert(m_order.begin() + position, slot);
    m_positionsStale = true;
    m_bof = m_eof = false;
    m_current = position; // the new row is always the current one afterwards
    if (Quiet()) {
        RowsReordered();
    } else {
        emit rowsInserted(position, position);
        emit currentRowChanged(m_current);
    }
}

void TMemTable::PostEdit()
{
    const int slot = CurrentSlot();
    // Stored sort keys are compared with the buffer before StoreRow overwrites them; after it,
    // every key would look unchanged.
    const bool keyChanged = std::any_of(m_sort.cbegin(), m_sort.cend(), [&](const SortField &s) {
        return CellValue(slot, s.field) != m_buffer[s.field];
    });
    // StoreRow moves the values out of the buffer and clears its ID.
    StoreRow(slot, m_buffer);
    m_state = State::Browse;

    RowChanged(m_current);
    if (keyChanged && Quiet()) {
        MarkUnplaced(slot); // a walk keeps its place; the next absolute move places the row
        RowsReordered();
    } else if (keyChanged) {
        // The rows around it are still in order, so one search on one side finds where the row
        // goes.
        MoveRow(m_current, PositionAfterEdit(m_current));
    }
}

void TMemTable::Cancel()
{
    // Any unposted values are dropped.
    ClearBuffer();
    m_state = State::Browse;
}

void TMemTable::CheckBrowseMode()
{
    // Posting can throw, for example on a duplicate ID, and then the state stays as it was.
    if (m_state != State::Browse)
        Post();
}

void TMemTable::Delete()
{
    // Deleting during Insert discards the new row; nothing stored is touched.
    if (m_state == State::Insert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        throw PennyloftError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // A pending edit is discarded, not posted, before the row goes.
    Cancel();
    const int position = m_current;
    const int slot = CurrentSlot();
    if (!Quiet())
        emit rowsAboutToBeRemoved(position, position);
    // The slot leaves m_order and m_unplaced before RemoveSlot, which requires it to be in
    // neither.
    m_order.erase(m_order.begin() + position);
    std::erase(m_unplaced, slot);
    RemoveSlot(slot);
    m_positionsStale = true;

    // The row that moved into the freed position becomes current; deleting the last of 5 rows at
    // position 4 makes position 3 current.
    m_current = IsEmpty() ? -1 : std::min(position, RecordCount() - 1);
    m_bof = m_eof = IsEmpty();
    if (Quiet()) {
        RowsReordered();
    } else {
        emit rowsRemoved(position, position);
        emit currentRowChanged(m_current);
    }
}

// --- Row storage -----------------------------------------------------------------------------

QVariant TMemTable::CellValue(int slot, int field) const
{
    // The ID comes from m_natural as an int; every other field comes from the columns.
    return field == m_idField ? QVariant(int(m_natural[size_t(slot)])) : m_rows.Value(slot, field);
}

int TMemTable::SlotOfNatural(qint64 natural) const
{
    // The binary search relies on m_natural staying ascending.
    const auto at = std::lower_bound(m_natural.cbegin(), m_natural.cend(), natural);
    return at != m_natural.cend() && *at == natural ? int(at - m_natural.cbegin()) : -1;
}

// The later slots move up one, and the order and the rows waiting for their place follow them;
// the new slot is in neither yet.
void TMemTable::InsertRow(int slot, QVariantList &values, qint64 natural)
{
    m_rows.Insert(slot, values);
    // A new last slot has no later slots to shift.
    if (slot == SlotCount()) {
        m_natural.push_back(natural);
        return;
    }
    m_natural.insert(m_natural.begin() + slot, natural);
    for (std::vector<int> *holder : {&m_order, &m_unplaced}) {
        for (int &later : *holder) {
            if (later >= slot)
                ++later;
        }
    }
    m_positionsStale = true;
}

void TMemTable::CopyRow(int slot, QVariantList &values) const
{
    m_rows.Read(slot, values);
    // The columns hold no ID, so it is added from m_natural.
    if (m_idField >= 0)
        values[m_idField] = CellValue(slot, m_idField);
}

void TMemTable::StoreRow(int slot, QVariantList &values)
{
    m_rows.Write(slot, values);
    // The ID is cleared here because Write leaves the ID field alone.
    if (m_idField >= 0)
        values[m_idField] = QVariant();
}

// An empty row, in the buffer's own block when it has one. A posted row leaves the buffer
// empty already (its values are moved out), so only values still held are cleared.
void TMemTable::ClearBuffer()
{
    // The resize sizes the buffer on first use; later calls only clear values.
    m_buffer.resize(m_fieldCount);
    for (QVariant &value : m_buffer) {
        if (value.isValid())
            value = QVariant();
    }
}

// The later slots move down one, and the order and the rows waiting for their place follow
// them; the slot itself must be in neither any more.
void TMemTable::RemoveSlot(int slot)
{
    m_rows.Erase(slot);
    m_natural.erase(m_natural.begin() + slot);
    for (std::vector<int> *holder : {&m_order, &m_unplaced}) {
        for (int &later : *holder) {
            if (later > slot)
                --later;
        }
    }
    m_positionsStale = true;
}

void TMemTable::EmptyDataSet()
{
    // m_nextId and m_nextSerial are left as they are, so rows added after emptying continue the
    // old numbering.
    Cancel();
    BeginReset();
    // The memory goes back too: an emptied register holds nothing of what it held.
    m_rows.Clear();
    std::vector<qint64>().swap(m_natural);
    std::vector<int>().swap(m_order);
    ForgetUnplaced();
    std::vector<int>().swap(m_positionOfSlot);
    // Marking the empty map fresh is harmless: PositionOfSlot rebuilds it whenever its size
    // differs from m_natural.
    m_positionsStale = false;
    m_current = -1;
    m_bof = m_eof = true;
    EndReset();
    if (!Quiet())
        emit currentRowChanged(m_current);
}

void TMemTable::SwapRows(TMemTable &other)
{
    // Only the names and their order are compared, not types or sizes.
    const auto names = [](const QList<TFieldDef> &fields) {
        QStringList list;
        for (const TFieldDef &field : fields)
            list << field.name;
        return list;
    };
    if (names(m_fields) != names(other.m_fields))
        throw PennyloftError(QStringLiteral("Rows can only be exchanged between tables of the same "
                                            "fields"));
    for (TMemTable *table : {this, &other}) {
        // Pending edits are dropped and waiting rows placed first, because m_unplaced and the
        // buffers are not exchanged.
        table->Cancel();
        table->PlacePending();
        table->BeginReset();
    }
    std::swap(m_rows, other.m_rows);
    m_natural.swap(other.m_natural);
    m_order.swap(other.m_order);
    m_positionOfSlot.swap(other.m_positionOfSlot);
    std::swap(m_positionsStale, other.m_positionsStale);
    std::swap(m_current, other.m_current);
    std::swap(m_bof, other.m_bof);
    std::swap(m_eof, other.m_eof);
    // Each table keeps its own sort fields, so rows received under another order are sorted again
    // below.
    const bool sameOrder = m_indexFieldNames == other.m_indexFieldNames;
    for (TMemTable *table : {this, &other}) {
        if (!table->m_natural.empty()) {
            // The counter rises above the largest natural key received: rows with IDs up to 40 and
            // a counter of 12 give 41.
            qint64 &next = table->m_idField >= 0 ? table->m_nextId : table->m_nextSerial;
            next = std::max(next, table->m_natural.back() + 1);
        }
        if (!sameOrder && !table->IsEmpty()) {
            const int slot = table->CurrentSlot();
            table->SortOrder();
            // The row that was current stays current at its new position.
            table->m_current = slot < 0 ? -1 : table->PositionOfSlot(slot);
        }
        table->EndReset();
        if (!table->Quiet())
            emit table->currentRowChanged(table->m_current);
    }
}

void TMemTable::Reserve(int rowCount)
{
    // A negative count reserves nothing.
    const auto rows = size_t(std::max(rowCount, 0));
    m_rows.Reserve(int(rows));
    m_natural.reserve(rows);
    m_order.reserve(rows);
}

bool TMemTable::Locate(const QString &field, const QVariant &value)
{
    const int index = RequireField(field);
    CheckBrowseMode();
    PlacePending();

    int found = -1;
    // IDs are found by binary search; other fields by a scan in the current order, stopping at the
    // first match.
    if (index == m_idField) {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        const int slot = ok ? SlotOfNatural(id) : -1;
        if (slot >= 0)
            found = PositionOfSlot(slot);
    } else {
        // Texts are compared whole, not cut to the field's size.
        const bool isString = m_fields[index].type == TFieldType::String;
        // Since stored texts are cut, a text longer than the field's size never matches.
        const QVariant wanted = isString ? QVariant(value.toString()) : Coerce(index, value);
        for (int position = 0; position < RecordCount() && found < 0; ++position) {
            const int slot = m_order[size_t(position)];
            if (isString ? m_rows.Text(slot, index) == wanted.toString()
                         : CellValue(slot, index) == wanted)
                found = position;
        }
    }
    // Without a match the cursor and flags stay as they were.
    if (found < 0)
        return false;
    MoveTo(found);
    m_bof = m_eof = false;
    return true;
}

// --- The register table ----------------------------------------------------------------------

TMemTable *CreateRegisterTable(QObject *parent)
{
    // The register's fields: the ID numbers rows, and String sizes cap stored texts through
    // FieldText::Cut.
    auto *table = new TMemTable(
        {
            {QStringLiteral("ID"), TFieldType::AutoInc},
            {QStringLiteral("Date"), TFieldType::Date},
            {QStringLiteral("Pay Type"), TFieldType::String, 30},
            {QStringLiteral("Payee"), TFieldType::String, 100},
            {QStringLiteral("Memo"), TFieldType::String, 100},
            {QStringLiteral("Income"), TFieldType::Float},
            {QStringLiteral("Expense"), TFieldType::Float},
            {QStringLiteral("Balance"), TFieldType::Float},
            {QStringLiteral("Cleared"), TFieldType::Boolean},
        },
        parent);
    // "ID" means the natural order, which leaves the table with no sort fields.
    table->SetIndexFieldNames(QStringLiteral("ID"));
    return table;
}
