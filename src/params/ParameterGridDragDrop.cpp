// The parameter grid's drags (a cell to the side bar or onto another cell, a value column onto
// the other data set) and its drop decisions.
#include "params/ParameterGrid.h"

#include "app/docview/DrevanDocument.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "device/records/NativeID.h"
#include "params/DataObjectColumn.h"
#include "params/DataObjectValue.h"
#include "params/DataObjectZRPNativeID.h"
#include "params/core/DropPayload.h"

#include <limits>

namespace
{
namespace Catalogue = ParameterGridCatalogue;

// StartCellDrag maps an id from the first kind to the second when the value_2 column is dragged.
constexpr uint32_t kKindParameter = 2;
constexpr uint32_t kKindSecondDataSet = 16;
constexpr int kRefused = 1;

// One hook shared by all grids. Being a local static, it is constructed on first use and does not
// depend on the initialisation order of other files.
ParameterGrid::DragDropHook& CurrentDragDropHook()
{
    static ParameterGrid::DragDropHook hook;
    return hook;
}

// A hook that is set replaces the native drag completely and supplies the result. Without one,
// DoDragDrop blocks until the user drops or cancels.
wxDragResult RunDragDrop(ParameterGrid& grid, wxDataObject& data, int flags)
{
    if (const ParameterGrid::DragDropHook& hook = CurrentDragDropHook())
        return hook(grid, data, flags);
    wxDropSource source(data, &grid);
    return source.DoDragDrop(flags);
}

// Dragged column and target column give the all-rows copy.
struct ColumnDrop
{
    const char* source;
    const char* target;
    int command;
};

// The queued menu event carries only the command id, and the copy code looks up source and target
// again in kCopyCommands. Both tables must therefore hold the same pair for an id.
const ColumnDrop kColumnDrops[] = {
    {"value", "value_2", ParameterGrid::ID_COPY_ALL_VALUE1_TO_VALUE2},
    {"compare_value", "value_2", ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE2},
    {"compare_value_2", "value_2", ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE2},
    {"value_2", "value", ParameterGrid::ID_COPY_ALL_VALUE2_TO_VALUE1},
    {"compare_value", "value", ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1},
    {"compare_value_2", "value", ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE1},
};
} // namespace

// Returns the former hook so that a caller can put it back later.
ParameterGrid::DragDropHook ParameterGrid::SetDragDropHook(DragDropHook hook)
{
    DragDropHook previous = std::move(CurrentDragDropHook());
    CurrentDragDropHook() = std::move(hook);
    return previous;
}

// ---- cell tests

bool ParameterGrid::CanGoToSideBar(int row, int col)
{
    // The side bar takes cells only from a grid whose document is a DrevanDocument, and none in
    // ModeParValueList.
    if (!m_document || m_mode == ModeParValueList || !IsValidCell(row, col) ||
        !dynamic_cast<DrevanDocument*>(m_document.get()))
        return false;
    const wxString& key = m_columns[col].key;
    if (key == wxS("label") || key == wxS("drevan_id") || key == wxS("value"))
        return true;
    // The second value also needs a document with data sets and a filled cell, conditions that the
    // label, drevan_id and value columns do not have.
    return key == wxS("value_2") && HasDataSets() && !GetCellValue(row, col).empty();
}

// Decides whether the drag carries a number with its unit, independently of whether the side bar
// accepts the cell.
bool ParameterGrid::HoldsValue(int row, int col)
{
    return IsValidCell(row, col) && Catalogue::IsUnitKey(m_columns[col].key) &&
           !GetCellValue(row, col).empty();
}

// Shared by drag-over and drop, so both accept the same cells. A row with id 0 has no object to
// write to.
bool ParameterGrid::CanTakeValue(int row, int col) const
{
    if (!m_document || !IsValidCell(row, col) || m_ids[row] == 0 || IsReadOnly(row, col))
        return false;
    const wxString& key = m_columns[col].key;
    return Catalogue::IsValueKey(key) || key == wxS("limit_lo") || key == wxS("limit_hi");
}

// ---- drags

wxString ParameterGrid::GetRowDragText(int row)
{
    // Builds one line for the row from the displayed columns. With drevan_id A1, label Ramp, value
    // 5 and value_2 7 it gives "A1 Ramp = 5 | 7 " and a newline.
    if (!IsValidCell(row, 0))
        return wxString();
    // A hidden column contributes nothing, not even the space that follows each displayed one.
    auto cell = [this, row](const char* key) -> wxString
    {
        const int col = FindColumn(key);
        return col < 0 ? wxString() : GetCellValue(row, col) + wxS(" ");
    };
    wxString text = cell("drevan_id") + cell("label") + wxS("= ") + cell("value");
    if (FindColumn(wxS("value_2")) >= 0)
        text += wxS("| ") + cell("value_2");
    if (FindColumn(wxS("compare_value")) >= 0)
    {
        wxString compare = CatalogueTexts::MenuParaCompare.GetText();
        // The text is a menu label, so its mnemonic ampersand is removed.
        compare.Replace(wxS("&"), wxEmptyString);
        text += wxS("( ") + compare + wxS(" = ") + cell("compare_value");
        if (FindColumn(wxS("compare_value_2")) >= 0)
            text += wxS("| ") + cell("compare_value_2");
        text += wxS(") ");
    }
    return text + wxS("\n");
}

void ParameterGrid::OnCellBeginDrag(wxGridEvent& event)
{
    StartCellDrag(event.GetRow(), event.GetCol());
}

// Offers up to three formats in one drag: the native id and the row text for the side bar, and the
// number with its unit for another cell. A cell that fits neither use, or a row with id 0, starts
// no drag.
void ParameterGrid::StartCellDrag(int row, int col)
{
    if (!IsValidCell(row, col) || !m_document)
        return;
    const bool toSideBar = CanGoToSideBar(row, col);
    const bool value = HoldsValue(row, col);
    const uint32_t id = m_ids[row];
    if ((!toSideBar && !value) || id == 0)
        return;
    const wxRect frame = CellsRect(row, col, row, col);
    // The frame marks the dragged cell while RunDragDrop blocks; RefreshFrame afterwards repaints
    // the same rectangle.
    DrawFrame(frame);
    const wxString& key = m_columns[col].key;
    wxDataObjectComposite data;
    if (toSideBar)
    {
        // The id payload has no column key, so a drag from value_2 is told apart by the kind
        // within the id.
        const uint32_t dragId =
            key == wxS("value_2") ? MapKindAlias(id, kKindParameter, kKindSecondDataSet) : id;
        // The composite takes ownership of the objects added to it, so they are allocated here and
        // not deleted.
        data.Add(new DataObjectZRPNativeID(dragId));
        data.Add(new wxTextDataObject(GetRowDragText(row)));
    }
    if (value)
    {
        // A value table takes precedence over the unit, the same choice that DropValue makes for
        // the text it expects.
        const wxString unit = m_document->HasProperty(id, wxS("value_table"))
                                  ? m_document->GetString(id, wxS("value_table"), wxString())
                                  : m_document->GetString(id, wxS("unit"), wxString());
        data.Add(new DataObjectValue(m_document->GetDouble(id, key, std::numeric_limits<double>::quiet_NaN()),
                                     unit));
    }
    RunDragDrop(*this, data, wxDrag_CopyOnly);
    RefreshFrame(frame);
}

// Only the column index and this window's handle travel in the payload; the values are read when
// the copy command runs.
void ParameterGrid::StartColumnDrag(int col)
{
    if (col < 0 || col >= GetNumberCols())
        return;
    DataObjectColumn data(col, GetHandle());
    // Holds the source column while the drag blocks, so that the drop tests can refuse the column
    // itself; -1 stands for no drag.
    m_dragColumn = col;
    // With no rows there are no cells to measure, so the frame stays an empty rectangle.
    const wxRect frame = GetNumberRows() > 0 ? CellsRect(0, col, GetNumberRows() - 1, col) : wxRect();
    DrawFrame(frame);
    RunDragDrop(*this, data, wxDrag_CopyOnly);
    m_dragColumn = -1;
    RefreshFrame(frame);
}

// ---- drops

int ParameterGrid::ColumnAtX(int x) const
{
    // The x coordinate comes relative to the visible window, and XToCol expects it with the scroll
    // offset added. A position beside the columns gives -1.
    int unscrolled = 0;
    CalcUnscrolledPosition(x, 0, &unscrolled, nullptr);
    const int col = XToCol(unscrolled);
    return col >= 0 && size_t(col) < m_columns.size() ? col : -1;
}

wxDragResult ParameterGrid::OnColumnDragOver(int x, wxDragResult) const
{
    // Column indexes have a meaning only within their own grid, so a column from another window is
    // refused.
    const WXWidget source = GetColumnDragSource();
    if (!source || source != GetHandle())
        return wxDragNone;
    const int col = ColumnAtX(x);
    if (col < 0 || col == m_dragColumn || !Catalogue::IsValueKey(m_columns[col].key))
        return wxDragNone;
    return wxDragCopy;
}

// Repeats the target tests of the drag-over and also checks the source index, which comes from the
// payload, before it indexes m_columns.
wxDragResult ParameterGrid::DropColumn(int x, const DataObjectColumn& data)
{
    const int target = ColumnAtX(x);
    const int source = data.GetColumn();
    if (target < 0 || target == m_dragColumn || !Catalogue::IsValueKey(m_columns[target].key) || source < 0 ||
        size_t(source) >= m_columns.size())
        return wxDragNone;
    for (const ColumnDrop& drop : kColumnDrops)
    {
        if (m_columns[source].key != drop.source || m_columns[target].key != drop.target)
            continue;
        // The copy is queued, not called, so it runs after the drop has returned and its error box
        // does not open inside the drag loop.
        wxCommandEvent command(wxEVT_MENU, drop.command);
        command.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(command);
        return wxDragCopy;
    }
    return wxDragNone;
}

// Accepts a cell when the dragged unit equals its unit or its value table.
wxDragResult ParameterGrid::OnValueDragOver(int x, int y, wxDragResult)
{
    int ux = 0, uy = 0;
    CalcUnscrolledPosition(x, y, &ux, &uy);
    const int row = YToRow(uy);
    const int col = XToCol(ux);
    if (!CanTakeValue(row, col))
        return wxDragNone;
    // With the unit not known yet, the cell is accepted for now and DropValue compares the unit
    // from the payload.
    if (!DataObjectValue::IsUnitKnown())
        return wxDragCopy;
    const uint32_t id = m_ids[row];
    const wxString& unit = DataObjectValue::GetDraggedUnit();
    if (unit == m_document->GetString(id, wxS("unit"), wxString()))
        return wxDragCopy;
    if (m_document->HasProperty(id, wxS("value_table")) &&
        unit == m_document->GetString(id, wxS("value_table"), wxString()))
        return wxDragCopy;
    return wxDragNone;
}

wxDragResult ParameterGrid::DropValue(int x, int y, const DataObjectValue& data)
{
    int ux = 0, uy = 0;
    CalcUnscrolledPosition(x, y, &ux, &uy);
    const int row = YToRow(uy);
    const int col = XToCol(ux);
    // A cell that takes no value refuses the drop too, not only the drag-over.
    if (!m_document || !CanTakeValue(row, col))
        return wxDragNone;
    const uint32_t id = m_ids[row];
    // A unit known during the drag was already compared in OnValueDragOver, so only the unknown
    // case is checked here.
    if (!DataObjectValue::IsUnitKnown())
    {
        const wxString expected = m_document->HasProperty(id, wxS("value_table"))
                                      ? m_document->GetString(id, wxS("value_table"), wxString())
                                      : m_document->GetString(id, wxS("unit"), wxString());
        // The payload carries at most 99 code units of the unit.
        if (data.GetUnit() != DropPayload::TruncateUnit(expected))
        {
            ShowErrorMessage(this, m_document->GetErrorText(id, kRefused));
            return wxDragNone;
        }
    }
    // WriteValue still checks the range and the write permission, as a matching unit says nothing
    // about either.
    const wxString error = WriteValue(m_columns[col].key, data.GetValue(), id);
    if (!error.empty())
        ShowErrorMessage(this, error);
    return wxDragCopy;
}
