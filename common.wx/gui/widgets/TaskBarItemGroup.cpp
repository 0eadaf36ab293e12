/*
 * Builds a group as a header above a two-column grid and turns mouse clicks into menu commands for
 * the parent. A header click goes to the TaskBar, which calls back Expand or Collapse; these show
 * or hide the grid, refit the sizes and post the group's id. Entry clicks arrive by two paths,
 * from an entry's own controls and from the bare area of the group, and both compare the release
 * with m_pressedEntry. The bare area is resolved through hit rectangles that Expand measures after
 * the layout, so they describe the layout at that moment.
 */
#include "common.wx/gui/widgets/TaskBarItemGroup.h"

#include "common.wx/base/widgets/FindItemAt.h"
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/widgets/wxGradientButton.h"

#include <wx/generic/statbmpg.h>
#include <wx/generic/stattextg.h>
#include <wx/sizer.h>

#include <algorithm>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TaskBarItemGroup, TaskBarItem);

TaskBarItemGroup::TaskBarItemGroup(wxWindow* parent, wxWindowID id, const wxString& label)
{
    // The base has just a default constructor, so the window is created here, before the children
    // that need it as their parent. The label also serves as the window's name.
    Create(parent, id, wxDefaultPosition, wxDefaultSize, 0, label);
    m_header = new wxGradientButton(this, label, wxSize(100, 100));
    m_header->SetUpperStartColour(wxColour(248, 248, 248));
    m_header->SetUpperEndColour(wxColour(222, 225, 228));
    m_header->SetLowerStartColour(wxColour(199, 203, 209));
    m_header->SetLowerEndColour(wxColour(220, 223, 226));
    m_header->SetPressedUpperColour(wxColour(200, 200, 200));
    m_header->SetPressedLowerColour(wxColour(200, 200, 200));
    m_header->SetForegroundColour(wxColour(55, 60, 67));
    m_header->SetBackgroundColour(wxColour(200, 200, 200));
    // The size given at creation is not a minimum: the sizer takes the header's best size.
    m_header->SetMinSize(wxDefaultSize);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_entrySizer = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(m_header, 0, wxEXPAND);
    sizer->SetItemMinSize(m_header, m_header->GetBestSize());
    sizer->Add(m_entrySizer, 0, wxEXPAND);
    SetSizer(sizer);
    // A new group starts collapsed, in step with m_expanded being false.
    m_entrySizer->ShowItems(false);
    sizer->SetSizeHints(this);
    Layout();
}

int TaskBarItemGroup::AddItem(int id, const wxString& label, const wxBitmap& bitmap)
{
    // Picture and text both get the entry's id, so OnEntryMouse can read the entry from whichever
    // control was pressed.
    auto* picture =
        new wxGenericStaticBitmap(this, id, bitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    auto* text = new wxGenericStaticText(this, id, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    for (wxWindow* control : {static_cast<wxWindow*>(picture), static_cast<wxWindow*>(text)})
    {
        // Mouse events do not propagate to the parent window, so OnMouse would miss clicks on
        // these controls.
        control->Bind(wxEVT_LEFT_DOWN, &TaskBarItemGroup::OnEntryMouse, this);
        control->Bind(wxEVT_LEFT_UP, &TaskBarItemGroup::OnEntryMouse, this);
    }
    // The hit rectangle stays empty until the next Expand measures it.
    m_entries.push_back(Entry{id, picture, text, wxRect()});
    m_entrySizer->Add(picture, 0, wxALL, 5);
    m_entrySizer->Add(text, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The new controls are visible by default and have to be hidden while the group is collapsed.
    if (!m_expanded)
        m_entrySizer->ShowItems(false);
    ApplySizeHints();
    return id;
}

void TaskBarItemGroup::SetItemLabel(size_t index, const wxString& label)
{
    // An index past the end is ignored.
    if (index < m_entries.size())
        m_entries[index].label->SetLabel(label);
}

void TaskBarItemGroup::SetItemBitmap(size_t index, const wxBitmap& bitmap)
{
    if (index < m_entries.size())
        m_entries[index].bitmap->SetBitmap(bitmap);
}

bool TaskBarItemGroup::RemoveItem(int id)
{
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (entry == m_entries.end())
        return false;
    // Both cells leave the grid together, which keeps each remaining picture beside its text. The
    // list entry is erased last because the deletes still read their pointers from it.
    m_entrySizer->Detach(entry->bitmap);
    m_entrySizer->Detach(entry->label);
    delete entry->bitmap;
    delete entry->label;
    m_entries.erase(entry);
    if (!m_expanded)
        m_entrySizer->ShowItems(false);
    ApplySizeHints();
    return true;
}

void TaskBarItemGroup::SetLabel(const wxString& label)
{
    if (m_header)
        m_header->SetLabel(label);
}

bool TaskBarItemGroup::Expand()
{
    m_expanded = true;
    m_entrySizer->ShowItems(true);
    GetSizer()->SetSizeHints(this);
    if (GetParent())
        GetParent()->Layout();
    // The parent's layout has given the group its new size, and this one places the entries in it.
    // The rectangles read below depend on both.
    Layout();
    for (Entry& entry : m_entries)
    {
        wxRect topLeft = m_entrySizer->GetItem(entry.bitmap)->GetRect();
        wxRect bottomRight = m_entrySizer->GetItem(entry.label)->GetRect();
        // Adds back the border of 5 from AddItem and joins the two cells. A picture of 16 x 16 at
        // (5, 35) and a text of 60 x 16 at (31, 35) give one rectangle from (0, 30) to (95, 55).
        topLeft.Inflate(5);
        bottomRight.Inflate(5);
        entry.hitRect = wxRect(topLeft.GetTopLeft(), bottomRight.GetBottomRight());
    }
    // A press made before the layout changed must not pair with a later release.
    m_pressedEntry = -1;
    PostCommand(GetId());
    return true;
}

void TaskBarItemGroup::Collapse()
{
    m_entrySizer->ShowItems(false);
    GetSizer()->SetSizeHints(this);
    if (GetParent())
        GetParent()->Layout();
    // The command is queued, so its handlers run after m_expanded is cleared below.
    PostCommand(GetId());
    m_pressedEntry = -1;
    m_expanded = false;
}

wxSize TaskBarItemGroup::DoGetBestSize() const
{
    const wxSize header = m_header ? m_header->GetTextExtent(m_header->GetLabel()) : wxSize(0, 0);
    int width = header.x + 20;
    int height = header.y;
    // Entries count whether or not the group is expanded. A header text of 60 x 15 and one entry
    // with a 16 x 16 picture and a 70 x 14 text give a width of max(80, 106) = 106 and a height of
    // 15 + 16 = 31.
    for (const Entry& entry : m_entries)
    {
        const wxSize picture =
            entry.bitmap->GetBitmap().IsOk() ? entry.bitmap->GetBitmap().GetSize() : wxSize(0, 0);
        const wxSize text = entry.label->GetTextExtent(entry.label->GetLabel());
        width = std::max(width, picture.x + text.x + 20);
        height += std::max(picture.y, text.y);
    }
    return wxSize(width, height);
}

void TaskBarItemGroup::ApplySizeHints()
{
    // Works from the inside out: the parent's hints are computed from the group's minimum size,
    // which has to be current first.
    GetSizer()->SetSizeHints(this);
    if (wxWindow* parent = GetParent())
    {
        if (parent->GetSizer())
            parent->GetSizer()->SetSizeHints(parent);
        parent->Layout();
    }
}

void TaskBarItemGroup::PostCommand(int id)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // A command event propagates upwards from the parent, so a frame can handle it like a menu
    // choice. The event object tells which group sent it, for entries too.
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    parent->GetEventHandler()->AddPendingEvent(command);
}

int TaskBarItemGroup::EntryAtHitPoint(const wxPoint& point) const
{
    const int index =
        FindItemAt(m_entries, point.x, point.y, [](const Entry& entry) { return entry.hitRect; });
    // Since -1 stands for no entry here and in the click handlers, an entry with that id could not
    // be clicked.
    return index < 0 ? -1 : m_entries[static_cast<size_t>(index)].id;
}

void TaskBarItemGroup::OnHeaderClick(wxCommandEvent&)
{
    // The click goes through the bar because the bar has to close the open group and record the
    // new one. Under another kind of parent it has no effect.
    auto* bar = dynamic_cast<TaskBar*>(GetParent());
    if (!bar)
        return;
    if (m_expanded)
        bar->CollapseGroup(m_groupNumber);
    else
        bar->ExpandGroup(m_groupNumber);
}

void TaskBarItemGroup::OnEntryMouse(wxMouseEvent& event)
{
    if (!IsEnabled())
    {
        event.Skip();
        return;
    }
    auto* control = static_cast<wxWindow*>(event.GetEventObject());
    if (event.LeftDown())
    {
        // The control's id is the entry's id, so no search is needed for the press.
        m_pressedEntry = control->GetId();
        return;
    }
    // GTK delivers the release to the control the button went down on: the entry under the
    // pointer is found as the window under it would have been.
    const wxPoint screen = control->ClientToScreen(event.GetPosition());
    int released = -1;
    bool onControl = false;
    for (const Entry& entry : m_entries)
        if (entry.bitmap->GetScreenRect().Contains(screen) || entry.label->GetScreenRect().Contains(screen))
        {
            released = entry.id;
            onControl = true;
            break;
        }
    // A release in the padding around the controls still counts: pressing a picture and letting go
    // in the gap before its text finds the same entry.
    if (!onControl && GetScreenRect().Contains(screen))
        released = EntryAtHitPoint(ScreenToClient(screen));
    // Pressing entry 7 and releasing over entry 9 posts nothing.
    if (released != -1 && released == m_pressedEntry)
        PostCommand(released);
}

void TaskBarItemGroup::OnMouse(wxMouseEvent& event)
{
    if (!IsEnabled())
    {
        event.Skip();
        return;
    }
    // These events come from the group's own area, so the position is already in the coordinates
    // of the hit rectangles.
    if (event.LeftDown())
        m_pressedEntry = EntryAtHitPoint(event.GetPosition());
    else if (event.LeftUp())
    {
        const int released = EntryAtHitPoint(event.GetPosition());
        if (released != -1 && released == m_pressedEntry)
            PostCommand(released);
    }
    else if (event.Leaving())
        m_pressedEntry = -1;
    else
        event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(TaskBarItemGroup, TaskBarItem)
    EVT_BUTTON(wxGradientButton::kWindowId, TaskBarItemGroup::OnHeaderClick)
    EVT_MOUSE_EVENTS(TaskBarItemGroup::OnMouse)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
