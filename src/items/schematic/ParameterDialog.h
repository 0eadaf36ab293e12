#pragma once
// A modal dialog with the items of one parameter group of a document in one column; an item's
// context menu copies it to the side bar.
#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class wxBoxSizer;
class wxContextMenuEvent;
class wxPanel;

class ParameterDialog : public wxDialog
{
    wxDECLARE_CLASS(ParameterDialog);

public:
    static constexpr int ID_ADD_TO_SIDEBAR = 6150;

    ParameterDialog(const wxString& title, wxWindow* parent, InverterDocument* document, int group,
                    const wxString& name);
    ~ParameterDialog() override;

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    int GetGroup() const { return m_group; }
    // The item a context menu at the point (in client coordinates of the inner panel) is for;
    // -1 when none.
    int FindItemIndexAt(const wxPoint& point) const;
    // The command of "Add to sidebar" for the item of the index, posted to the main frame.
    void AddToSidebar(int index);

private:
    void CreateItems();
    void FillItems(wxBoxSizer* sizer);
    void AddItem(wxBoxSizer* sizer, uint32_t nativeId);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSidebar(wxCommandEvent& event);
    void OnIgnoredCommand(wxCommandEvent& event);

    InverterDocument* m_document;
    int m_group;
    wxPanel* m_panel = nullptr;
    std::vector<ControlItem*> m_items;
    std::vector<uint32_t> m_ids;
    int m_menuItem = -1;
};
