#pragma once
#include <wx/panel.h>

#include <vector>

namespace qzx
{
class TaskBarItemGroup;

// A vertical stack of collapsible groups (an accordion): at most one group is expanded; a click on
// a header expands its group and collapses the open one. Expanding and collapsing post a menu
// command with the group's window id; entry clicks post one with the entry's id.
class TaskBar : public wxPanel
{
public:
    TaskBar() = default;
    explicit TaskBar(wxWindow* parent);

    // Only the kind "group"; returns the new group's number (from 1), 0 for another kind.
    int AddGroup(const wxString& kind, const wxString& label, wxWindowID id);
    bool ExpandGroup(int number);
    void CollapseGroup(int number);
    TaskBarItemGroup* FindGroup(int number) const;

    int GetExpandedGroup() const { return m_expandedGroup; }
    const std::vector<TaskBarItemGroup*>& GetGroups() const { return m_groups; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void ApplyLayout();

    int m_groupCount = 0;
    int m_expandedGroup = 0;
    std::vector<TaskBarItemGroup*> m_groups;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TaskBar);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
