// An in-memory table of typed fields addressed by name, with a cursor, edit modes, Locate and a
// sort order: the register table and the print wizard's tables are all of this class.
//
// IndexFieldNames chooses the order the cursor walks and views show:
//   "" or "ID"   the natural order (ascending ID, i.e. as entered)
//   "Field:AN"   ascending, case-insensitive (nulls first), ties in natural order
//   "Field:DN"   descending, case-insensitive (nulls last), ties in natural order
//   "Field"      ascending, case-sensitive; several fields are separated by ';'
// Row numbers in this interface (RecNo, ValueAt...) are positions in that current order. A
// posted row goes to its place in the order and stays current. Moving the cursor (First, Next,
// Locate...) posts a pending edit or insert first.
//
// Views listen to the signals: a change is announced before it happens and again after, so a
// view keeps its selection and scroll position. BeginUpdate/EndUpdate and
// DisableControls/EnableControls nest; while either is in force no signal is sent, and the end
// of the last one sends one reset if rows came, went or moved, else one rowsChanged() over the
// rows whose values changed (and a currentRowChanged() when the cursor moved).
// While signals are held, a posted row whose place in the order changes (a new row, or an edit
// of a sort key) stays where it stood, new rows at the end, so a walk with Next that rewrites
// the key (balances under a Balance sort) visits every row once in the order it began with.
// The next First, Last, SetRecNo or Locate puts every such row in its place, so a walk that
// starts at First sees the order the views will show; so does the end of the quiet period,
// which keeps the current row current, or the last row when a walk ran to the end.
#pragma once

#include "MemTable.Columns.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

enum class TFieldType { AutoInc, Integer, Date, String, Float, Boolean };

struct TFieldDef
{
    QString name;
    TFieldType type;
    int size = 0; // characters, for String fields: longer texts are cut to this size
};

class TRowBatch;

class TMemTable : public QObject
{
    Q_OBJECT
    friend class TRowBatch; // made for the table's fields

public:
    enum class State { Browse, Edit, Insert };

    explicit TMemTable(QList<TFieldDef> fields, QObject *parent = nullptr);
    ~TMemTable() override;

    // Structure
    const QList<TFieldDef> &Fields() const { return m_fields; }
    int FieldIndex(const QString &name) const; // -1 when there is no such field
    const TFieldDef &FieldDef(const QString &name) const; // throws PennyloftError when unknown

    // Cursor, in the current order. RecNo is 1-based, 0 when the table is empty.
    int RecordCount() const { return int(m_order.size()); }
    bool IsEmpty() const { return m_order.empty(); }
    int RecNo() const { return m_current + 1; }
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();  // past the last row sets Eof and stays on the last row
    void Prior(); // before the first row sets Bof and stays on the first row
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    // Values of the current row (of the edit buffer while editing). A null QVariant is "no value".
    QVariant Value(const QString &field) const;
    bool IsNull(const QString &field) const;
    QString AsString(const QString &field) const; // the field's own text; empty for null
    double AsFloat(const QString &field) const;   // 0 for null
    bool AsBoolean(const QString &field) const;   // false for null
    int AsInteger(const QString &field) const;    // 0 for null
    QDate AsDate(const QString &field) const;     // invalid for null
    // Setters need Edit or Insert state (else PennyloftError); strings are cut to the field's
    // size. ID can be set only on a new row (identity insert).
    void SetValue(const QString &field, const QVariant &value); // null QVariant clears
    // Text in the field's own form: locale short date, locale decimal number, "True"/"False";
    // empty text clears. A text that does not convert throws PennyloftError.
    void SetAsString(const QString &field, const QString &text);
    void Clear(const QString &field);
    // The same by field index (FieldIndex), for loops over many rows.
    QVariant Value(int fieldIndex) const;
    void SetValue(int fieldIndex, const QVariant &value);

    // Editing. Insert/Append start a new row (ID assigned on Post, or kept when set explicitly);
    // Post commits, Cancel drops the buffer; CheckBrowseMode posts when editing.
    State GetState() const { return m_state; }
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void CheckBrowseMode();
    // Whether a value posted to a sort key moves its row. A value worked out from the order
    // itself (a running balance) keeps its row in place: moved, the row would leave the order
    // the value holds for.
    enum class RowPlace { FollowsKey, Kept };
    // Edit, SetValue and Post of one field of the current row in one step, without copying the
    // row into the edit buffer: for walks that rewrite a field in every row.
    void PostValue(int fieldIndex, const QVariant &value,
                   RowPlace place = RowPlace::FollowsKey);
    void Delete();       // deletes the current row; the next row (or the new last) becomes current
    void EmptyDataSet(); // removes every row; the ID counter keeps counting
    void Reserve(int rowCount); // room for so many rows, for bulk loads; changes no row
    // Adds the rows of a batch made for this table (MemTable.Batch.h) in one step, as Append and
    // Post of each would, in the order they were made: they get the next IDs, go to their places
    // in the current order, the last of them becomes current, and the views get one reset.
    // When memory for them or their order runs out, the table stays as it was.
    void AppendRows(TRowBatch &&rows);
    // Exchanges every row (values, IDs, order, current row) with a table of the same fields,
    // without copying them: a change that may have to be taken back keeps the old rows aside
    // this way. Each table keeps its own order and numbers new rows after the IDs it now holds;
    // the views of both get a reset.
    void SwapRows(TMemTable &other);

    // Makes the first row (in the current order) whose field equals value current.
    bool Locate(const QString &field, const QVariant &value);

    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &names); // the current row stays current

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return m_updateCount > 0; }

    // Random access for views, by position in the current order (committed values).
    QVariant ValueAt(int row, int fieldIndex) const;
    QString TextAt(int row, int fieldIndex) const;
    // The same without making a QVariant, for walks over many rows: a row or field out of
    // range or without a value reads as 0, false, an empty text or an invalid date. Each is
    // meant for fields of its own type (FloatAt for Float fields...); TextRefAt reads other
    // fields as empty. Its reference holds until the table next changes.
    bool IsNullAt(int row, int fieldIndex) const;
    // The position in the current order of the row kept index-th in memory: walking index from
    // 0 to RecordCount() - 1 visits every row once, and reads a large table far quicker than
    // the current order does when a title sort has shuffled it.
    int RowInStorageOrder(int index) const { return PositionOfSlot(index); }
    double FloatAt(int row, int fieldIndex) const;
    bool BooleanAt(int row, int fieldIndex) const;
    const QString &TextRefAt(int row, int fieldIndex) const;
    QDate DateAt(int row, int fieldIndex) const;

signals:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    // A row whose sort key changed goes from one position to another (to: where it ends up).
    void rowAboutToBeMoved(int from, int to);
    void rowMoved(int from, int to);
    void rowsChanged(int first, int last); // values changed; the rows stay where they are
    void tableAboutToBeReset();            // rows emptied, sorted, or many changed at once
    void tableReset();
    void currentRowChanged(int row); // 0-based position, -1 when empty

private:
    struct SortField
    {
        int field;
        bool descending;
        bool caseInsensitive;
    };
    struct SortKey
    {
        bool null = true;
        double number = 0;
        QString text;
    };
    int RequireField(const QString &name) const;
    QVariant Coerce(int field, const QVariant &value) const;
    void RequireEditing(int field) const;
    void PostNew();
    void PostEdit();
    QList<SortField> ParseIndexFieldNames(const QString &names) const;
    SortKey KeyOf(const SortField &sort, int slot) const;
    static int CompareKeys(const SortField &sort, const SortKey &a, const SortKey &b);
    bool Less(int slotA, int slotB) const;
    std::vector<quint32> Ranks(const SortField &sort) const;
    std::vector<int> SortedOrder(const QList<SortField> &sort) const;
    void SortOrder();
    int SortedPosition(int slot) const;
    int InsertSorted(int slot);
    int PositionAfterEdit(int from) const;
    void MoveRow(int from, int to);
    bool HasUnplaced() const { return m_manyUnplaced || !m_unplaced.empty(); }
    void MarkUnplaced(int slot);
    void ForgetUnplaced();
    void PlacePending();
    int PositionOfSlot(int slot) const;
    // Row storage, by slot: slots follow the natural order, so that an ID is found by a binary
    // search and ties in a sort go by slot.
    int SlotCount() const { return int(m_natural.size()); }
    int SlotOfNatural(qint64 natural) const; // -1 when no row has it
    int SlotAt(int row) const // the slot at a position of the current order, -1 out of range
    {
        return row >= 0 && row < RecordCount() ? m_order[size_t(row)] : -1;
    }
    QVariant CellValue(int slot, int field) const;
    void InsertRow(int slot, QVariantList &values, qint64 natural); // takes the values
    void CopyRow(int slot, QVariantList &values) const;
    void StoreRow(int slot, QVariantList &values); // takes the values, nulls the list
    void ClearBuffer();
    int CurrentSlot() const { return m_current < 0 ? -1 : m_order[size_t(m_current)]; }
    void RemoveSlot(int slot);
    void MoveTo(int position);
    bool Quiet() const { return m_updateCount > 0 || m_disableCount > 0; }
    void EnterQuiet();
    void LeaveQuiet();
    // What a change tells the views, or notes for the end of the quiet period.
    void RowChanged(int position);
    void RowsReordered();
    void BeginReset();
    void EndReset();

    QList<TFieldDef> m_fields;
    QHash<QString, int> m_fieldIndex; // field name -> index
    int m_idField = -1;               // the AutoInc field, -1 when the table has none
    int m_fieldCount = 0;
    TableColumns m_rows; // every field's values but the ID's, by slot
    // By slot, ascending: the ID, or the entry serial without an ID field.
    std::vector<qint64> m_natural;
    std::vector<int> m_order; // slots in the current order
    // Rows posted while signals are held that are not at their place in m_order yet (slots),
    // until the next absolute move (First, Last, SetRecNo, Locate) or the end of the quiet
    // period places them. Past a few rows the whole table is sorted again instead.
    std::vector<int> m_unplaced;
    bool m_manyUnplaced = false;
    mutable std::vector<int> m_positionOfSlot; // rebuilt on demand
    mutable bool m_positionsStale = false;
    QList<SortField> m_sort;
    int m_current = -1; // position in m_order
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Browse;
    QVariantList m_buffer;
    qint64 m_nextId = 1;
    qint64 m_nextSerial = 1;
    QString m_indexFieldNames;
    int m_disableCount = 0;
    int m_updateCount = 0;
    // Since the quiet period began: rows added, removed or moved, else the positions whose
    // values changed (first > last for none).
    bool m_reorderedInQuiet = false;
    int m_firstChangedInQuiet = 0;
    int m_lastChangedInQuiet = -1;
    int m_currentAtQuietStart = -1;
};

inline bool TMemTable::IsNullAt(int row, int fieldIndex) const
{
    const int slot = SlotAt(row);
    if (slot < 0 || fieldIndex < 0 || fieldIndex >= m_fieldCount)
        return true;
    return fieldIndex != m_idField && m_rows.IsNull(slot, fieldIndex);
}

inline double TMemTable::FloatAt(int row, int fieldIndex) const
{
    const int slot = SlotAt(row);
    return slot < 0 || fieldIndex < 0 || fieldIndex >= m_fieldCount
               ? 0.0
               : m_rows.Float(slot, fieldIndex);
}

inline bool TMemTable::BooleanAt(int row, int fieldIndex) const
{
    const int slot = SlotAt(row);
    return slot >= 0 && fieldIndex >= 0 && fieldIndex < m_fieldCount
           && m_rows.Boolean(slot, fieldIndex);
}

inline const QString &TMemTable::TextRefAt(int row, int fieldIndex) const
{
    static const QString none;
    const int slot = SlotAt(row);
    return slot < 0 || fieldIndex < 0 || fieldIndex >= m_fieldCount
               ? none
               : m_rows.Text(slot, fieldIndex);
}

inline QDate TMemTable::DateAt(int row, int fieldIndex) const
{
    const int slot = SlotAt(row);
    return slot < 0 || fieldIndex < 0 || fieldIndex >= m_fieldCount
               ? QDate()
               : m_rows.Date(slot, fieldIndex);
}

// The register table of the main window: ID, Date, Pay Type (30), Payee (100), Memo (100),
// Income, Expense, Balance, Cleared; IndexFieldNames starts as "ID".
TMemTable *CreateRegisterTable(QObject *parent = nullptr);
