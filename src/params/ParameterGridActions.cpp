// The parameter grid's sorting by label click, the clipboard copy, the CSV export and the
// context menu with its side-bar commands.
#include "params/ParameterGrid.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/CommandTexts.h"
#include "common.wx/base/formats/CsvFileSequential.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/SaveFileDialog.h"
#include "common.wx/gui/windows/MenuFunctions.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "device/records/NativeID.h"
#include "params/core/ParameterGridTexts.h"
#include "params/core/PropertyValueText.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/weakref.h>

namespace
{
namespace Catalogue = ParameterGridCatalogue;

// OnAddToSideBar compares an id's kind with this before it maps the id for the second value
// column.
constexpr uint32_t kKindParameter = 2;
constexpr uint32_t kKindSecondDataSet = 16;
// Kept in the configuration of the grid's parent window, while the two export keys below are kept
// under the grid itself.
const wxString kSortCriteriaKey = wxS("SortCriteria");
const wxString kExportPathKey = wxS("ExportPath");
const wxString kExportFilterKey = wxS("ExportFilter");

// A copy command of the context menu: its source and target columns.
struct MenuCopy
{
    // Matched against the ids FillContextMenu has offered for the clicked column, and used as the
    // id of the menu item.
    int id;
    GridColumnKind source;
    GridColumnKind target;
    // Puts the copy in the second pass of the menu. Only the one-row copies depend on the clicked
    // row being writable.
    bool allRows;
};

// In menu order: the one-row copies, then the all-rows copies.
const MenuCopy kMenuCopies[] = {
    {ParameterGrid::ID_COPY_VALUE1_TO_VALUE2, GridColumnKind::kValue1, GridColumnKind::kValue2, false},
    {ParameterGrid::ID_COPY_VALUE2_TO_VALUE1, GridColumnKind::kValue2, GridColumnKind::kValue1, false},
    {ParameterGrid::ID_COPY_COMPARE1_TO_VALUE1, GridColumnKind::kCompare1, GridColumnKind::kValue1, false},
    {ParameterGrid::ID_COPY_COMPARE2_TO_VALUE2, GridColumnKind::kCompare2, GridColumnKind::kValue2, false},
    {ParameterGrid::ID_COPY_ALL_VALUE1_TO_VALUE2, GridColumnKind::kValue1, GridColumnKind::kValue2, true},
    {ParameterGrid::ID_COPY_ALL_VALUE2_TO_VALUE1, GridColumnKind::kValue2, GridColumnKind::kValue1, true},
    {ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1, GridColumnKind::kCompare1, GridColumnKind::kValue1, true},
    {ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE2, GridColumnKind::kCompare2, GridColumnKind::kValue2, true},
};
} // namespace

// ---- sorting

bool ParameterGrid::CanSort() const
{
    if (m_mode == ModeMMIAdmin)
        return true;
    // The weak document reference is tested before it is used, so a grid whose document is gone
    // cannot sort in this mode. Level 4 is the lowest that passes.
    return m_mode == ModeParAdmin && m_document && m_document->GetAccessLevel() > 3;
}

// Derives the marked column from mode and criteria, so it has to run again after either changes.
// The mark stays at -1 when sorting is not possible, the criteria is neither 0 nor 1, or the
// column is not displayed.
void ParameterGrid::UpdateSortColumn()
{
    m_sortColumn = -1;
    if (!CanSort())
        return;
    if (m_sortCriteria == 1)
        m_sortColumn = FindColumn(wxS("index"));
    else if (m_sortCriteria == 0)
        m_sortColumn = FindColumn(m_mode == ModeParAdmin ? wxS("drevan_id") : wxS("group"));
}

// The criteria belong to the window that holds the grid, not to the grid's mode.
void ParameterGrid::SaveSortCriteria()
{
    // In a mode that cannot sort nothing is written, so the criteria stored for this window
    // survives.
    if (CanSort() && GetParent())
        WriteWindowConfigInt(GetParent(), kSortCriteriaKey, m_sortCriteria);
}

// Only a sort the document knows: another stored number keeps the mode's own.
void ParameterGrid::LoadSortCriteria()
{
    // CanSort reads mode and document, so both must be set before this call or the stored criteria
    // is ignored.
    if (CanSort() && GetParent())
        ReadWindowConfigInt(GetParent(), kSortCriteriaKey, InverterDocument::kKeyByGroup,
                            InverterDocument::kKeyByIndex, m_sortCriteria);
}

void ParameterGrid::OnLabelLeftClick(wxGridEvent& event)
{
    const int col = event.GetCol();
    if (col < 0 || size_t(col) >= m_columns.size())
    {
        // A click outside the columns, such as on a row label with column -1, is left to wxGrid's
        // own handling.
        event.Skip();
        return;
    }
    // Never selects the column.
    const wxString& key = m_columns[col].key;
    if (Catalogue::IsValueKey(key) || Catalogue::IsCompareKey(key))
    {
        // Value and compare columns use the press to start a drag, so they are tested before
        // sorting and work in modes that cannot sort.
        StartColumnDrag(col);
        return;
    }
    if (!CanSort())
        return;
    // The id column sorts only in parameter administration and the group column only in MMI
    // administration; both mean criteria 0. Other labels leave -1 and the click does nothing.
    int criteria = -1;
    if (key == wxS("index"))
        criteria = 1;
    else if ((m_mode == ModeParAdmin && key == wxS("drevan_id")) ||
             (m_mode == ModeMMIAdmin && key == wxS("group")))
        criteria = 0;
    if (criteria < 0)
        return;
    // The criteria is stored before the mark is derived from it and before the rows are refilled.
    // Passing the current group refills the same rows, and the label window is repainted because
    // the mark may have moved to another column.
    m_sortCriteria = criteria;
    UpdateSortColumn();
    SetGroup(m_group);
    GetGridColLabelWindow()->Refresh();
}

// ---- clipboard

void ParameterGrid::OnKeyDown(wxKeyEvent& event)
{
    // wxWidgets reports the upper-case letter for a key-down, whatever the shift state. The key is
    // consumed even when nothing could be copied; other keys go on to wxGrid.
    if (event.ControlDown() && event.GetKeyCode() == 'C')
    {
        CopyCursorCellToClipboard();
        return;
    }
    event.Skip();
}

bool ParameterGrid::CopyCursorCellToClipboard()
{
    const int row = GetGridCursorRow();
    const int col = GetGridCursorCol();
    // Without a cursor wxGrid reports -1 for row and column, which ends the copy here, before the
    // clipboard is opened.
    if (!IsValidCell(row, col))
        return false;
    const wxString text = GetCellValue(row, col);
    if (!wxTheClipboard->Open())
        return false;
    // The clipboard takes ownership of the data object. The result is kept in a variable so that
    // the clipboard is closed on success and failure alike.
    const bool done = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return done;
}

// ---- export

void ParameterGrid::OnExportCsv(wxCommandEvent&)
{
    // The order of the filters matters: the index chosen in the dialog decides the separator
    // below.
    FileDialogFilter filter;
    filter.AddExcelCsv();
    filter.AddCsv();
    filter.AddText();
    wxString directory;
    ReadWindowConfigString(this, kExportPathKey, directory);
    int filterIndex = 0;
    ReadWindowConfigInt(this, kExportFilterKey, filterIndex);
    // A stored index that no longer fits the filter list falls back to the first entry.
    if (filterIndex < 0 || size_t(filterIndex) >= filter.GetCount())
        filterIndex = 0;
    wxString path;
    {
        // Gone before the box of a failed export, whose loop may delete the grid's window, and with
        // it its children.
        qzx::SaveFileDialog dialog(this, ParameterGridTexts::ExportCsvFile.GetText(), directory, wxString(),
                                   filter.GetWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                                   wxDefaultSize, wxS("filedlg"));
        dialog.SetFilterIndex(filterIndex);
        if (dialog.ShowModal() != wxID_OK)
            return;
        filterIndex = dialog.GetFilterIndex();
        // Directory and filter are remembered only after a confirmed dialog, and before the
        // export, so they are kept even if writing fails.
        WriteWindowConfigString(this, kExportPathKey, dialog.GetDirectory());
        path = dialog.GetPath();
    }
    WriteWindowConfigInt(this, kExportFilterKey, filterIndex);
    // Index 0, the Excel filter, gives tabs; 1 and 2 give commas. The error box comes last because
    // the grid may not outlive it.
    if (!ExportCsv(path, filterIndex == 0 ? wxString(wxS("\t")) : wxString(wxS(","))))
        ShowErrorMessage(this, CatalogueTexts::E1003.Format1(path));
}

bool ParameterGrid::ExportCsv(const wxString& path, const wxString& separator)
{
    qzx::CsvFileSequential file;
    if (!file.Create(path))
        return false;
    file.SetSeparator(separator);
    // Collects the result of every write. The call stands left of the && so that it is still made
    // after an earlier failure.
    bool written = true;
    // The smaller of the two counts keeps the index valid for both the column list and wxGrid,
    // should they differ.
    const int cols = std::min(static_cast<int>(m_columns.size()), GetNumberCols());
    for (int col = 0; col < cols; ++col)
    {
        written = file.WriteField(GetColLabelValue(col)) && written;
        // A column with a unit takes two fields in the file. The rows below use the same test, so
        // header and data stay aligned: five columns, two of them with units, give seven fields in
        // each line.
        if (Catalogue::IsUnitKey(m_columns[col].key))
            written = file.WriteField(ParameterGridTexts::LabelUnit.GetText()) && written;
    }
    written = file.EndLine() && written;
    const int rows = std::min(static_cast<int>(m_ids.size()), GetNumberRows());
    for (int row = 0; row < rows && written; ++row)
    {
        for (int col = 0; col < cols; ++col)
        {
            // Made anew for each cell so that nothing carries over from the previous one. The
            // result of GetCellProperties is not tested: a cell without properties still writes
            // its field and keeps the later ones in place.
            PropertyMap properties;
            GetCellProperties(row, col, properties);
            // The text is asked for without its unit, which follows in a field of its own.
            written = file.WriteField(CellText(col, properties, true)) && written;
            if (Catalogue::IsUnitKey(m_columns[col].key))
                written = file.WriteField(properties.GetAsString(wxS("unit"))) && written;
        }
        written = file.EndLine() && written;
    }
    // Close comes first in the expression so that the file is closed even after a failed write.
    return file.Close() && written;
}

// ---- context menu

bool ParameterGrid::FillContextMenu(int row, int col, wxMenu& menu, wxRect* frame)
{
    if (!m_document || m_mode == ModeMMIAdmin || !IsValidCell(row, col))
        return false;
    const wxString key = m_columns[col].key;
    const int value1 = FindColumn(wxS("value"));
    const int value2 = FindColumn(wxS("value_2"));
    // Decides whether the two value columns offer copies between each other. The second compare
    // column asks HasDataSets alone.
    const bool dataSets = m_mode == ModeParAdmin || m_mode == ModeParValueList || HasDataSets();
    bool side1 = false, side2 = false;
    std::vector<int> offered;
    wxRect rect = CellsRect(row, col, row, col);
    if (key == wxS("drevan_id") || key == wxS("label"))
    {
        // The frame runs from the first column to the label column or the clicked one, whichever
        // is further right. With the label in column 2, a click in column 0 frames columns 0 to 2;
        // without a label column, FindColumn's -1 loses to the clicked column.
        rect = CellsRect(row, 0, row, std::max(FindColumn(wxS("label")), col));
        // The index test comes first, so a value column that is not displayed is never passed on
        // as -1.
        side1 = value1 >= 0 && CanGoToSideBar(row, value1);
        side2 = value2 >= 0 && CanGoToSideBar(row, value2);
    }
    else if (key == wxS("value") || key == wxS("value_2"))
    {
        const bool first = key == wxS("value");
        (first ? side1 : side2) = CanGoToSideBar(row, col);
        if (dataSets)
        {
            // The one-row copy needs a value in the clicked cell. The copy of all rows is offered
            // regardless, since other rows may hold one.
            if (HoldsValue(row, col))
                offered.push_back(first ? ID_COPY_VALUE1_TO_VALUE2 : ID_COPY_VALUE2_TO_VALUE1);
            offered.push_back(first ? ID_COPY_ALL_VALUE1_TO_VALUE2 : ID_COPY_ALL_VALUE2_TO_VALUE1);
        }
    }
    else if (key == wxS("compare_value"))
    {
        if (HoldsValue(row, col))
            offered.push_back(ID_COPY_COMPARE1_TO_VALUE1);
        offered.push_back(ID_COPY_ALL_COMPARE1_TO_VALUE1);
    }
    else if (key == wxS("compare_value_2"))
    {
        if (HasDataSets())
        {
            if (HoldsValue(row, col))
                offered.push_back(ID_COPY_COMPARE2_TO_VALUE2);
            offered.push_back(ID_COPY_ALL_COMPARE2_TO_VALUE2);
        }
    }
    else
        return false;

    const wxString label1 = Catalogue::GetLabel(GridColumnKind::kValue1);
    const wxString label2 = Catalogue::GetLabel(GridColumnKind::kValue2);
    const wxString sideHelp = ParameterGridTexts::AddToSideBarHelp.GetText();
    if (side1)
        menu.Append(ID_ADD_VALUE1_TO_SIDEBAR, ParameterGridTexts::AddToSideBar.Format1(label1), sideHelp);
    if (side2)
        menu.Append(ID_ADD_VALUE2_TO_SIDEBAR, ParameterGridTexts::AddToSideBar2.Format1(label2), sideHelp);
    // Tested for the clicked row only, and it removes only the one-row copies.
    const bool canWrite = m_document->CanWrite(m_ids[row]);
    // Two passes, one-row copies first. Within a pass kMenuCopies sets the order, not the order in
    // which the ids were offered.
    for (bool allRows : {false, true})
    {
        menu.AppendSeparator();
        for (const MenuCopy& copy : kMenuCopies)
        {
            if (copy.allRows != allRows ||
                std::find(offered.begin(), offered.end(), copy.id) == offered.end())
                continue;
            if (!allRows && !canWrite)
                continue;
            const wxString source = Catalogue::GetLabel(copy.source);
            const wxString target = Catalogue::GetLabel(copy.target);
            if (allRows)
                menu.Append(copy.id, CatalogueTexts::MenuParaCopyAllDisplValues1To2.Format2(source, target),
                            CatalogueTexts::HelpParaCopyAllDisplValues1To2.Format2(source, target));
            else
                menu.Append(copy.id, CatalogueTexts::MenuParaCopyValue1To2.Format2(source, target),
                            CatalogueTexts::HelpParaCopyValue1To2.Format2(source, target));
        }
    }
    // Both passes append a separator even when no copy follows, so this must run before the items
    // are counted.
    RemoveRedundantSeparators(&menu);
    if (frame)
        *frame = rect;
    return menu.GetMenuItemCount() > 0;
}

void ParameterGrid::OnCellRightClick(wxGridEvent& event)
{
    if (!m_document || m_mode == ModeMMIAdmin)
        return;
    // Remembered before the menu opens, because the commands chosen from it, such as
    // OnAddToSideBar, take their row from here.
    m_menuRow = event.GetRow();
    m_menuCol = event.GetCol();
    if (m_menuRow == -1 || m_menuCol == -1)
        return;
    qzx::PopupMenu menu(this);
    wxRect frame;
    if (!FillContextMenu(m_menuRow, m_menuCol, menu, &frame))
        return;
    DrawFrame(frame);
    // The menu runs its own event loop, in which the grid may be destroyed. The frame is removed
    // only if the grid still exists.
    const wxWeakRef<ParameterGrid> self(this);
    menu.Popup();
    if (self)
        RefreshFrame(frame);
}

void ParameterGrid::OnCellWindowRightDown(wxMouseEvent& event)
{
    int x = 0, y = 0;
    // The event carries window coordinates, while XToCol and YToRow expect positions in the
    // unscrolled grid.
    CalcUnscrolledPosition(event.GetX(), event.GetY(), &x, &y);
    if (XToCol(x) != wxNOT_FOUND && YToRow(y) != wxNOT_FOUND)
    {
        // Over a cell the event goes on to wxGrid, which turns it into the cell right click
        // handled above.
        event.Skip();
        return;
    }
    if (wxWindow* parent = GetParent())
    {
        // A right click beside the cells becomes a context menu request to the parent.
        // AddPendingEvent queues a copy, so the local event may go out of scope.
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, parent->GetId(), wxDefaultPosition);
        menu.SetEventObject(parent);
        parent->GetEventHandler()->AddPendingEvent(menu);
    }
}

void ParameterGrid::OnAddToSideBar(wxCommandEvent& event)
{
    // Checked again because the rows may have been refilled since the menu row was set.
    if (m_menuRow < 0 || size_t(m_menuRow) >= m_ids.size())
        return;
    uint32_t id = m_ids[m_menuRow];
    if (event.GetId() == ID_ADD_VALUE2_TO_SIDEBAR)
    {
        // Only ids of this kind are mapped for the second value column; for others the command
        // does nothing.
        if (NativeIDKind(id) != kKindParameter)
            return;
        id = MapKindAlias(id, kKindParameter, kKindSecondDataSet);
    }
    // QueueEvent takes ownership of the new event, which is handled only after this handler has
    // returned to the event loop.
    if (wxWindow* top = FindOutermostTopLevel(this))
        top->GetEventHandler()->QueueEvent(
            new qzxCommandEvent(FormatCommandInt(CommandNames::kAddToSideBar, static_cast<int>(id))));
}

// ---- frames

wxRect ParameterGrid::CellsRect(int topRow, int leftCol, int bottomRow, int rightCol) const
{
    // A column that FindColumn did not find arrives as -1 and gives an empty rectangle, which
    // DrawFrame and RefreshFrame ignore.
    if (topRow < 0 || leftCol < 0 || bottomRow < topRow || rightCol < leftCol ||
        bottomRow >= GetNumberRows() || rightCol >= GetNumberCols())
        return wxRect();
    const int left = GetColLeft(leftCol);
    const int top = GetRowTop(topRow);
    int x = 0, y = 0;
    CalcScrolledPosition(left, top, &x, &y);
    // One pixel less than the cells keeps the frame inside their right and bottom grid lines: left
    // 100 and right 180 give a width of 79.
    return wxRect(x, y, std::max(GetColRight(rightCol) - left - 1, 0),
                  std::max(GetRowBottom(bottomRow) - top - 1, 0));
}

void ParameterGrid::DrawFrame(const wxRect& rect)
{
    if (rect.IsEmpty())
        return;
    // Carries out pending repaints first; done later, they would paint over the frame, which is
    // drawn outside the paint handler.
    GetGridWindow()->Update();
    wxClientDC dc(GetGridWindow());
    dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void ParameterGrid::RefreshFrame(const wxRect& rect)
{
    // Works on a copy, as Inflate changes its rectangle, and takes one pixel more on each side so
    // that the whole outline is repainted.
    if (!rect.IsEmpty())
        GetGridWindow()->RefreshRect(wxRect(rect).Inflate(1));
}
