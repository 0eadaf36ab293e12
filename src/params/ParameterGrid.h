#pragma once
// The table of a document's parameters or MMI data: one row per native id, the columns of one of
// five modes. Cells are computed from the document when drawn; edits go through the popup
// editors and the grid gateway to the document; the grid keeps itself current through the
// document's value notifications.
#include "common.wx/base/values/PropertyMap.h"
#include "params/core/ParameterGridCatalogue.h"
#include "params/core/ParameterGridColumn.h"

#include <wx/dnd.h>
#include <wx/grid.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

class ChangeParameterReceiptEvent;
class DataObjectColumn;
class DataObjectValue;
class InverterDocument;
class ParameterGridTable;
class wxMenu;
class wxUpdateUIEvent;
namespace qzx
{
class GridGateway;
}

class ParameterGrid : public wxGrid
{
public:
    // Listener event ids: value notifications and one-shot request answers.
    static constexpr int ID_VALUE_NOTIFY = 6001;
    static constexpr int ID_REQUEST_ANSWER = 6002;
    // Pseudo ids the grid listens to besides its rows.
    static constexpr uint32_t kOptionUnitSwitchId = 0x20170;
    static constexpr uint32_t kGroupDefinitionsId = 0x1000A;
    // Copy commands: one row (context-menu row) and all displayed rows.
    static constexpr int ID_DATA_SETS = 6021;
    static constexpr int ID_COPY_VALUE1_TO_VALUE2 = 6022;
    static constexpr int ID_COPY_VALUE2_TO_VALUE1 = 6023;
    static constexpr int ID_COPY_ALL_VALUE1_TO_VALUE2 = 6024;
    static constexpr int ID_COPY_ALL_COMPARE1_TO_VALUE2 = 6025;
    static constexpr int ID_COPY_ALL_COMPARE2_TO_VALUE2 = 6026;
    static constexpr int ID_COPY_ALL_VALUE2_TO_VALUE1 = 6027;
    static constexpr int ID_COPY_ALL_COMPARE1_TO_VALUE1 = 6028;
    static constexpr int ID_COPY_ALL_COMPARE2_TO_VALUE1 = 6029;
    static constexpr int ID_COPY_COMPARE1_TO_VALUE1 = 6030;
    static constexpr int ID_COPY_COMPARE2_TO_VALUE2 = 6031;
    // Side bar and export.
    static constexpr int ID_ADD_VALUE1_TO_SIDEBAR = 6003;
    static constexpr int ID_ADD_VALUE2_TO_SIDEBAR = 6004;
    static constexpr int ID_EXPORT_CSV = 6010;

    // Runs a drag loop; replaceable because the platform's loop is modal.
    using DragDropHook = std::function<wxDragResult(ParameterGrid& grid, wxDataObject& data, int flags)>;

    // The default constructor is the first step of a creation by class name; Create is the second.
    ParameterGrid();
    ParameterGrid(wxWindow* parent, const wxString& name);
    ~ParameterGrid() override;
    bool Create(wxWindow* parent, const wxString& name);

    // The modes: each rebuilds columns and rows.
    void SetModeParValue(int group, InverterDocument* document);
    void SetModeParSelect(int group, InverterDocument* document);
    void SetModeParValueList(InverterDocument* document, const std::vector<uint32_t>& ids);
    void SetModeParAdmin(int group, InverterDocument* document);
    void SetModeMMIAdmin(int group, InverterDocument* document);
    // Selects and refills the rows of the group in the current mode.
    void SetGroup(int group);
    void AddParameter(uint32_t nativeId);
    // Rows are not rebuilt.
    void SetDocument(InverterDocument* document);

    bool IsValidCell(int row, int col) const;
    // First column showing the key, first row showing the id; -1 when none.
    int FindColumn(const wxString& key) const;
    int FindRow(uint32_t nativeId) const;
    // The cell's property map for the text and the editors; false for an invalid cell, a missing
    // object or a second data set the parameter lacks.
    bool GetCellProperties(int row, int col, PropertyMap& properties) const;
    // The cell's text as drawn.
    wxString GetCellText(int row, int col);
    // The cell's attribute as drawn (a new reference); null for an invalid cell.
    wxGridCellAttr* GetComputedCellAttr(int row, int col);
    // Drops the row's computed cells and repaints it.
    void UpdateRow(uint32_t nativeId);

    // Editing: the value of a confirmed edit; false for an invalid cell or without document.
    bool ApplyCellValue(int row, int col, const wxVariant& value);
    bool IsValueValid(const wxVariant& value, uint32_t nativeId) const;

    // Copies; the error text, empty on success.
    wxString CopyValue(int row, const wxString& sourceKey, const wxString& targetKey);
    wxString WriteValue(const wxString& targetKey, double value, uint32_t nativeId);
    void CopyAllDisplayed(const wxString& sourceKey, const wxString& targetKey);

    const std::vector<uint32_t>& GetIds() const { return m_ids; }
    const std::vector<ParameterGridColumn>& GetColumns() const { return m_columns; }
    InverterDocument* GetDocument() const { return m_document; }
    int GetMode() const { return m_mode; }
    int GetGroup() const { return m_group; }
    int GetSortCriteria() const { return m_sortCriteria; }
    bool IsEditing() const { return m_editing; }
    void SetMenuCell(int row, int col)
    {
        m_menuRow = row;
        m_menuCol = col;
    }

    // Sorting, clipboard, export, drag and drop and the context menu.
    // Sorting is possible in MMI administration, and in parameter administration above level 3.
    bool CanSort() const;
    int GetSortColumn() const { return m_sortColumn; }
    // The cell tests of the context menu and the drags.
    bool CanGoToSideBar(int row, int col);
    bool HoldsValue(int row, int col);
    bool CanTakeValue(int row, int col) const;
    // Writes the grid as CSV; false when the file could not be written (the previous one stays).
    bool ExportCsv(const wxString& path, const wxString& separator);
    // Fills the menu of a right click on the cell; false when the cell has no menu.
    bool FillContextMenu(int row, int col, wxMenu& menu, wxRect* frame = nullptr);
    // The row's text of a cell drag: "number name = value1 | value2 ( Compare = ... ) \n".
    wxString GetRowDragText(int row);
    // The drop targets' decisions; x and y in the client coordinates of their windows.
    wxDragResult OnColumnDragOver(int x, wxDragResult defaultResult) const;
    wxDragResult DropColumn(int x, const DataObjectColumn& data);
    wxDragResult OnValueDragOver(int x, int y, wxDragResult defaultResult);
    wxDragResult DropValue(int x, int y, const DataObjectValue& data);
    // Drags of a cell and of a value column's label, as the events start them.
    void StartCellDrag(int row, int col);
    void StartColumnDrag(int col);
    int GetDragColumn() const { return m_dragColumn; }
    static DragDropHook SetDragDropHook(DragDropHook hook);

protected:
    void DrawColLabel(wxDC& dc, int col) override;

private:
    // The cells of one row as last computed.
    struct RowState
    {
        bool valid = false;
        std::vector<wxString> texts;
        std::vector<wxGridCellAttrPtr> attrs;
    };

    void Init();
    void BindTopLevel();
    void UnbindTopLevel();
    void ApplyMode(int mode, int group, InverterDocument* document);
    void ClearAll();
    void AppendColumn(GridColumnKind kind, bool editable);
    // The text of a cell of the column from its property map, as drawn and exported.
    wxString CellText(int col, const PropertyMap& properties, bool withoutUnit) const;
    // Widths measured once per font: the name column's, and each label's with its mark.
    int NameColumnWidth();
    int LabelColumnWidth(const wxString& label, bool marked);
    std::vector<uint32_t> SelectIds(int keyMode) const;
    void RefillRows();
    // The group choice table of a controller, built on first use after a change of the groups.
    const wxString& GetGroupTable(int controller) const;
    void RemoveAllRows();
    void RebuildRowIndex();
    RowState& ComputeRow(int row);
    wxGridCellAttr* ComputeCellAttr(int row, int col, const PropertyMap& properties, bool propertiesOk);
    void FormatCell(int row, int col, bool readOnly, wxGridCellAttr& attr) const;
    wxGridCellEditor* SharedEditor(GridEditorKind kind);
    void SaveSettings();
    bool HasDataSets() const;

    void OnValueNotify(wxCommandEvent& event);
    void OnRequestAnswer(wxCommandEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);
    void OnReceipt(ChangeParameterReceiptEvent& event);
    void OnCopyRow(wxCommandEvent& event);
    void OnCopyAll(wxCommandEvent& event);
    void OnUpdateDataSets(wxUpdateUIEvent& event);
    void OnUpdateCompare(wxUpdateUIEvent& event);
    void OnUpdateCompareDataSets(wxUpdateUIEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnExportCsv(wxCommandEvent& event);
    void OnCellBeginDrag(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnCellWindowRightDown(wxMouseEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void UpdateSortColumn();
    void SaveSortCriteria();
    void LoadSortCriteria();
    bool CopyCursorCellToClipboard();
    int ColumnAtX(int x) const;
    wxRect CellsRect(int topRow, int leftCol, int bottomRow, int rightCol) const;
    void DrawFrame(const wxRect& rect);
    void RefreshFrame(const wxRect& rect);

    // The one gateway of every editor the grid makes.
    static qzx::GridGateway& Gateway();

    std::vector<uint32_t> m_ids;
    std::vector<ParameterGridColumn> m_columns;
    wxWeakRef<InverterDocument> m_document;
    int m_group = -1;
    int m_menuRow = -1;
    int m_menuCol = -1;
    int m_sortCriteria = 0;
    int m_mode = ModeParValue;
    int m_dragColumn = -1;
    bool m_editing = false;
    std::vector<int> m_pendingIds;
    mutable wxString m_groupTables[2];
    mutable bool m_groupTablesValid = false;
    wxFont m_nameWidthFont;
    int m_nameWidth = 0;
    wxFont m_labelWidthFont;
    std::map<wxString, int> m_labelWidths;

    ParameterGridTable* m_table = nullptr; // owned by wxGrid
    std::unordered_map<uint32_t, int> m_rowById;
    std::vector<RowState> m_rowStates;
    std::vector<wxGridCellAttrPtr> m_columnAttrs;
    wxGridCellEditor* m_editors[5] = {};
    int m_sortColumn = -1;   // the column with the sort mark; -1: not sorted
    int m_highlightRow = -1; // the cell shown in the edit-highlight colour
    int m_highlightCol = -1;
    wxWindow* m_topLevel = nullptr; // where the frame-level handlers are bound

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ParameterGrid);
    wxDECLARE_EVENT_TABLE();
};
