/*
 * Stacks collapsible groups in a vertical sizer and finds them by number. A click on a group's
 * header comes back here as ExpandGroup or CollapseGroup, which let the group change itself and
 * then refit the bar and its parent. ExpandGroup first closes the group recorded in
 * m_expandedGroup, where 0 stands for none.
 */
#include "common.wx/gui/widgets/TaskBar.h"

#include "common.wx/gui/widgets/TaskBarItemGroup.h"

#include <wx/sizer.h>

#include <algorithm>

// Registered under its qualified name.
wxIMPLEMENT_DYNAMIC_CLASS(qzx::TaskBar, wxPanel);

namespace qzx
{
TaskBar::TaskBar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SUNKEN,
              "TaskBar")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

int TaskBar::AddGroup(const wxString& kind, const wxString& label, wxWindowID id)
{
    if (kind != "group")
        return 0;
    auto* group = new TaskBarItemGroup(this, id, label);
    // Numbers start at 1, which leaves 0 free to mean no group.
    group->SetGroupNumber(++m_groupCount);
    GetSizer()->Add(group, 0, wxEXPAND);
    Layout();
    m_groups.push_back(group);
    return m_groupCount;
}

bool TaskBar::ExpandGroup(int number)
{
    TaskBarItemGroup* group = FindGroup(number);
    if (!group)
        return false;
    // With nothing open the number is 0, FindGroup gives null and the call does nothing. It has to
    // come before the assignment below, because CollapseGroup resets m_expandedGroup to 0.
    CollapseGroup(m_expandedGroup);
    if (!group->Expand())
        return false;
    m_expandedGroup = number;
    ApplyLayout();
    return true;
}

void TaskBar::CollapseGroup(int number)
{
    TaskBarItemGroup* group = FindGroup(number);
    if (!group)
        return;
    group->Collapse();
    m_expandedGroup = 0;
    ApplyLayout();
}

TaskBarItemGroup* TaskBar::FindGroup(int number) const
{
    const auto found =
        std::find_if(m_groups.begin(), m_groups.end(),
                     [number](const TaskBarItemGroup* group) { return group->GetGroupNumber() == number; });
    return found == m_groups.end() ? nullptr : *found;
}

wxSize TaskBar::DoGetBestSize() const
{
    wxSize best(0, 0);
    for (const TaskBarItemGroup* group : m_groups)
    {
        // The widest group sets the width and the heights add up: 80 x 20 and 100 x 30 give 100 x
        // 50.
        const wxSize size = group->GetBestSize();
        best.x = std::max(best.x, size.x);
        best.y += size.y;
    }
    return best;
}

void TaskBar::ApplyLayout()
{
    GetSizer()->SetSizeHints(this);
    if (wxWindow* parent = GetParent())
        parent->Layout();
}

// clang-format off
wxBEGIN_EVENT_TABLE(TaskBar, wxPanel)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
