#pragma once
// The main frame's "My Controls" pane: a column of control items, one per native id the user
// chose (by drag and drop, "add2sidebar" or the saved list), above the drive's active errors. The
// list is kept in the configuration group of the window name; for a connected drive the values
// of the items can be logged into a CSV file at every refresh.
#include "common.wx/base/formats/CsvFileSequential.h"
#include "common.wx/base/values/PropertyMap.h"

#include <wx/dnd.h>
#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ControlItem;
class InverterDocument;
class wxBoxSizer;
class wxButton;
class wxContextMenuEvent;
class wxMouseEvent;
namespace qzx
{
class PopupMenu;
}

class SideBarPanel : public wxScrolledWindow
{
public:
    // Makes the item of a native id before the default kinds are asked; null leaves it to them.
    using ItemMaker = std::function<ControlItem*(uint32_t nativeId, InverterDocument* document,
                                                 wxWindow* parent, const PropertyMap& properties)>;

    static constexpr int kUpId = 6900;
    static constexpr int kDownId = 6901;
    static constexpr int kTopId = 6902;
    static constexpr int kBottomId = 6903;
    static constexpr int kRemoveId = 6904;
    static constexpr int kDocumentNoticeId = 6905;
    static constexpr int kLogButtonId = 6906;
    // wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE.
    static constexpr long kStyle = 0x90000;
    static constexpr uint32_t kErrorItemId = 0x70077;
    // A saved count above this is not followed.
    static constexpr int32_t kMaxSavedControls = 1000;

    // For dynamic creation: no window, no document.
    SideBarPanel() = default;
    // Created hidden, named "SideBar", with the saved list of that name; requires a document.
    SideBarPanel(wxWindow* parent, InverterDocument* document, const wxSize& size, const wxString& name);
    // Saves the list under the window name and ends a running log.
    ~SideBarPanel() override;

    // Ends a running log and saves the list under the old name, then shows the list saved under
    // the new one.
    void SetName(const wxString& name) override;
    // Appends the item of the id; false while logging (E300), for id 0 and for an id shown already.
    bool AddControl(uint32_t nativeId);
    void RequestValues();
    // Saves the list and lets the document go: a side bar that replaces this one reads the list,
    // and this one, which a menu may still hold, neither saves nor changes it any more.
    void DetachDocument();
    void UpdateLayout();

    // Asks for the file and starts the log.
    void StartLog();
    // Starts the log into the file; type 0 separates by tabs, the others by commas. False when
    // the file cannot be created or a log runs.
    bool StartLogFile(const wxString& path, int fileType);
    void StopLog();
    bool IsLogging() const { return m_logging; }

    // Drag and drop, called by the drop target with client coordinates.
    void ShowDropPosition(const wxPoint& point);
    void ClearDropMarker(bool restore);
    wxDragResult DropId(uint32_t nativeId, int x, int y, wxDragResult defaultResult);

    // The context menu on the item; the commands 6900 to 6904 applied to the item.
    std::unique_ptr<qzx::PopupMenu> CreateContextMenu(int index);
    void ApplyItemCommand(int commandId, int index);
    // The first item whose vertical extent holds the client y; -1 for none.
    int FindItemAt(int y) const;
    // The index of the item showing the id; -1 for none.
    int FindItemOf(uint32_t nativeId) const;
    void MoveItem(int from, int to);

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    ControlItem* GetErrorItem() const { return m_errorItem; }
    wxButton* GetLogButton() const { return m_logButton; }
    InverterDocument* GetDocument() const { return m_document; }
    int GetDropIndex() const { return m_dropIndex; }
    int GetDragOrigin() const { return m_dragOrigin; }

    static ItemMaker SetItemMaker(ItemMaker maker);

private:
    void BuildLayout();
    void LoadControls();
    void SaveControls();
    void RemoveAllItems();
    void RemoveItemAt(int index, bool layout);
    void InsertItem(size_t position, ControlItem* item);
    ControlItem* CreateItemOrDummy(uint32_t nativeId);
    bool HasListedItem() const;
    std::vector<bool> ListedFlags() const;
    void EnableLogButton();
    void RebuildDataSetItems();
    // The listed items whose value the document holds, in display order.
    std::vector<ControlItem*> LoggedItems() const;
    void WriteLogHeader();
    void WriteLogLine();

    void OnContextMenu(wxContextMenuEvent& event);
    void OnItemCommand(wxCommandEvent& event);
    void OnDocumentNotify(wxCommandEvent& event);
    void OnLogButton(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnItemDropped(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    wxWeakRef<InverterDocument> m_document;
    std::vector<ControlItem*> m_items;
    wxBoxSizer* m_itemSizer = nullptr;
    int m_contextIndex = -1;
    bool m_constructing = false;
    bool m_detached = false;
    bool m_logging = false;
    qzx::CsvFileSequential m_logFile;
    wxButton* m_logButton = nullptr;
    ControlItem* m_errorItem = nullptr;
    int m_dropIndex = -1;
    int m_dragOrigin = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(SideBarPanel);
    wxDECLARE_EVENT_TABLE();
};
