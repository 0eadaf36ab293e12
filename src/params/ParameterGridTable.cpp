/*
 * Gives wxGrid its row count, column labels and cell texts without holding a single cell. Reads of
 * a cell go on to the ParameterGrid, while m_rows and m_labels hold the table's size. Appends and
 * deletes change these first and call Notify last, so the view finds the table already at its new
 * size when it handles the message.
 */
#include "params/ParameterGridTable.h"

#include "params/ParameterGrid.h"

#include <algorithm>

wxString ParameterGridTable::GetValue(int row, int col)
{
    return m_grid->GetCellText(row, col);
}

bool ParameterGridTable::IsEmptyCell(int row, int col)
{
    return GetValue(row, col).empty();
}

void ParameterGridTable::Notify(int message, int position, int count)
{
    // A table that is not yet set on a grid has no view; its size still changes, but no message is
    // sent.
    if (wxGrid* view = GetView())
    {
        wxGridTableMessage msg(this, message, position, count);
        view->ProcessTableMessage(msg);
    }
}

bool ParameterGridTable::AppendRows(size_t count)
{
    m_rows += static_cast<int>(count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(count), 0);
    return true;
}

bool ParameterGridTable::DeleteRows(size_t position, size_t count)
{
    if (position >= size_t(m_rows))
        return false;
    // A count past the end is cut: with 10 rows, position 8 and count 5 delete 2 rows. The test
    // above keeps the subtraction from wrapping.
    count = std::min(count, size_t(m_rows) - position);
    m_rows -= static_cast<int>(count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(position), static_cast<int>(count));
    return true;
}

bool ParameterGridTable::AppendCols(size_t count)
{
    m_labels.resize(m_labels.size() + count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(count), 0);
    return true;
}

bool ParameterGridTable::DeleteCols(size_t position, size_t count)
{
    if (position >= m_labels.size())
        return false;
    count = std::min(count, m_labels.size() - position);
    m_labels.erase(m_labels.begin() + position, m_labels.begin() + position + count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, static_cast<int>(position), static_cast<int>(count));
    return true;
}

void ParameterGridTable::SetColLabelValue(int col, const wxString& label)
{
    // A label for a column that does not exist is dropped; the columns must be appended first.
    if (col >= 0 && size_t(col) < m_labels.size())
        m_labels[col] = label;
}

wxString ParameterGridTable::GetColLabelValue(int col)
{
    return col >= 0 && size_t(col) < m_labels.size() ? m_labels[col] : wxString();
}
