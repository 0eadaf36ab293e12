/*
 * Shows an inverter document's parameters as a wxGrid, with a row for each native id and a column
 * for each property, and follows the document's changes. ApplyMode clears the grid and chooses the
 * columns for the mode and access level; RefillRows turns m_ids into rows, an index from id to row
 * and listener registrations. ComputeRow works out a row's texts and attributes on demand and
 * keeps them until UpdateRow drops them after a notification. Notifications that arrive while a
 * cell editor is open wait until it closes. m_ids, m_rowStates and m_rowById share one row order
 * and must change together.
 */
#include "params/ParameterGrid.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "app/ValueFonts.h"
#include "app/core/DataSetBitmapPaths.h"
#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/controls/GridCellChoicePopupEditor.h"
#include "common.wx/gui/controls/GridCellDoublePopupEditor.h"
#include "common.wx/gui/controls/GridCellLongPopupEditor.h"
#include "common.wx/gui/controls/GridCellStringPopupEditor.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "device/DeviceServices.h"
#include "device/events/ChangeParameterReceiptEvent.h"
#include "device/records/DeviceNumbers.h"
#include "device/records/NativeID.h"
#include "params/GridCellDropTarget.h"
#include "params/GridDropTarget.h"
#include "params/ParameterGridAttrProvider.h"
#include "params/ParameterGridDocumentAccess.h"
#include "params/ParameterGridTable.h"
#include "params/core/PropertyValueText.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
namespace Catalogue = ParameterGridCatalogue;
namespace Access = ParameterGridDocumentAccess;

constexpr uint32_t kKindParameter = 2;
constexpr int kOptionGroupA = 33;
constexpr int kOptionGroupB = 34;
// Measured in the grid's font, this text gives the width of a name column.
const wxString kNameWidthText = wxS("MMMMMMMMMMMMMMMMM");

typedef void (wxEvtHandler::*ReceiptFunction)(ChangeParameterReceiptEvent&);

// An image of the resources folder, loaded on first use when the file is there.
class LabelMark
{
public:
    explicit LabelMark(const wxString& path) : m_path(path) {}
    const wxBitmap& Get()
    {
        // There is one attempt only: a missing or unreadable file leaves the bitmap invalid for
        // good, so users of the mark test IsOk first.
        if (!m_tried)
        {
            m_tried = true;
            if (wxFileName::FileExists(m_path))
            {
                // LoadFile can read a PNG only with its handler registered; wxImage owns the
                // handler once it is added.
                if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                    wxImage::AddHandler(new wxPNGHandler);
                wxImage image;
                if (image.LoadFile(m_path, wxBITMAP_TYPE_PNG))
                    m_bitmap = wxBitmap(image);
            }
        }
        return m_bitmap;
    }

private:
    wxString m_path;
    bool m_tried = false;
    wxBitmap m_bitmap;
};

LabelMark& SortMark()
{
    static LabelMark mark(GetResourceFilePath("sortDown.png"));
    return mark;
}

LabelMark& DataSetMark(int set)
{
    static LabelMark first(GetDataSet1BitmapPath());
    static LabelMark second(GetDataSet2BitmapPath());
    return set == 1 ? first : second;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ParameterGrid, wxGrid);

// clang-format off
wxBEGIN_EVENT_TABLE(ParameterGrid, wxGrid)
    EVT_COMMAND(ParameterGrid::ID_VALUE_NOTIFY, wxEVT_COMMAND_ENTER, ParameterGrid::OnValueNotify)
    EVT_COMMAND(ParameterGrid::ID_REQUEST_ANSWER, wxEVT_COMMAND_ENTER, ParameterGrid::OnRequestAnswer)
    EVT_GRID_EDITOR_SHOWN(ParameterGrid::OnEditorShown)
    EVT_GRID_EDITOR_HIDDEN(ParameterGrid::OnEditorHidden)
    wx__DECLARE_EVT1(drevanEVT_CHANGE_PARAMETER_RECEIPT, wxID_ANY,
                     wxEVENT_HANDLER_CAST(ReceiptFunction, ParameterGrid::OnReceipt))
    EVT_MENU(ParameterGrid::ID_COPY_VALUE1_TO_VALUE2, ParameterGrid::OnCopyRow)
    EVT_MENU(ParameterGrid::ID_COPY_VALUE2_TO_VALUE1, ParameterGrid::OnCopyRow)
    EVT_MENU(ParameterGrid::ID_COPY_COMPARE1_TO_VALUE1, ParameterGrid::OnCopyRow)
    EVT_MENU(ParameterGrid::ID_COPY_COMPARE2_TO_VALUE2, ParameterGrid::OnCopyRow)
    EVT_MENU(ParameterGrid::ID_COPY_ALL_VALUE1_TO_VALUE2, ParameterGrid::OnCopyAll)
    EVT_MENU(ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE2, ParameterGrid::OnCopyAll)
    EVT_MENU(ParameterGrid::ID_COPY_ALL_VALUE2_TO_VALUE1, ParameterGrid::OnCopyAll)
    EVT_MENU(ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1, ParameterGrid::OnCopyAll)
    EVT_MENU(ParameterGrid::ID_ADD_VALUE1_TO_SIDEBAR, ParameterGrid::OnAddToSideBar)
    EVT_MENU(ParameterGrid::ID_ADD_VALUE2_TO_SIDEBAR, ParameterGrid::OnAddToSideBar)
    EVT_KEY_DOWN(ParameterGrid::OnKeyDown)
    EVT_GRID_LABEL_LEFT_CLICK(ParameterGrid::OnLabelLeftClick)
    EVT_GRID_CELL_BEGIN_DRAG(ParameterGrid::OnCellBeginDrag)
    EVT_GRID_CELL_RIGHT_CLICK(ParameterGrid::OnCellRightClick)
wxEND_EVENT_TABLE()
// clang-format on

ParameterGrid::ParameterGrid() {}

ParameterGrid::ParameterGrid(wxWindow* parent, const wxString& name)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxWANTS_CHARS, name)
{
    Init();
}

// The second step after the default constructor: Init may run only once the window exists, as it
// works on the grid's child windows.
bool ParameterGrid::Create(wxWindow* parent, const wxString& name)
{
    if (!wxGrid::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxWANTS_CHARS,
                        name))
        return false;
    Init();
    return true;
}

void ParameterGrid::Init()
{
    m_table = new ParameterGridTable(this);
    m_table->SetAttrProvider(new ParameterGridAttrProvider(this));
    // The argument true makes the grid the owner of the table, just as each window owns the drop
    // target set on it below. The attribute provider is attached before, so that the grid finds it
    // from the first cell on.
    SetTable(m_table, true, wxGridSelectCells);
    DisableDragRowSize();
    GetGridColLabelWindow()->SetDropTarget(new GridDropTarget(this));
    GetGridWindow()->SetDropTarget(new GridCellDropTarget(this));
    GetGridWindow()->Bind(wxEVT_RIGHT_DOWN, &ParameterGrid::OnCellWindowRightDown, this);
    BindTopLevel();
}

ParameterGrid::~ParameterGrid()
{
    // wxGrid's destructor hides an open edit's control and asks the attribute provider, that is this
    // grid, for the cell's editor: the edit ends while the rows and editors it uses still live.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    UnbindTopLevel();
    // The widths are read from the columns, so this must happen before the base class takes them
    // down.
    SaveSettings();
    if (m_document)
        m_document->UnregisterListener(this);
    // Gives back the grid's own reference to each shared editor. Attributes that still hold one
    // keep it alive until they go themselves.
    for (wxGridCellEditor*& editor : m_editors)
        if (editor)
        {
            editor->DecRef();
            editor = nullptr;
        }
}

// Command events travel from child to parent, so a menu command of the frame would not come down
// to the grid by itself; the handlers are bound at the frame instead. The loop relies on
// consecutive ids, and UnbindTopLevel must name the same ids and handlers.
void ParameterGrid::BindTopLevel()
{
    m_topLevel = wxGetTopLevelParent(GetParent());
    if (!m_topLevel)
        return;
    for (int id = ID_COPY_ALL_VALUE1_TO_VALUE2; id <= ID_COPY_ALL_COMPARE2_TO_VALUE1; ++id)
        m_topLevel->Bind(wxEVT_MENU, &ParameterGrid::OnCopyAll, this, id);
    m_topLevel->Bind(wxEVT_MENU, &ParameterGrid::OnExportCsv, this, ID_EXPORT_CSV);
    m_topLevel->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateDataSets, this, ID_DATA_SETS);
    m_topLevel->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCompare, this, ID_COPY_ALL_COMPARE1_TO_VALUE1);
    m_topLevel->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCompareDataSets, this,
                     ID_COPY_ALL_COMPARE2_TO_VALUE2);
}

void ParameterGrid::UnbindTopLevel()
{
    if (!m_topLevel)
        return;
    for (int id = ID_COPY_ALL_VALUE1_TO_VALUE2; id <= ID_COPY_ALL_COMPARE2_TO_VALUE1; ++id)
        m_topLevel->Unbind(wxEVT_MENU, &ParameterGrid::OnCopyAll, this, id);
    m_topLevel->Unbind(wxEVT_MENU, &ParameterGrid::OnExportCsv, this, ID_EXPORT_CSV);
    m_topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateDataSets, this, ID_DATA_SETS);
    m_topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCompare, this,
                       ID_COPY_ALL_COMPARE1_TO_VALUE1);
    m_topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCompareDataSets, this,
                       ID_COPY_ALL_COMPARE2_TO_VALUE2);
    m_topLevel = nullptr;
}

void ParameterGrid::SaveSettings()
{
    // When ApplyMode changes the document, ClearAll has already saved the settings and deleted the
    // columns; the call from SetDocument then ends here and does not save an empty grid.
    if (GetNumberCols() == 0)
        return;
    SaveGridColumnWidths(this);
    SaveSortCriteria();
}

// ---- modes

void ParameterGrid::SetModeParValue(int group, InverterDocument* document)
{
    ApplyMode(ModeParValue, group, document);
}

void ParameterGrid::SetModeParSelect(int group, InverterDocument* document)
{
    ApplyMode(ModeParSelect, group, document);
}

void ParameterGrid::SetModeParAdmin(int group, InverterDocument* document)
{
    ApplyMode(ModeParAdmin, group, document);
}

void ParameterGrid::SetModeMMIAdmin(int group, InverterDocument* document)
{
    ApplyMode(ModeMMIAdmin, group, document);
}

void ParameterGrid::SetModeParValueList(InverterDocument* document, const std::vector<uint32_t>& ids)
{
    // ApplyMode stops before it selects ids in this mode, so the rows come from the given list, in
    // its order. The group -1 names no group.
    ApplyMode(ModeParValueList, -1, document);
    if (!m_document)
        return;
    m_ids = ids;
    RefillRows();
}

void ParameterGrid::ApplyMode(int mode, int group, InverterDocument* document)
{
    // ClearAll comes first, as it saves the settings and ends the registrations while m_document,
    // the mode and the window name are still those of the old content.
    ClearAll();
    SetDocument(document);
    m_group = group;
    m_mode = mode;
    SetRowLabelSize(0);
    SetName(Catalogue::GetWindowName(mode));
    if (mode != ModeMMIAdmin)
        EnableDragCell(true);
    const bool admin = mode == ModeParAdmin || mode == ModeMMIAdmin;
    // The admin modes need a document even for their columns; the other modes show their headings
    // without one, with the flags at their defaults.
    if (admin && !m_document)
        return;
    GridModeFlags flags;
    if (m_document)
    {
        // With access level 4 and a document level of 3, extended and sufficient are set and
        // developer is not.
        const int level = m_document->GetAccessLevel();
        flags.developer = level == 5;
        flags.extended = level >= 4;
        flags.sufficient = level >= m_document->GetDocumentAccessLevel();
        flags.dataSets = Access::HasDataSets(*m_document);
        flags.compareValues = Access::HasCompareValues(*m_document);
    }
    BeginBatch();
    for (const GridColumnChoice& choice : Catalogue::SelectColumns(mode, flags))
    {
        AppendColumn(choice.kind, choice.editable);
        // An index column presets the sort criterion, before LoadSortCriteria runs.
        if (choice.kind == GridColumnKind::kIndex)
            m_sortCriteria = 1;
    }
    EndBatch();
    LoadGridColumnWidths(this);
    LoadSortCriteria();
    UpdateSortColumn();
    if (!m_document || mode == ModeParValueList)
        return;
    m_ids = SelectIds(mode == ModeParSelect ? 0 : m_sortCriteria);
    RefillRows();
}

void ParameterGrid::ClearAll()
{
    // An open edit ends first, because the cell it belongs to is about to be deleted.
    if (IsCellEditControlShown())
        DisableCellEditControl();
    // Saved while the columns that the settings describe still exist.
    if (GetNumberCols() > 0)
        SaveSettings();
    ClearGrid();
    RemoveAllRows();
    if (GetNumberCols() > 0)
        DeleteCols(0, GetNumberCols());
    m_columns.clear();
    m_columnAttrs.clear();
    // The value -1 stands for no sorted column and no highlighted cell, as 0 is a valid index.
    m_sortColumn = -1;
    m_highlightRow = m_highlightCol = -1;
}

void ParameterGrid::AppendColumn(GridColumnKind kind, bool editable)
{
    const GridColumnInfo& info = Catalogue::GetInfo(kind);
    // The count before appending is the index of the new column. Its entry in m_columns and its
    // attribute in m_columnAttrs get the same position, on which the cell lookups rely.
    const int col = GetNumberCols();
    AppendCols(1);
    SetColLabelValue(col, Catalogue::GetLabel(kind));
    ParameterGridColumn column;
    column.column = col;
    column.key = info.key;
    column.editable = editable;
    column.properties = Catalogue::BuildProperties(kind, m_mode, DeviceServices::Get().GetAccessLevel());
    m_columns.push_back(column);

    auto* attr = new wxGridCellAttr;
    attr->SetOverflow(false);
    if (info.editor != GridEditorKind::kNone)
        attr->SetEditor(SharedEditor(info.editor));
    attr->SetReadOnly(!editable);
    if (!editable)
        attr->SetBackgroundColour(GetReadOnlyColour());
    attr->SetAlignment(info.rightAligned ? wxALIGN_RIGHT : wxALIGN_LEFT, wxALIGN_CENTRE);
    // The attribute gets two owners: m_columnAttrs takes over one reference and SetColAttr the
    // other. Without the second reference, deleting the column would leave m_columnAttrs with a
    // dead attribute.
    attr->IncRef();
    m_columnAttrs.emplace_back(attr);
    SetColAttr(col, attr);
    if (info.nameWidth)
        SetColSize(col, NameColumnWidth());
    else
    {
        // A column is only ever widened here, so a short label keeps the default width. Value and
        // compare columns ask for the room of a data-set mark as well.
        const int needed =
            LabelColumnWidth(GetColLabelValue(col), ParameterGridCatalogue::IsValueKey(column.key) ||
                                                        ParameterGridCatalogue::IsCompareKey(column.key));
        if (needed > GetColSize(col))
            SetColSize(col, needed);
    }
}

int ParameterGrid::NameColumnWidth()
{
    const wxFont font = GetFont();
    // The width is measured anew only when the font differs from the one it was measured with.
    if (!m_nameWidthFont.IsOk() || !m_nameWidthFont.IsSameAs(font))
    {
        m_nameWidth = GetTextExtent(kNameWidthText).x;
        m_nameWidthFont = font;
    }
    return m_nameWidth;
}

int ParameterGrid::LabelColumnWidth(const wxString& label, bool marked)
{
    const wxFont font = GetLabelFont();
    // All kept widths belong to one label font, so another font empties the map.
    if (!m_labelWidthFont.IsOk() || !m_labelWidthFont.IsSameAs(font))
    {
        m_labelWidths.clear();
        m_labelWidthFont = font;
    }
    // The mark is told apart by a character no label holds.
    const wxString key = marked ? label + wxS('\n') : label;
    const auto known = m_labelWidths.find(key);
    if (known != m_labelWidths.end())
        return known->second;
    // Wide enough for the label and its data-set mark.
    wxClientDC dc(this);
    dc.SetFont(font);
    // A label 60 wide needs 68. With a mark 12 wide and a blank of 4 it needs 60 + 8 + 12 + 6 =
    // 86; without a loaded mark image no room is added for it.
    int needed = dc.GetTextExtent(label).x + 8;
    if (marked)
        if (const wxBitmap& mark = DataSetMark(1).Get(); mark.IsOk())
            needed += mark.GetWidth() + dc.GetTextExtent(" ").x * 3 / 2;
    m_labelWidths.emplace(key, needed);
    return needed;
}

wxGridCellEditor* ParameterGrid::SharedEditor(GridEditorKind kind)
{
    // One editor of each kind serves the whole grid and is made on first use. The reference from
    // its creation stays in m_editors until the destructor; each call adds one for the caller,
    // usually passed on to an attribute. For kNone the slot stays empty and null is returned.
    wxGridCellEditor*& editor = m_editors[static_cast<int>(kind)];
    if (!editor)
    {
        switch (kind)
        {
        case GridEditorKind::kText:
            editor = new qzx::GridCellStringPopupEditor(&Gateway());
            break;
        case GridEditorKind::kLong:
            editor = new qzx::GridCellLongPopupEditor(&Gateway());
            break;
        case GridEditorKind::kDouble:
            editor = new qzx::GridCellDoublePopupEditor(&Gateway());
            break;
        case GridEditorKind::kChoice:
            editor = new qzx::GridCellChoicePopupEditor(&Gateway());
            break;
        case GridEditorKind::kNone:
            return nullptr;
        }
    }
    editor->IncRef();
    return editor;
}

// ---- rows

std::vector<uint32_t> ParameterGrid::SelectIds(int keyMode) const
{
    // Needs a document, which ApplyMode and SetGroup test before they call.
    switch (m_mode)
    {
    case ModeParAdmin:
        return Access::CollectGroupParameterIds(*m_document, m_group, true, keyMode);
    case ModeMMIAdmin:
        return Access::CollectMMIIds(*m_document, m_group, keyMode);
    default:
        return Access::CollectGroupParameterIds(*m_document, m_group, false, keyMode);
    }
}

void ParameterGrid::SetGroup(int group)
{
    m_group = group;
    if (!m_document)
        return;
    // The group and the ids are renewed even while the grid has no columns; only the rows are left
    // out then.
    m_ids = SelectIds(m_sortCriteria);
    if (GetNumberCols() == 0)
        return;
    // This also ends the listener registrations of the old group's rows, before RefillRows
    // registers the new ones.
    RemoveAllRows();
    RefillRows();
}

void ParameterGrid::RemoveAllRows()
{
    if (m_document)
        m_document->UnregisterListener(this);
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    m_rowStates.clear();
    m_rowById.clear();
}

const wxString& ParameterGrid::GetGroupTable(int controller) const
{
    // Both controllers' tables are built together and kept until a refill or a change of the group
    // definitions clears the flag. Entry i of controller c names group i + 32 x c, so entry 5 of
    // controller 1 is group 37. The index must be 0 or 1.
    if (!m_groupTablesValid)
    {
        for (int c = 0; c < 2; ++c)
        {
            ValueTable table;
            for (int i = 0; i < 32; ++i)
                table.SetText(i, Access::GetGroupName(*m_document, i + 32 * c));
            m_groupTables[c] = table.ToString();
        }
        m_groupTablesValid = true;
    }
    return m_groupTables[controller];
}

void ParameterGrid::RebuildRowIndex()
{
    m_rowById.clear();
    m_rowById.reserve(m_ids.size());
    for (size_t row = 0; row < m_ids.size(); ++row)
        m_rowById.emplace(m_ids[row], static_cast<int>(row));
}

void ParameterGrid::RefillRows()
{
    if (!m_document)
        return;
    // Pending repaints are done now, since the batch below holds back the grid's painting until it
    // ends.
    Update();
    wxBusyCursor busy;
    m_groupTablesValid = false;
    BeginBatch();
    // Ids without an object go before anything is numbered, as the row is the position in m_ids:
    // of 10, 20 and 30 with no object for 20, id 30 gets row 1.
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                               [this](uint32_t id) { return !m_document->HasObject(id); }),
                m_ids.end());
    RebuildRowIndex();
    // Cleared before it is resized, because resize alone would keep the computed texts of the
    // former rows. The states must be there before AppendRows, after which the grid may ask for
    // cells.
    m_rowStates.clear();
    m_rowStates.resize(m_ids.size());
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    if (!m_ids.empty())
        AppendRows(static_cast<int>(m_ids.size()));
    m_document->RegisterListener(this, ID_VALUE_NOTIFY, m_ids);
    EndBatch();
    // These two ids are registered apart from the rows, as OnValueNotify may answer them with a
    // new selection of ids or with fresh group tables even when no row shows them.
    m_document->RegisterListener(this, ID_VALUE_NOTIFY, kOptionUnitSwitchId);
    m_document->RegisterListener(this, ID_VALUE_NOTIFY, kGroupDefinitionsId);
}

void ParameterGrid::AddParameter(uint32_t nativeId)
{
    if (!m_document || !m_document->HasObject(nativeId))
        return;
    // The id, its index and an empty state are in place before AppendRows, so that the new row can
    // be computed as soon as the grid asks for it. The states of the other rows are kept.
    m_ids.push_back(nativeId);
    m_rowById.emplace(nativeId, static_cast<int>(m_ids.size() - 1));
    m_rowStates.resize(m_ids.size());
    AppendRows(1);
    const int row = static_cast<int>(m_ids.size()) - 1;
    UpdateRow(nativeId);
    GetGridWindow()->Refresh();
    Refresh();
    MakeCellVisible(row, 0);
    m_document->RegisterListener(this, ID_VALUE_NOTIFY, nativeId);
}

void ParameterGrid::SetDocument(InverterDocument* document)
{
    // A cell's editor comes from the document: without it the cell has its column's, which never
    // made the open edit's control.
    if (m_document != document && IsCellEditControlEnabled())
        DisableCellEditControl();
    if (m_document && m_document != document)
    {
        // Whether the sort is kept depends on the document's access level: saved while it is known,
        // as a closing frame lets go of the document before its grid goes.
        SaveSettings();
        // Done before the pointer changes, as the old document can no longer be reached through it
        // afterwards.
        m_document->UnregisterListener(this);
    }
    m_document = document;
}

void ParameterGrid::UpdateRow(uint32_t nativeId)
{
    const int row = FindRow(nativeId);
    if (row < 0 || !m_document || !m_document->HasObject(nativeId))
        return;
    // The row is only marked here; ComputeRow builds it again when the grid next asks for one of
    // its cells.
    if (size_t(row) < m_rowStates.size())
        m_rowStates[row].valid = false;
    // wxGrid remembers the attribute it fetched last, which could otherwise outlive the state just
    // dropped.
    ClearAttrCache();
    if (GetNumberCols() == 0 || row >= GetNumberRows())
        return;
    // The row's strip of the cell window; asking the cells for their spans would compute them.
    int x = 0, y = 0;
    CalcScrolledPosition(0, GetRowTop(row), &x, &y);
    GetGridWindow()->RefreshRect(wxRect(0, y, GetGridWindow()->GetClientSize().x, GetRowHeight(row)));
}

// ---- cells

bool ParameterGrid::IsValidCell(int row, int col) const
{
    // The smaller count limits both directions, as the grid and the lists differ for a moment
    // while rows or columns change. With 4 ids and 3 grid rows during AddParameter, row 3 is not
    // valid yet.
    return row >= 0 && row < std::min(static_cast<int>(m_ids.size()), GetNumberRows()) && col >= 0 &&
           col < std::min(static_cast<int>(m_columns.size()), GetNumberCols());
}

int ParameterGrid::FindColumn(const wxString& key) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].key == key)
            return static_cast<int>(i);
    return -1;
}

int ParameterGrid::FindRow(uint32_t nativeId) const
{
    const auto found = m_rowById.find(nativeId);
    return found == m_rowById.end() ? -1 : found->second;
}

bool ParameterGrid::HasDataSets() const
{
    return m_document && Access::HasDataSets(*m_document);
}

// Gathers what the text and the attribute of a cell are made from. The shown property is filed
// under "value" whatever the column's key, so that second-set and compare columns are treated like
// the first value. A result of false may leave the column's own properties in the map.
bool ParameterGrid::GetCellProperties(int row, int col, PropertyMap& properties) const
{
    if (!m_document || !IsValidCell(row, col))
        return false;
    const uint32_t id = m_ids[row];
    if (!m_document->HasObject(id))
        return false;
    const ParameterGridColumn& column = m_columns[col];
    properties.SetPropertiesFrom(column.properties, SetMode::AssignOrAdd);
    const wxString& key = column.key;
    // A parameter without data sets has no second value, so its cell in those columns gets none
    // from the document.
    if (Catalogue::IsSecondSetKey(key) && m_document->GetBool(id, wxS("no_data_set"), false))
        return false;
    m_document->CopyPropertyAs(id, key, wxS("value"), properties);
    if (Catalogue::IsUnitKey(key))
    {
        m_document->CopyPropertyTo(id, wxS("unit"), properties);
        m_document->CopyPropertyTo(id, wxS("prec"), properties);
        properties.SetDouble(wxS("epsilon_rel"), 1.1920928955078125e-07);
        properties.SetDouble(wxS("epsilon_abs"), 1.1754943508222875e-38);
        if (Catalogue::IsValueKey(key))
        {
            m_document->CopyPropertyTo(id, wxS("limit_hi"), properties);
            m_document->CopyPropertyTo(id, wxS("limit_lo"), properties);
            m_document->CopyPropertyTo(id, wxS("helptext"), properties);
        }
        if (Catalogue::IsValueKey(key) || Catalogue::IsCompareKey(key))
            m_document->CopyPropertyTo(id, wxS("value_table"), properties);
        const wxString unit = properties.GetAsString(wxS("unit"));
        // Here "int" is a marker for whole numbers and not a unit to keep: it is removed, and the
        // value becomes a long.
        if (unit == wxS("int"))
        {
            properties.Remove(wxS("unit"));
            properties.ConvertTo(wxS("value"), wxS("long"));
        }
        else if (unit == wxS("ipv4") && properties.Has(wxS("value")))
        {
            // The address is held as a number and must be read before the loop removes it. The
            // limits go too, as numeric bounds mean nothing for the text that takes its place.
            const double address = properties.GetAsDouble(wxS("value"), 0.0);
            for (const wxChar* name : {wxS("unit"), wxS("value"), wxS("limit_hi"), wxS("limit_lo")})
                properties.Remove(name);
            properties.SetString(wxS("value"), FormatIPv4(address));
        }
        // Tested after the conversion above, so that an address turned into text is marked as
        // well; ComputeCellAttr then gives the cell the text editor.
        if (properties.IsType(wxS("value"), wxS("string")))
            properties.SetBool(wxS("is_string_editor"), true);
        return true;
    }
    if (key == wxS("group") && NativeIDKind(id) == kKindParameter)
    {
        // A parameter without "ucsel" gives -1 and gets no table, as GetGroupTable holds just
        // those of controllers 0 and 1.
        const int32_t controller = m_document->GetLong(id, wxS("ucsel"), -1);
        if (controller == 0 || controller == 1)
            properties.SetString(wxS("value_table"), GetGroupTable(controller));
    }
    return true;
}

// Computes all cells of the row on the first request and sets valid last, so that a text and an
// attribute of the same cell share one collection of properties. The row must be within
// m_rowStates, and the reference lasts only until that vector is resized.
ParameterGrid::RowState& ParameterGrid::ComputeRow(int row)
{
    RowState& state = m_rowStates[row];
    if (state.valid)
        return state;
    const size_t count = m_columns.size();
    state.texts.assign(count, wxString());
    state.attrs.assign(count, wxGridCellAttrPtr());
    for (size_t col = 0; col < count; ++col)
    {
        PropertyMap properties;
        const bool ok = GetCellProperties(row, static_cast<int>(col), properties);
        state.texts[col] = CellText(static_cast<int>(col), properties, false);
        // The pointer takes over the reference that the new attribute is returned with.
        state.attrs[col] = wxGridCellAttrPtr(ComputeCellAttr(row, static_cast<int>(col), properties, ok));
    }
    state.valid = true;
    return state;
}

wxString ParameterGrid::CellText(int col, const PropertyMap& properties, bool withoutUnit) const
{
    // Access levels have a format of their own, on which withoutUnit has no effect.
    if (Catalogue::IsAccessLevelKey(m_columns[col].key))
        return Catalogue::FormatAccessLevel(properties);
    return FormatPropertyValue(properties, withoutUnit);
}

wxString ParameterGrid::GetCellText(int row, int col)
{
    if (!m_document || !IsValidCell(row, col) || size_t(row) >= m_rowStates.size())
        return wxString();
    return ComputeRow(row).texts[col];
}

wxGridCellAttr* ParameterGrid::GetComputedCellAttr(int row, int col)
{
    if (!m_document || !IsValidCell(row, col) || size_t(row) >= m_rowStates.size())
        return nullptr;
    wxGridCellAttr* attr = ComputeRow(row).attrs[col].get();
    // The caller receives a reference of its own to release, while the row state keeps the cached
    // one.
    if (attr)
        attr->IncRef();
    return attr;
}

wxGridCellAttr* ParameterGrid::ComputeCellAttr(int row, int col, const PropertyMap& properties,
                                               bool propertiesOk)
{
    const ParameterGridColumn& column = m_columns[col];
    const wxGridCellAttr* columnAttr = m_columnAttrs[col].get();
    const uint32_t id = m_ids[row];
    auto* attr = new wxGridCellAttr;
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    // This call changes only an alignment that was set on the column, so the defaults above stand
    // otherwise.
    columnAttr->GetNonDefaultAlignment(&horizontal, &vertical);
    attr->SetAlignment(horizontal, vertical);
    attr->SetOverflow(false);
    // The column's setting can only be narrowed below: a missing second set or a refused CanWrite
    // makes the cell read-only, but nothing makes a cell of a read-only column editable.
    bool readOnly = !column.editable;
    GridEditorKind editor = GridEditorKind::kNone;
    bool ownEditor = false;
    if (Catalogue::IsSecondSetKey(column.key) && m_document->GetBool(id, wxS("no_data_set"), false))
        readOnly = true;
    else if (Catalogue::IsValueKey(column.key))
    {
        if (!m_document->CanWrite(id))
            readOnly = true;
        if (m_document->HasProperty(id, wxS("value_table")))
        {
            editor = GridEditorKind::kChoice;
            ownEditor = true;
        }
    }
    // Comes after the value table, so a string value gets the text editor even where a table had
    // chosen the choice editor.
    if (propertiesOk && properties.GetBool(wxS("is_string_editor")))
    {
        editor = GridEditorKind::kText;
        ownEditor = true;
    }
    // SetEditor takes over a reference, which both SharedEditor and the column's GetEditor add for
    // their caller.
    if (ownEditor)
        attr->SetEditor(SharedEditor(editor));
    else if (columnAttr->HasEditor())
        attr->SetEditor(columnAttr->GetEditor(this, row, col));
    attr->SetReadOnly(readOnly);
    FormatCell(row, col, readOnly, *attr);
    // Must follow FormatCell, which sets a background for every cell and would paint over the
    // highlight.
    if (row == m_highlightRow && col == m_highlightCol)
        attr->SetBackgroundColour(GetEditHighlightColour());
    return attr;
}

void ParameterGrid::FormatCell(int row, int col, bool readOnly, wxGridCellAttr& attr) const
{
    const uint32_t id = m_ids[row];
    const wxString& key = m_columns[col].key;
    wxFont font = GetNormalFont();
    wxColour text = GetTextColour();
    // The background starts with this choice and later matches replace it. In a value column an
    // invalid value wins over a difference between the data sets; in a compare column the first
    // match of missing, invalid and different counts.
    wxColour background = readOnly ? GetReadOnlyColour() : GetEditableColour();
    if (m_document->GetParameters().IsPropertyModified(static_cast<int32_t>(id), key))
    {
        const bool online = m_document->IsOnline();
        font = online ? GetModifiedOnlineFont() : GetModifiedOfflineFont();
        text = online ? GetModifiedOnlineColour() : GetModifiedOfflineColour();
    }
    const bool noDataSet = m_document->GetBool(id, wxS("no_data_set"), false);
    if (Catalogue::IsValueKey(key))
    {
        const bool first = key == wxS("value");
        // With 5 in "value" and 7 in "value_2", each of the two cells gets the difference colour
        // of its own set, provided it is editable. Read-only cells keep their grey or other
        // read-only colour unless the value is invalid.
        if (!readOnly && HasDataSets() && !noDataSet &&
            !Access::ArePropertiesEqual(*m_document, id, wxS("value"), wxS("value_2")))
            background = first ? GetDataSet1DiffColour() : GetDataSet2DiffColour();
        if (DeviceServices::Get().GetAccessLevel() >= 3 && m_mode != ModeMMIAdmin && (first || !noDataSet) &&
            m_document->IsPropertyType(id, key, wxS("double")) &&
            !IsValueValid(m_document->GetVariant(id, key, wxVariant()), id))
            background = GetInvalidValueColour();
    }
    else if (Catalogue::IsCompareKey(key) && (key == wxS("compare_value") || !noDataSet))
    {
        // Each compare column is held against the value of the same data set, so "compare_value_2"
        // goes with "value_2". Whether the property exists is asked first, since the other two
        // tests read it.
        const wxString valueKey =
            key == wxS("compare_value") ? wxString(wxS("value")) : wxString(wxS("value_2"));
        if (!m_document->HasProperty(id, key))
            background = GetCompareMissingColour();
        else if (!IsValueValid(m_document->GetVariant(id, key, wxVariant()), id))
            background = GetInvalidValueColour();
        else if (!Access::ArePropertiesEqual(*m_document, id, valueKey, key))
            background = GetCompareDiffColour();
    }
    attr.SetFont(font);
    attr.SetTextColour(text);
    attr.SetBackgroundColour(background);
}

// ---- labels

void ParameterGrid::DrawColLabel(wxDC& dc, int col)
{
    const int width = GetColWidth(col);
    const int height = GetColLabelSize();
    // A hidden column has the width 0 and gets no label.
    if (width <= 0 || height <= 0)
        return;
    const int left = GetColLeft(col);
    const int right = left + width - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(right, 0, right, height);
    dc.DrawLine(left, 0, right + 1, 0);
    dc.DrawLine(left, height - 1, right + 1, height - 1);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(left, 1, left, height - 1);
    dc.DrawLine(left + 1, 1, right, 1);

    // A label shows one icon at most: where a column is sorted and also has a data-set mark, the
    // mark replaces the sort arrow.
    const wxBitmap* icon = nullptr;
    if (col == m_sortColumn && SortMark().Get().IsOk())
        icon = &SortMark().Get();
    if (col >= 0 && size_t(col) < m_columns.size())
    {
        const wxString& key = m_columns[col].key;
        // The first set's mark depends on the document or the mode, whereas second-set columns
        // carry theirs whenever they are shown.
        const bool firstSetMarked = HasDataSets() || m_mode == ModeParAdmin || m_mode == ModeParValueList;
        LabelMark* mark = nullptr;
        if ((key == wxS("value") || key == wxS("compare_value")) && firstSetMarked)
            mark = &DataSetMark(1);
        else if (key == wxS("value_2") || key == wxS("compare_value_2"))
            mark = &DataSetMark(2);
        if (mark && mark->Get().IsOk())
            icon = &mark->Get();
    }

    dc.SetFont(GetLabelFont());
    dc.SetTextForeground(GetLabelTextColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int blank = dc.GetTextExtent(wxS(" ")).x;
    // The text gives up the icon's width and one and a half blanks. A column 100 wide, with an
    // icon of 12 and a blank of 4, leaves 100 - 5 - 12 - 6 = 77; a very narrow column would go
    // below zero, so the rectangle stops at 0.
    int textWidth = width - 5;
    if (icon)
        textWidth -= icon->GetWidth() + blank * 3 / 2;
    const wxRect rect(left + 2, 2, std::max(textWidth, 0), height - 4);
    int horizontal = wxALIGN_CENTRE, vertical = wxALIGN_CENTRE;
    GetColLabelAlignment(&horizontal, &vertical);
    const wxString label = GetColLabelValue(col);
    DrawTextRectangle(dc, label, rect, horizontal, vertical);
    if (!icon)
        return;
    const int labelWidth = dc.GetTextExtent(label).x;
    // The icon follows a centred label but stays inside the column. With the numbers above and
    // left at 0, a label of 40 puts it at 2 + 38 + 20 + 6 = 66; a label of 90 would give 91 and is
    // held at 100 - 12 = 88.
    const int x =
        std::min(rect.x + rect.width / 2 + labelWidth / 2 + blank * 3 / 2, left + width - icon->GetWidth());
    const int y = (height - icon->GetHeight()) / 2;
    dc.DrawBitmap(*icon, x, y, true);
}

// ---- notifications

void ParameterGrid::OnValueNotify(wxCommandEvent& event)
{
    const int id = event.GetInt();
    // A refresh now could replace the rows or the attributes under the open editor. The ids wait
    // instead, each noted once, until OnEditorHidden sends them again.
    if (m_editing)
    {
        if (std::find(m_pendingIds.begin(), m_pendingIds.end(), id) == m_pendingIds.end())
            m_pendingIds.push_back(id);
        return;
    }
    const auto nativeId = static_cast<uint32_t>(id);
    // Calling SetGroup with the unchanged group repeats the selection of ids, not just the
    // painting. In other modes and groups the switch is treated like any other id and updates its
    // row, if it has one.
    if ((m_mode == ModeParValue || m_mode == ModeParSelect) && nativeId == kOptionUnitSwitchId &&
        (m_group == -1 || m_group == kOptionGroupA || m_group == kOptionGroupB))
    {
        SetGroup(m_group);
        return;
    }
    if (nativeId == kGroupDefinitionsId)
    {
        m_groupTablesValid = false;
        return;
    }
    UpdateRow(nativeId);
    if (!m_ids.empty() && m_ids.back() == nativeId)
        GetGridWindow()->Refresh();
}

void ParameterGrid::OnRequestAnswer(wxCommandEvent& event)
{
    // The code 0 carries no error, so such an answer ends silently.
    const long code = event.GetExtraLong();
    if (!m_document || code == 0)
        return;
    ShowErrorMessage(this,
                     m_document->GetErrorText(static_cast<uint32_t>(event.GetInt()), static_cast<int>(code)));
}

void ParameterGrid::OnEditorShown(wxGridEvent& event)
{
    m_editing = true;
    event.Skip();
}

void ParameterGrid::OnEditorHidden(wxGridEvent& event)
{
    m_editing = false;
    for (int id : m_pendingIds)
    {
        // Sent through the event queue and not handled at once, because the grid is still closing
        // the editor and SetGroup could delete its row. If another edit opens before they arrive,
        // OnValueNotify holds them back again.
        wxCommandEvent notification(wxEVT_COMMAND_ENTER, ID_VALUE_NOTIFY);
        notification.SetInt(id);
        AddPendingEvent(notification);
    }
    m_pendingIds.clear();
    // An edit ended by the grid's destruction concerns no window around it, which may be going too.
    if (!IsBeingDeleted())
        event.Skip();
}
