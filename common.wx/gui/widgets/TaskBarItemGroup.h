#pragma once
#include "common.wx/gui/widgets/TaskBarItem.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <vector>

class wxCommandEvent;
class wxFlexGridSizer;
class wxGenericStaticBitmap;
class wxGenericStaticText;
class wxGradientButton;
class wxMouseEvent;

namespace qzx
{
// One group of the task bar: a gradient header button and below it entries of a bitmap and a
// label, shown only while the group is expanded. An entry counts as clicked when the left button
// goes down and up on it; the click posts a menu command with the entry's id to the task bar.
class TaskBarItemGroup : public TaskBarItem
{
public:
    TaskBarItemGroup() = default;
    TaskBarItemGroup(wxWindow* parent, wxWindowID id, const wxString& label);

    int AddItem(int id, const wxString& label, const wxBitmap& bitmap);
    void SetItemLabel(size_t index, const wxString& label);
    void SetItemBitmap(size_t index, const wxBitmap& bitmap);
    bool RemoveItem(int id);
    // The header's label (not repainted).
    void SetLabel(const wxString& label) override;

    bool Expand() override;
    void Collapse() override;

    wxGradientButton* GetHeader() const { return m_header; }
    size_t GetItemCount() const { return m_entries.size(); }
    wxGenericStaticBitmap* GetItemBitmap(size_t index) const { return m_entries.at(index).bitmap; }
    wxGenericStaticText* GetItemLabel(size_t index) const { return m_entries.at(index).label; }
    // In the group's client coordinates, as taken at the last expand.
    wxRect GetItemHitRect(size_t index) const { return m_entries.at(index).hitRect; }
    int GetPressedEntry() const { return m_pressedEntry; }

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Entry
    {
        int id;
        wxGenericStaticBitmap* bitmap;
        wxGenericStaticText* label;
        wxRect hitRect;
    };

    void ApplySizeHints();
    void PostCommand(int id);
    // The entry whose hit rectangle holds the point of the group's client area; -1 for none.
    int EntryAtHitPoint(const wxPoint& point) const;
    void OnHeaderClick(wxCommandEvent& event);
    void OnEntryMouse(wxMouseEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxGradientButton* m_header = nullptr;
    wxFlexGridSizer* m_entrySizer = nullptr;
    std::vector<Entry> m_entries;
    int m_pressedEntry = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TaskBarItemGroup);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
