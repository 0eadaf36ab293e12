/*
 * Shows a scrolled column of control items, each made for a value id, with a log button and an
 * error item below them where these apply. The items are kept twice, as the first entries of the
 * item sizer and in m_items, and both orders must stay equal, so insertions and removals change
 * the two together. The list is loaded from and saved to the window configuration and is changed
 * by drags and the context menu. While a log runs the list is frozen, because the header line has
 * fixed the columns, and the document's refresh notice writes the lines.
 */
#include "frames/SideBarPanel.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/CommandTexts.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/SaveFileDialog.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowHold.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "device/DeviceServices.h"
#include "device/records/NativeID.h"
#include "frames/SideBarTexts.h"
#include "frames/TaskBarPanel.h"
#include "frames/core/SideBarLogText.h"
#include "frames/core/SideBarOrder.h"
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"
#include "params/DataObjectZRPNativeID.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(SideBarPanel, wxScrolledWindow);

namespace
{
const wxColour kBackground(199, 203, 209);
const wxString kDefaultName = "SideBar";
const wxString kItemName = "ControlItem";
const wxString kCountKey = "NumberOfParameterControls";
const wxString kIdKey = "ParameterId %d";
const wxString kLogPathKey = "LogPath";
const wxString kLogFilterKey = "LogFilter";
// Used when no list has been saved and the window still has the default name; see LoadControls.
constexpr uint32_t kDefaultIds[] = {0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};
constexpr uint32_t kCompareValuesNotice = 0x10009;
constexpr uint32_t kRefreshNotice = 0x10002;
constexpr uint32_t kErrorStateId = 0x70075;
constexpr int kItemFlags = wxEXPAND;

SideBarPanel::ItemMaker& CurrentItemMaker()
{
    static SideBarPanel::ItemMaker maker;
    return maker;
}

// Yields 0 for an item without the property. Since 0 is no valid id, SaveControls skips such an
// item and AddControl refuses the id.
uint32_t ValueIdOf(const ControlItem* item)
{
    return item->GetProperties().GetAsULong("valueid", 0);
}

PropertyMap SideBarProperties()
{
    PropertyMap properties;
    properties.SetString("layout", "sidebar");
    return properties;
}

// Null means either that no hook is set or that the hook declines this id; callers then create the
// standard item.
ControlItem* MakeItemByHook(uint32_t nativeId, InverterDocument* document, wxWindow* parent,
                            const PropertyMap& properties)
{
    const SideBarPanel::ItemMaker& maker = CurrentItemMaker();
    return maker ? maker(nativeId, document, parent, properties) : nullptr;
}

// Takes the side bar's drags: a placeholder (or the own item being moved) follows the pointer,
// and a drop inserts the id there.
class ZRPDropTarget : public wxDropTarget
{
public:
    // The base class takes ownership of the data object, and the window in turn owns the drop
    // target.
    explicit ZRPDropTarget(SideBarPanel* sideBar)
        : wxDropTarget(new DataObjectZRPNativeID(0)), m_sideBar(sideBar)
    {
    }

    // Entering counts as the first move, so the marker appears at once.
    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult defaultResult) override
    {
        return OnDragOver(x, y, defaultResult);
    }
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override
    {
        if (m_sideBar)
            m_sideBar->ShowDropPosition(wxPoint(x, y));
        return defaultResult;
    }
    void OnLeave() override
    {
        if (m_sideBar)
            m_sideBar->ClearDropMarker(true);
    }
    // wxWidgets calls OnData only after true is returned here.
    bool OnDrop(wxCoord, wxCoord) override { return true; }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override
    {
        auto* data = static_cast<DataObjectZRPNativeID*>(GetDataObject());
        // GetData must run before the id is read: it copies the dropped data into the data object.
        if (!GetData() || !m_sideBar || !data)
            return wxDragNone;
        return m_sideBar->DropId(data->GetNativeID(), x, y, defaultResult);
    }

private:
    SideBarPanel* m_sideBar;
};
} // namespace

SideBarPanel::SideBarPanel(wxWindow* parent, InverterDocument* document, const wxSize& size,
                           const wxString& name)
    : m_document(document)
{
    Create(parent, wxID_ANY, wxDefaultPosition, size, kStyle, name);
    Hide();
    SetBackgroundColour(kBackground);
    // The qualified call skips this class's own SetName, which would save and reload the list.
    // From here on the window has the default name whatever name was passed, so the default list
    // applies until SetName is called.
    wxScrolledWindow::SetName(kDefaultName);
    // While this is set, AddControl leaves out the layout after each item; the steps below do it
    // once for the whole list.
    m_constructing = true;
    BuildLayout();
    LoadControls();
    if (m_itemSizer)
        m_itemSizer->Layout();
    // The error item first: the panel's size hints take its size.
    if (m_errorItem && m_errorItem->GetSizer())
        m_errorItem->GetSizer()->SetSizeHints(m_errorItem);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    m_constructing = false;
    SetToolTip(SideBarTexts::Help.GetText());
    SetDropTarget(new ZRPDropTarget(this));
    if (m_document)
        m_document->RegisterListener(this, kDocumentNoticeId, kCompareValuesNotice);
}

SideBarPanel::~SideBarPanel()
{
    // Unregistered before the rest is torn down, so that the document holds no listener that is
    // going away. After DetachDocument the pointer is null and the list already saved, so both
    // steps are skipped.
    if (m_document)
        m_document->UnregisterListener(this);
    if (!m_detached)
        SaveControls();
    // The log ends without the rebuild StopLog would do: the items go with the window.
    m_logging = false;
    m_logFile.Close();
}

SideBarPanel::ItemMaker SideBarPanel::SetItemMaker(ItemMaker maker)
{
    ItemMaker previous = std::move(CurrentItemMaker());
    CurrentItemMaker() = std::move(maker);
    return previous;
}

// Without a document nothing is built and m_itemSizer stays null, which the other methods test
// before they touch the list. The outer horizontal sizer keeps the column at its own width and
// lets the stretch spacer take the rest.
void SideBarPanel::BuildLayout()
{
    if (!m_document)
        return;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_itemSizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_itemSizer, 0, wxEXPAND);
    sizer->AddStretchSpacer(1);

    if (m_document->IsOnline() && DeviceServices::Get().GetAccessLevel() >= 3)
    {
        m_logButton = new wxButton(this, kLogButtonId, SideBarTexts::StartLog.GetText(), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "button");
        // Centred across the column (the vertical centring of the design means nothing in a
        // vertical sizer).
        m_itemSizer->Add(m_logButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
        // Stays disabled until EnableLogButton finds a listed item, as a log without one would
        // have no columns but the time.
        m_logButton->Disable();
    }
    // Takes the free height, so the error item sits at the bottom of the panel.
    m_itemSizer->AddStretchSpacer(1);

    // Offline, the error item appears only if the document holds a non-zero error state or error
    // value; online it is made in any case, since an error may come later.
    if (m_document->IsOnline() || m_document->GetULong(kErrorStateId, "value", 0) != 0 ||
        m_document->GetULong(kErrorItemId, "value", 0) != 0)
    {
        m_errorItem = MakeItemByHook(kErrorItemId, m_document, this, SideBarProperties());
        if (!m_errorItem)
            m_errorItem =
                CreateDefaultControlItem(m_document, kErrorItemId, this, wxID_ANY, wxDefaultPosition,
                                         wxDefaultSize, 0, kItemName, SideBarProperties());
        if (m_errorItem)
        {
            // The error item goes into the sizer but not into m_items, so it cannot be moved,
            // removed, saved or logged like the others.
            m_itemSizer->Add(m_errorItem, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
            m_itemSizer->Add(10, 10);
        }
    }

    SetScrollRate(10, 10);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    SetVirtualSize(sizer->GetMinSize());
    AdjustScrollbars();
}

// Switches to the list that belongs to another name: the current list is saved under the old name
// before the window is renamed, and the new one is loaded after it. Swapping these steps would
// write the old items over the new name's list.
void SideBarPanel::SetName(const wxString& name)
{
    if (!m_itemSizer)
    {
        // Creation names the window before there is anything to load.
        wxScrolledWindow::SetName(name);
        return;
    }
    // AddControl refuses ids during a log, so one still running would leave the new list empty.
    if (m_logging)
        StopLog();
    SaveControls();
    wxScrolledWindow::SetName(name);
    RemoveAllItems();
    if (m_logButton)
        m_logButton->Disable();
    LoadControls();
    m_itemSizer->Layout();
    SetVirtualSize(GetMinSize());
    AdjustScrollbars();
    Refresh();
}

ControlItem* SideBarPanel::CreateItemOrDummy(uint32_t nativeId)
{
    if (ControlItem* item = MakeItemByHook(nativeId, m_document, this, SideBarProperties()))
        return item;
    return CreateControlItemOrDummy(nativeId, m_document, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                    kItemName, SideBarProperties());
}

// Appends an item behind the last one, still above the log button. Returns false for id 0, for an
// id already in the list, without a layout, when no item can be made and, with a message, during a
// log.
bool SideBarPanel::AddControl(uint32_t nativeId)
{
    if (m_logging)
    {
        ShowErrorMessage(this, CatalogueTexts::E300.GetText());
        return false;
    }
    if (nativeId == 0 || FindItemOf(nativeId) >= 0 || !m_itemSizer)
        return false;
    ControlItem* item = CreateItemOrDummy(nativeId);
    if (!item)
        return false;
    InsertItem(m_items.size(), item);
    if (!m_constructing)
    {
        UpdateLayout();
        FitAuiPaneToContent(this);
    }
    EnableLogButton();
    return true;
}

// Position counts items and may equal their number, which appends. It serves for both the sizer
// and m_items because the items are the sizer's first entries: with three items, position 3 is the
// place just before the log button or the spacer.
void SideBarPanel::InsertItem(size_t position, ControlItem* item)
{
    m_itemSizer->Insert(position, item, 0, kItemFlags, 0);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position), item);
}

void SideBarPanel::EnableLogButton()
{
    if (m_logButton)
        m_logButton->Enable(HasListedItem());
}

bool SideBarPanel::HasListedItem() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](ControlItem* item) { return item->IsListed(); });
}

// The flags stand at the same indices as m_items, so the targets that the order functions compute
// from them can go straight to MoveItem.
std::vector<bool> SideBarPanel::ListedFlags() const
{
    std::vector<bool> listed;
    for (ControlItem* item : m_items)
        listed.push_back(item->IsListed());
    return listed;
}

// Compares value ids, not the displayed object's id, which can differ for second data sets; -1
// when nothing matches.
int SideBarPanel::FindItemOf(uint32_t nativeId) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (ValueIdOf(m_items[i]) == nativeId)
            return static_cast<int>(i);
    return -1;
}

// Only the height counts, so a point beside an item still finds it. Both edges belong to the item:
// one at y 40 with height 20 covers 40 to 59. Gaps, the log button and the error item give -1.
int SideBarPanel::FindItemAt(int y) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const wxRect rect = m_items[i]->GetRect();
        if (y >= rect.y && y <= rect.y + rect.height - 1)
            return static_cast<int>(i);
    }
    return -1;
}

// A saved count of 0 is a list too, so a side bar that was emptied stays empty instead of getting
// the default ids. Those are for the default name alone; another name without a list starts empty.
void SideBarPanel::LoadControls()
{
    int32_t count = 0;
    // A negative count is no list: the side bar starts as without one.
    if (ReadWindowConfigLong(this, kCountKey, count) && count >= 0)
    {
        // A damaged count cannot stall the start.
        count = std::min(count, kMaxSavedControls);
        for (int32_t i = 0; i < count; ++i)
        {
            uint32_t id = 0;
            // An entry that is absent is passed over, and AddControl drops zeros and duplicates,
            // so a partly damaged list still loads the rest.
            if (ReadWindowConfigULong(this, wxString::Format(kIdKey, i), id))
                AddControl(id);
        }
    }
    else if (GetName() == kDefaultName)
        for (uint32_t id : kDefaultIds)
            AddControl(id);
}

void SideBarPanel::SaveControls()
{
    if (!m_itemSizer)
        return;
    WriteWindowConfigLong(this, kCountKey, static_cast<int32_t>(m_items.size()));
    for (size_t i = 0; i < m_items.size(); ++i)
        if (const uint32_t id = ValueIdOf(m_items[i]))
            WriteWindowConfigLong(this, wxString::Format(kIdKey, static_cast<int>(i)),
                                  static_cast<int32_t>(id));
    // Ids of a longer list saved before would come back with a larger count.
    for (int32_t i = static_cast<int32_t>(m_items.size()); i < kMaxSavedControls; ++i)
        DeleteWindowConfigEntry(this, wxString::Format(kIdKey, i));
}

void SideBarPanel::RemoveAllItems()
{
    for (ControlItem* item : m_items)
    {
        // Taken out of the sizer explicitly, so that its entries match m_items again without
        // depending on when the window itself is deleted.
        m_itemSizer->Detach(item);
        qzx::WindowHold::Destroy(item);
    }
    m_items.clear();
    // Both indices pointed into the list just cleared.
    m_dropIndex = -1;
    m_dragOrigin = -1;
}

// With layout false the caller must lay the panel out itself once its other changes are done; an
// index out of range changes nothing.
void SideBarPanel::RemoveItemAt(int index, bool layout)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return;
    ControlItem* item = m_items[static_cast<size_t>(index)];
    m_itemSizer->Detach(item);
    qzx::WindowHold::Destroy(item);
    m_items.erase(m_items.begin() + index);
    if (m_logButton && !HasListedItem())
        m_logButton->Disable();
    if (!layout)
        return;
    m_itemSizer->Layout();
    SetVirtualSize(GetSizer()->GetMinSize());
    AdjustScrollbars();
    Refresh();
}

// The target is the index the item has afterwards, because it is taken out before it is inserted.
// Moving A from 0 to 2 in A B C D leaves B C D, and inserting at 2 gives B C A D. Equal or invalid
// indices do nothing, not even a layout.
void SideBarPanel::MoveItem(int from, int to)
{
    const int n = static_cast<int>(m_items.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    ControlItem* item = m_items[static_cast<size_t>(from)];
    m_items.erase(m_items.begin() + from);
    m_itemSizer->Detach(item);
    InsertItem(static_cast<size_t>(to), item);
    UpdateLayout();
    item->SetFocus();
}

void SideBarPanel::UpdateLayout()
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return;
    sizer->Layout();
    // Set before the minimum size is read below, which includes the error item.
    if (m_errorItem && m_errorItem->GetSizer())
        m_errorItem->GetSizer()->SetSizeHints(m_errorItem);
    SetVirtualSize(sizer->GetMinSize());
    AdjustScrollbars();
    Refresh();
}

void SideBarPanel::RequestValues()
{
    for (ControlItem* item : m_items)
        item->RequestValues();
    if (m_errorItem)
        m_errorItem->RequestValues();
    // The last request uses the id of the refresh notice, the one on which OnDocumentNotify writes
    // a log line.
    if (m_document)
        m_document->RequestValue(kRefreshNotice);
}

// Saves while the items are intact and marks the panel detached, so that the destructor does not
// save again over a list written since. The items stay in place but lose their document, and
// commands from a menu still open are ignored.
void SideBarPanel::DetachDocument()
{
    if (!m_detached)
        SaveControls();
    m_detached = true;
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = nullptr;
    for (ControlItem* item : m_items)
        item->SetDocument(nullptr);
    if (m_errorItem)
        m_errorItem->SetDocument(nullptr);
}

std::unique_ptr<qzx::PopupMenu> SideBarPanel::CreateContextMenu(int index)
{
    auto menu = std::make_unique<qzx::PopupMenu>(this);
    menu->Append(kUpId, SideBarTexts::Up.GetText(), SideBarTexts::UpHelp.GetText());
    menu->Append(kDownId, SideBarTexts::Down.GetText(), SideBarTexts::DownHelp.GetText());
    menu->Append(kTopId, SideBarTexts::Top.GetText(), SideBarTexts::TopHelp.GetText());
    menu->Append(kBottomId, SideBarTexts::Bottom.GetText(), SideBarTexts::BottomHelp.GetText());
    menu->AppendSeparator();
    menu->Append(kRemoveId, SideBarTexts::Remove.GetText(), SideBarTexts::RemoveHelp.GetText());
    const std::vector<bool> listed = ListedFlags();
    // Up and Top need a listed item above, Down and Bottom one below. Unlisted items do not count,
    // so an item with only such neighbours on one side cannot be moved that way.
    const bool before = HasListedItemBefore(listed, index);
    const bool after = HasListedItemAfter(listed, index);
    menu->Enable(kUpId, before);
    menu->Enable(kTopId, before);
    menu->Enable(kDownId, after);
    menu->Enable(kBottomId, after);
    return menu;
}

void SideBarPanel::OnContextMenu(wxContextMenuEvent& event)
{
    if (m_logging)
    {
        ShowErrorMessage(this, CatalogueTexts::E301.GetText());
        return;
    }
    wxPoint position = event.GetPosition();
    // The default position means the menu was called from the keyboard; the item under the mouse
    // pointer is then taken.
    position =
        position == wxDefaultPosition ? ScreenToClient(wxGetMousePosition()) : ScreenToClient(position);
    // Kept in a member because the menu command that arrives in OnItemCommand carries just the
    // command id.
    m_contextIndex = FindItemAt(position.y);
    if (m_contextIndex < 0)
        return;
    ControlItem* item = m_items[static_cast<size_t>(m_contextIndex)];
    DrawHighlightFrame(item);
    std::unique_ptr<qzx::PopupMenu> menu = CreateContextMenu(m_contextIndex);
    const wxWeakRef<SideBarPanel> self(this);
    menu->Popup();
    // Nothing of a side bar that went meanwhile is touched.
    if (!self)
        return;
    // A command may have removed the item.
    if (std::find(m_items.begin(), m_items.end(), item) != m_items.end())
        item->Refresh();
}

void SideBarPanel::OnItemCommand(wxCommandEvent& event)
{
    ApplyItemCommand(event.GetId(), m_contextIndex);
}

void SideBarPanel::ApplyItemCommand(int commandId, int index)
{
    const int n = static_cast<int>(m_items.size());
    // A menu left open over a side bar that was replaced meanwhile changes nothing.
    if (index < 0 || index >= n || m_detached)
        return;
    if (commandId == kRemoveId)
    {
        // Also the only item: the menu offers Remove for it.
        RemoveItemAt(index, true);
        return;
    }
    const std::vector<bool> listed = ListedFlags();
    switch (commandId)
    {
    case kUpId:
        MoveItem(index, SideBarUpTarget(listed, index));
        break;
    case kDownId:
        MoveItem(index, SideBarDownTarget(listed, index));
        break;
    case kTopId:
        MoveItem(index, SideBarTopTarget(listed, index));
        break;
    case kBottomId:
        MoveItem(index, SideBarBottomTarget(listed, index));
        break;
    default:
        break;
    }
}

// Runs on every move of a drag. The first call turns the dragged own item into the marker or, for
// a foreign id, inserts a placeholder; later calls move that marker. m_dropIndex is the marker's
// current index, and m_dragOrigin the place an own item came from, or -1 for a placeholder.
void SideBarPanel::ShowDropPosition(const wxPoint& point)
{
    if (!m_itemSizer)
        return;
    int index = FindItemAt(point.y);
    if (m_dropIndex == -1 && m_dragOrigin == -1)
    {
        // An own item being dragged becomes the marker and moves live.
        const uint32_t dragged = DataObjectZRPNativeID::GetCurrentID();
        const int own = dragged ? FindItemOf(dragged) : -1;
        if (own >= 0 && m_items[static_cast<size_t>(own)]->IsListed())
        {
            m_dragOrigin = m_dropIndex = own;
            ControlItem* item = m_items[static_cast<size_t>(own)];
            // The item is repainted at once, before the frame is drawn over it; a repaint still
            // pending would wipe the frame out.
            item->Refresh();
            item->Update();
            DrawHighlightFrame(item);
        }
    }
    const bool marker = m_dropIndex != -1;
    const int n = static_cast<int>(m_items.size());
    // Outside the items the end is meant: the last index if the marker is already one of the n
    // items, else n, the place behind them.
    if (index == -1)
        index = marker ? n - 1 : n;
    if (index == m_dropIndex)
        return;
    if (marker)
    {
        const int markerHeight = m_items[static_cast<size_t>(m_dropIndex)]->GetSize().y;
        const wxRect target = m_items[static_cast<size_t>(index)]->GetRect();
        // Moves only once the marker would land under the pointer; otherwise it would swing back
        // on the next call. With a marker 20 high above a target at 100 with height 60, the move
        // waits for y 140. The target then takes 80 to 139 and the marker 140 to 159.
        bool move = index < m_dropIndex ? point.y < target.y + markerHeight
                                        : point.y > target.y + target.height - 1 - markerHeight;
        // A listed item between the two places makes the move due even short of that point.
        if (!move)
            move = HasListedItemBetween(ListedFlags(), m_dropIndex, index);
        if (!move)
            return;
        MoveItem(m_dropIndex, index);
        Update();
        m_dropIndex = index;
        ControlItem* item = m_items[static_cast<size_t>(index)];
        item->Refresh();
        item->Update();
        DrawHighlightFrame(item);
        return;
    }
    // A foreign id: a placeholder shows where it would go.
    ControlItem* placeholder = CreateControlItem("Spacer", PropertyMap(), nullptr, this, wxID_ANY,
                                                 wxDefaultPosition, wxDefaultSize, 0, kItemName);
    if (!placeholder)
        return;
    InsertItem(m_items.size(), placeholder);
    // Here n is the count before the insertion and thus the placeholder's index. MoveItem does the
    // layout itself but returns early for equal indices, so the append case needs its own.
    if (index != n)
        MoveItem(n, index);
    else
        UpdateLayout();
    Update();
    m_dropIndex = index;
    placeholder->Refresh();
    placeholder->Update();
    DrawHighlightFrame(placeholder);
}

// Ends the marker when the drag leaves (restore true) or drops (restore false). An own item goes
// back to its origin only on leaving; a placeholder is removed in both cases, and after a drop the
// layout is left to DropId.
void SideBarPanel::ClearDropMarker(bool restore)
{
    const int n = static_cast<int>(m_items.size());
    if (m_dragOrigin >= 0 && m_dragOrigin < n)
    {
        if (restore)
            MoveItem(m_dropIndex, m_dragOrigin);
        ControlItem* item = m_items[static_cast<size_t>(m_dragOrigin)];
        item->Update();
        if (item->IsDragging())
            DrawDragMarker(item);
    }
    else if (m_dropIndex >= 0 && m_dropIndex < n)
    {
        RemoveItemAt(m_dropIndex, false);
        if (restore)
            UpdateLayout();
    }
    // With both at -1 the next ShowDropPosition starts a new marker.
    m_dragOrigin = -1;
    m_dropIndex = -1;
}

wxDragResult SideBarPanel::DropId(uint32_t nativeId, int x, int y, wxDragResult defaultResult)
{
    (void)x;
    const int n = static_cast<int>(m_items.size());
    // Read before the marker is cleared, which resets m_dropIndex. Without a marker the item under
    // the pointer decides, and -1 leaves a new item at the end.
    int insert = m_dropIndex >= 0 && m_dropIndex < n ? m_dropIndex : FindItemAt(y);
    ClearDropMarker(false);
    if (!m_document || !m_document->HasObject(NormaliseNativeID(nativeId)))
    {
        UpdateLayout();
        ShowErrorMessage(this, CatalogueTexts::E302.GetText());
        return wxDragNone;
    }
    // Refused for an id already in the list, which is fine here: the search below then finds the
    // existing item, and that one is moved.
    AddControl(nativeId);
    const int position = FindItemOf(nativeId);
    if (position >= 0 && insert >= 0)
    {
        // Taking out an item above the target shifts the target up by one. Dropping A before D in
        // A B C D gives insert 3, lowered to 2, and the result B C A D. A new item comes from the
        // end and needs no correction.
        if (position < insert)
            --insert;
        MoveItem(position, insert);
    }
    UpdateLayout();
    return defaultResult;
}

void SideBarPanel::OnItemDropped(wxCommandEvent& event)
{
    // Removing an item would shift the columns of the running log.
    if (m_logging)
        return;
    const auto id = static_cast<uint32_t>(event.GetId());
    int index = FindItemOf(id);
    if (index < 0)
    {
        // The item names its displayed object, which differs from its value id for second data sets.
        const auto found = std::find_if(m_items.begin(), m_items.end(),
                                        [id](const ControlItem* item) { return item->GetNativeID() == id; });
        index = found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
    }
    if (index < 0)
        return;
    RemoveItemAt(index, false);
    UpdateLayout();
}

void SideBarPanel::OnMouse(wxMouseEvent& event)
{
    if (m_errorItem && event.LeftDClick() && m_errorItem->GetRect().Contains(event.GetPosition()))
        if (wxWindow* top = FindOutermostTopLevel(this))
        {
            // Queued rather than called directly, so the command runs after this mouse event has
            // been dealt with.
            qzxCommandEvent command(FormatCommand(CommandNames::kErrorWindow));
            command.SetEventObject(this);
            top->GetEventHandler()->AddPendingEvent(command);
        }
    event.Skip();
}

void SideBarPanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

// Makes the items of parameters and second data sets anew after the compare values changed; those
// whose object is marked as having no data set are kept. During a log nothing is replaced, and
// StopLog catches up on it.
void SideBarPanel::RebuildDataSetItems()
{
    if (m_logging || !m_itemSizer)
        return;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const uint32_t id = ValueIdOf(m_items[i]);
        const uint32_t kind = NativeIDKind(id);
        if (kind != IDKind::kParameter && kind != IDKind::kDataSet2)
            continue;
        if (!m_document || m_document->GetBool(NormaliseNativeID(id), "no_data_set", false))
            continue;
        // Made before the old item goes, so a failure keeps the old one. The new item takes the
        // same index, which leaves the order and the loop's count unchanged.
        ControlItem* replacement = CreateItemOrDummy(id);
        if (!replacement)
            continue;
        ControlItem* old = m_items[i];
        m_itemSizer->Detach(old);
        qzx::WindowHold::Destroy(old);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        InsertItem(i, replacement);
    }
    UpdateLayout();
    FitAuiPaneToContent(this);
    EnableLogButton();
}

void SideBarPanel::OnDocumentNotify(wxCommandEvent& event)
{
    const auto notice = static_cast<uint32_t>(event.GetInt());
    if (notice == kCompareValuesNotice)
        RebuildDataSetItems();
    else if (notice == kRefreshNotice && m_logging && m_document && m_document->IsConnected())
        WriteLogLine();
}

void SideBarPanel::OnLogButton(wxCommandEvent&)
{
    if (m_logging)
        StopLog();
    else
        StartLog();
}

void SideBarPanel::StartLog()
{
    if (m_logging || !m_document)
        return;
    wxString folder;
    int filter = 0;
    ReadWindowConfigString(this, kLogPathKey, folder);
    ReadWindowConfigInt(this, kLogFilterKey, filter);
    FileDialogFilter filters;
    // The order matters: the filter index is handed to StartLogFile as the file type, and index 0,
    // the Excel format, selects the separator there.
    filters.AddExcelCsv();
    filters.AddCsv();
    filters.AddText();
    qzx::SaveFileDialog dialog(this, SideBarTexts::OpenCsvFile.GetText(), folder, wxString(),
                               filters.GetWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                               wxDefaultSize, "filedlg");
    dialog.SetFilterIndex(filter);
    // Cancelling leaves the remembered folder and filter as they were.
    if (dialog.ShowModal() != wxID_OK)
        return;
    WriteWindowConfigString(this, kLogPathKey, dialog.GetDirectory());
    WriteWindowConfigInt(this, kLogFilterKey, dialog.GetFilterIndex());
    StartLogFile(dialog.GetPath(), dialog.GetFilterIndex());
}

// The file is created first, so that on failure the panel is not left in the logging state. The
// header is written before the refresh notice is registered and therefore precedes the first line.
bool SideBarPanel::StartLogFile(const wxString& path, int fileType)
{
    if (m_logging || !m_document)
        return false;
    m_logFile.SetWriteMode(qzx::CsvFileSequential::WriteMode::Direct);
    if (!m_logFile.Create(path))
        return false;
    m_logging = true;
    // Without a drop target no drag can change the list while the columns are in use.
    SetDropTarget(nullptr);
    if (m_logButton)
        m_logButton->SetLabel(SideBarTexts::StopLog.GetText());
    // File type 0 is separated by tabs, the others by commas. This must be set before the header
    // is written.
    m_logFile.SetSeparator(fileType == 0 ? wxString("\t") : wxString(","));
    WriteLogHeader();
    m_document->RegisterListener(this, kDocumentNoticeId, kRefreshNotice);
    return true;
}

void SideBarPanel::StopLog()
{
    if (!m_logging)
        return;
    // Cleared first, because RebuildDataSetItems below does nothing while a log runs.
    m_logging = false;
    if (m_logButton)
        m_logButton->SetLabel(SideBarTexts::StartLog.GetText());
    m_logFile.Close();
    SetDropTarget(new ZRPDropTarget(this));
    RebuildDataSetItems();
}

// Selects the columns for both the header and the lines, in list order, so that they match. Items
// that are not listed or whose object the document lacks get no column.
std::vector<ControlItem*> SideBarPanel::LoggedItems() const
{
    std::vector<ControlItem*> logged;
    if (!m_document)
        return logged;
    for (ControlItem* item : m_items)
        if (item->IsListed() && m_document->HasObject(NormaliseNativeID(ValueIdOf(item))))
            logged.push_back(item);
    return logged;
}

void SideBarPanel::WriteLogHeader()
{
    m_logFile.WriteField(SideBarTexts::Timestamp.GetText());
    for (ControlItem* item : LoggedItems())
    {
        const uint32_t valueId = ValueIdOf(item);
        // The document is asked under the normalised id, while the kind of the original value id
        // tells the second data set apart.
        const uint32_t id = NormaliseNativeID(valueId);
        const bool second = NativeIDKind(valueId) == IDKind::kDataSet2 ||
                            item->GetProperties().GetAsString("displayed property") == "value_2";
        m_logFile.WriteField(FormatSideBarLogHeader(
            m_document->GetString(id, "label", wxString()), NativeIDKind(id) == IDKind::kParameter, second,
            m_document->GetDisplayUnit(id), SideBarTexts::LogLabelValue1.GetText(),
            SideBarTexts::LogLabelValue2.GetText()));
    }
    m_logFile.EndLine();
}

void SideBarPanel::WriteLogLine()
{
    m_logFile.WriteField(FormatSideBarLogTime(wxDateTime::UNow(), GetDecimalPoint()));
    for (ControlItem* item : LoggedItems())
    {
        const uint32_t valueId = ValueIdOf(item);
        const uint32_t id = NormaliseNativeID(valueId);
        const wxString key = NativeIDKind(valueId) == IDKind::kDataSet2 ? "value_2" : "value";
        const PropertyMap& properties = item->GetProperties();
        // The item's own precision goes before the document's; -1 stands when neither has one.
        const int32_t precision =
            properties.Has("prec") ? properties.GetAsLong("prec", -1) : m_document->GetLong(id, "prec", -1);
        // A missing value is passed on as an empty string, so its field is still written and the
        // later columns keep their places.
        m_logFile.WriteField(
            FormatSideBarLogValue(m_document->GetVariant(id, key, wxVariant(wxString())), precision));
    }
    m_logFile.EndLine();
}

// clang-format off
wxBEGIN_EVENT_TABLE(SideBarPanel, wxScrolledWindow)
    EVT_CONTEXT_MENU(SideBarPanel::OnContextMenu)
    EVT_MENU(SideBarPanel::kUpId, SideBarPanel::OnItemCommand)
    EVT_MENU(SideBarPanel::kDownId, SideBarPanel::OnItemCommand)
    EVT_MENU(SideBarPanel::kTopId, SideBarPanel::OnItemCommand)
    EVT_MENU(SideBarPanel::kBottomId, SideBarPanel::OnItemCommand)
    EVT_MENU(SideBarPanel::kRemoveId, SideBarPanel::OnItemCommand)
    EVT_COMMAND(SideBarPanel::kDocumentNoticeId, wxEVT_COMMAND_ENTER, SideBarPanel::OnDocumentNotify)
    EVT_BUTTON(SideBarPanel::kLogButtonId, SideBarPanel::OnLogButton)
    EVT_MOUSE_EVENTS(SideBarPanel::OnMouse)
    EVT_COMMAND(wxID_ANY, drevanEVT_CONTROLITEM_DROPPED, SideBarPanel::OnItemDropped)
    EVT_SIZE(SideBarPanel::OnSize)
wxEND_EVENT_TABLE()
// clang-format on
