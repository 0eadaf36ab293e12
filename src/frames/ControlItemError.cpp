/*
 * Turns four bit masks from the document into a list of active errors with a count line above it.
 * The constructor builds the controls, registers for value events and fills the list once; after
 * that each event leads through OnValue to UpdateFromDocument, which refills the list only when a
 * mask has changed. In the side bar the list and its button are also hidden while there is no
 * error, which makes the surrounding panel lay itself out again. Column widths are loaded at
 * construction and saved at destruction.
 */
#include "frames/ControlItemError.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ResTextMenu.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/records/NativeIDList.h"
#include "frames/ErrorStatePanel.h"
#include "frames/SideBarPanel.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemError, "ListCtrlError", 0)

namespace
{
qzx::ResTextMenu ErrorNumberHeading("ControlItemError", "error number", "Number");
qzx::ResTextMenu ErrorMessageHeading("ControlItemError", "error message", "Message");
qzx::ResTextMenu ResetLabel("ControlItemError", "reset button", "Reset");
// Format1 puts the count, passed as text, in place of $1.
qzx::ResText ErrorCount("ControlItemError", "errorNo", "Number of errors: $1");
} // namespace

ControlItemError::ControlItemError(const PropertyMap& properties, InverterDocument* document,
                                   wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, PositionFromMap(properties, position),
                  SizeFromMap(properties, size), style, name)
{
    NativeIDList ids;
    AddRawTableIDs(ids);
    m_ids.assign(ids.begin(), ids.end());
    // An item without a layout property is treated as "left".
    const wxString layout = m_properties.GetAsString("layout", "left");
    const bool online = m_document && m_document->IsOnline();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (layout == "sidebar" || layout == "left")
    {
        m_sideBar = layout == "sidebar";
        m_countText = new wxStaticText(this, wxID_ANY, ErrorCount.Format1("0"));
        CreateList();
        // The list scrolls: a window around it needs room for a few rows only, not for every column.
        if (!m_sideBar)
            m_list->SetMinSize(GetListMinSize(m_list, GetTextWidth(this, wxString('M', 20)), kListMinRows));
        // Decided once, here: without an online document the button pointer stays null for the
        // item's lifetime, so every use of it is guarded.
        if (online)
            m_resetButton = new wxButton(this, kResetId, ResetLabel.GetText());
        const int flags = m_sideBar ? wxEXPAND | wxLEFT | wxRIGHT | wxTOP : wxEXPAND | wxLEFT | wxRIGHT;
        sizer->Add(m_countText, 0, flags, 5);
        // Outside the side bar the list takes all the spare height; in the side bar it keeps its
        // own.
        sizer->Add(m_list, m_sideBar ? 0 : 1, flags, 5);
        if (m_resetButton)
        {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            // The stretching spacer pushes the button to the right edge.
            row->Add(0, 0, 1);
            row->Add(m_resetButton, 0, wxALL, 0);
            if (m_sideBar)
                sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
            else
                sizer->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 10);
        }
        // Mouse events do not travel from a child to its parent by themselves, so double clicks on
        // the text and the list are passed on by hand.
        if (m_sideBar)
            for (wxWindow* window : {static_cast<wxWindow*>(m_countText), static_cast<wxWindow*>(m_list)})
                window->Bind(wxEVT_LEFT_DCLICK, &ControlItemError::ForwardDoubleClick, this);
    }
    else
    {
        // No window owns the sizer yet, so it has to be deleted here. After this return m_list
        // stays null and nothing is registered, which is why the later methods check the list
        // first.
        delete sizer;
        ValueItemRows::ShowLayoutError(this, "ControlItemError.cpp", __LINE__);
        return;
    }
    SetSizer(sizer, true);
    sizer->SetSizeHints(this);
    // A schematic gives the item its size; the list scrolls when that is smaller than its columns.
    if (!m_sideBar && m_properties.Has("width"))
    {
        // SetSizeHints has just set a minimum size from the sizer; it must be lifted before a
        // smaller size from the properties can hold.
        SetMinSize(wxDefaultSize);
        SetSize(SizeFromMap(m_properties, GetSize()));
    }
    wxPanel::Layout();
    WatchForDrag(m_countText);

    Bind(wxEVT_COMMAND_ENTER, &ControlItemError::OnValue, this, kValueEventId);
    Bind(wxEVT_BUTTON, &ControlItemError::OnReset, this, kResetId);
    // An item without a native id is not registered for value events, but is still filled once
    // below.
    if (m_nativeId != 0)
    {
        if (!m_document)
            return;
        for (uint32_t watched : m_ids)
            m_document->RegisterListener(this, kValueEventId, watched);
    }
    LoadColumns();
    // m_last starts with all bits set, so even four zero masks count as a change here and the "no
    // error" row appears.
    UpdateFromDocument();
    SetOk();
}

ControlItemError::~ControlItemError()
{
    // The list still exists at this point: child windows are destroyed later, by the base class
    // destructor.
    SaveColumns();
}

bool ControlItemError::AcceptsFocus() const
{
    // The Reset button is the only reason to take the focus, so the item refuses it while the
    // button is missing, hidden or disabled.
    return m_resetButton && m_resetButton->IsShown() && m_resetButton->IsEnabled();
}

void ControlItemError::RequestValues()
{
    if (!m_document)
        return;
    for (uint32_t id : m_ids)
        m_document->RequestValue(id);
}

wxSize ControlItemError::DoGetBestSize() const
{
    int width = 0;
    int height = 0;
    GetTextExtent("XXXXXXXXXXX", &width, nullptr);
    GetTextExtent("M", nullptr, &height);
    return wxSize(width + GetLabelTextWidth() + 25, height);
}

void ControlItemError::CreateList()
{
    // The number column is its heading's width plus 30 pixels; the message column has room for 48
    // letters M.
    const int numberWidth = GetTextWidth(this, ErrorNumberHeading.GetText()) + 30;
    const int messageWidth = GetTextWidth(this, wxString('M', 48));
    m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxBORDER_SUNKEN,
                            wxDefaultValidator, "listCtrl");
    m_list->SetName("ErrorStateList");
    // Windows keeps the first column of a report list left-aligned, so a blank column one pixel
    // wide goes first and the numbers can be right-aligned in column 1.
    m_list->InsertColumn(0, " ", wxLIST_FORMAT_RIGHT, 1);
    m_list->InsertColumn(1, ErrorNumberHeading.GetText(), wxLIST_FORMAT_RIGHT, numberWidth);
    m_list->InsertColumn(2, ErrorMessageHeading.GetText(), wxLIST_FORMAT_LEFT, messageWidth);
}

void ControlItemError::UpdateFromDocument()
{
    if (!m_document || !m_list)
        return;
    ErrorMaskRows::Masks masks;
    masks.highlight1 = m_document->GetULong(kHighlightMask1Id, "value", 0);
    masks.highlight2 = m_document->GetULong(kHighlightMask2Id, "value", 0);
    masks.error1 = m_document->GetULong(kErrorMask1Id, "value", 0);
    masks.error2 = m_document->GetULong(kErrorMask2Id, "value", 0);
    // Value events may arrive without any change; returning here spares the list a refill and
    // keeps its scroll position and selection.
    if (masks == m_last)
        return;
    m_last = masks;
    ++m_fillCount;
    m_count = ErrorMaskRows::CountErrors(masks);
    if (m_sideBar)
    {
        if (m_count == 0)
            HideList();
        else
            ShowList();
    }
    // AddRow appends at the current item count, so the old rows must go first. The columns and
    // their widths stay.
    m_list->DeleteAllItems();
    m_countText->SetLabel(ErrorCount.Format1(wxString::Format("%d", m_count)));
    if (m_count == 0)
        AddRow(wxString(), CatalogueTexts::NoError.GetText(), false);
    if (m_resetButton)
        m_resetButton->Enable(ErrorMaskRows::CanReset(masks));
    for (const ErrorMaskRows::Row& row : ErrorMaskRows::BuildRows(masks))
        AddRow(wxString::Format("%u", row.number), ::GetErrorText(row.number), row.bold);
}

void ControlItemError::AddRow(const wxString& number, const wxString& message, bool bold)
{
    if (!m_list)
        return;
    const long row = m_list->GetItemCount();
    // Only the rows are cut off, not the count: with five errors the side bar shows the first
    // three while the text above still says 5.
    if (m_sideBar && row >= kSideBarRows)
        return;
    const long index = m_list->InsertItem(row, " ");
    m_list->SetItem(index, 1, number);
    m_list->SetItem(index, 2, message);
    if (bold)
    {
        // A copy is made bold, so that the shared stock font stays as it is.
        wxFont font = *wxNORMAL_FONT;
        font.SetWeight(wxFONTWEIGHT_BOLD);
        m_list->SetItemFont(index, font);
    }
}

void ControlItemError::Relayout()
{
    // The side bar arranges its items itself; elsewhere the item first renews its own size limits,
    // then has its parent lay out again.
    if (auto* sideBar = dynamic_cast<SideBarPanel*>(GetParent()))
    {
        sideBar->UpdateLayout();
        return;
    }
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    if (GetParent())
        GetParent()->Layout();
}

void ControlItemError::HideList()
{
    // Without this check each refill with no errors would lay out the parent again for nothing.
    if (!m_list->IsShown())
        return;
    m_list->Hide();
    if (m_resetButton)
        m_resetButton->Hide();
    Relayout();
}

void ControlItemError::ShowList()
{
    if (m_list->IsShown())
        return;
    m_list->Show();
    if (m_resetButton)
        m_resetButton->Show();
    Relayout();
    // Scrolls after the new layout, since only then does the height include the list; the large
    // value stands for the bottom end and -1 leaves the horizontal position alone.
    if (auto* sideBar = dynamic_cast<SideBarPanel*>(GetParent()))
        sideBar->Scroll(-1, 100000);
}

void ControlItemError::LoadColumns()
{
    if (m_list)
        LoadListColumnWidths(m_list);
}

void ControlItemError::SaveColumns()
{
    if (m_list)
        SaveListColumnWidths(m_list);
}

void ControlItemError::OnValue(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemError::OnReset(wxCommandEvent&)
{
    // The list is not touched here; it changes once new mask values reach the document.
    if (m_document)
        m_document->AcknowledgeError(this);
}

void ControlItemError::ForwardDoubleClick(wxMouseEvent& event)
{
    auto* child = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (event.GetEventType() != wxEVT_LEFT_DCLICK || !GetParent() || !child)
    {
        event.Skip();
        return;
    }
    wxMouseEvent forwarded(event);
    // The click position is relative to the child, so both offsets are added to get the parent's
    // coordinates: a click at (4, 6) in a list at (5, 20) of an item at (0, 100) becomes (9, 126).
    forwarded.SetPosition(event.GetPosition() + child->GetPosition() + GetPosition());
    // The event is queued, so the parent handles it after this handler has returned.
    GetParent()->GetEventHandler()->AddPendingEvent(forwarded);
}
