#pragma once
// A scrolled centre panel of control items created for fixed native ids, whose context menu copies
// the item under the mouse to the side bar.
#include "frames/MainPanelWithGradient.h"

#include <cstdint>
#include <vector>

class ControlItem;
class wxContextMenuEvent;

class MainPanelWithControlItems : public MainPanelWithGradient
{
public:
    static constexpr int ID_ADD_TO_SIDEBAR = 6001;

    MainPanelWithControlItems() = default;
    MainPanelWithControlItems(InverterDocument* document, wxWindow* parent, const wxString& name);

    // The default item of the id, appended to the sizer and the items; ids without a fitting
    // kind are skipped.
    void AddItem(wxSizer* sizer, uint32_t nativeId);
    // Every item requests its value; nothing without a document.
    void RequestValues() override;
    // Index of the first item whose rectangle holds the client point; -1 when none.
    int FindItemAt(const wxPoint& point) const;

    const std::vector<ControlItem*>& GetItems() const { return m_items; }

protected:
    // The gap between item groups: 10 plus the height of a single-line text control.
    int GapSize();

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);

    std::vector<ControlItem*> m_items;
    int m_contextIndex = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MainPanelWithControlItems);
    wxDECLARE_EVENT_TABLE();
};
