#pragma once
#include <wx/panel.h>

namespace qzx
{
// Base of the task bar's entries: a panel that can be expanded and collapsed.
class TaskBarItem : public wxPanel
{
public:
    TaskBarItem() = default;

    // True when the item expanded; the base cannot.
    virtual bool Expand() { return false; }
    virtual void Collapse() { m_expanded = false; }

    bool IsExpanded() const { return m_expanded; }
    int GetGroupNumber() const { return m_groupNumber; }
    void SetGroupNumber(int number) { m_groupNumber = number; }

protected:
    bool m_expanded = false;
    int m_groupNumber = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TaskBarItem);
};
} // namespace qzx
