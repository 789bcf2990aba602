// How a TMemTable tells its views of changes: each change announced before and after it, or,
// while signals are held (BeginUpdate/EndUpdate, DisableControls/EnableControls), summed up at
// the end of the last bracket.
#include "MemTable.h"

#include <algorithm>
#include <limits>

void TMemTable::RowChanged(int position)
{
    if (!Quiet()) {
        emit rowsChanged(position, position);
        return;
    }
    m_firstChangedInQuiet = std::min(m_firstChangedInQuiet, position);
    m_lastChangedInQuiet = std::max(m_lastChangedInQuiet, position);
}

void TMemTable::RowsReordered()
{
    m_reorderedInQuiet = true;
}

void TMemTable::BeginReset()
{
    if (!Quiet())
        emit tableAboutToBeReset();
}

void TMemTable::EndReset()
{
    if (Quiet())
        RowsReordered();
    else
        emit tableReset();
}

void TMemTable::EnterQuiet()
{
    if (Quiet())
        return;
    m_currentAtQuietStart = m_current;
    m_reorderedInQuiet = false;
    m_firstChangedInQuiet = std::numeric_limits<int>::max();
    m_lastChangedInQuiet = -1;
}

// The views were told nothing while the rows changed: a reset when rows came, went or moved,
// else one range of changed values, which keeps their selection and scroll position.
void TMemTable::LeaveQuiet()
{
    if (Quiet())
        return;
    if (HasUnplaced()) {
        // A walk that ran to the end stays at the end; otherwise the current row stays current.
        const bool atEnd = m_eof;
        PlacePending();
        if (atEnd)
            m_current = RecordCount() - 1;
    }
    if (m_reorderedInQuiet) {
        emit tableAboutToBeReset();
        emit tableReset();
        emit currentRowChanged(m_current);
        return;
    }
    if (m_firstChangedInQuiet <= m_lastChangedInQuiet)
        emit rowsChanged(m_firstChangedInQuiet, m_lastChangedInQuiet);
    if (m_current != m_currentAtQuietStart)
        emit currentRowChanged(m_current);
}

void TMemTable::DisableControls()
{
    EnterQuiet();
    ++m_disableCount;
}

void TMemTable::EnableControls()
{
    if (m_disableCount == 0)
        return;
    --m_disableCount;
    LeaveQuiet();
}

void TMemTable::BeginUpdate()
{
    EnterQuiet();
    ++m_updateCount;
}

void TMemTable::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    --m_updateCount;
    LeaveQuiet();
}
