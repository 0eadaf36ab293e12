#pragma once
// Item of kind "ListCtrlError": the drive's active errors as a list with their count, and on a
// device document a Reset button that acknowledges them.
#include "items/ControlItem.h"
#include "items/core/ErrorMaskRows.h"

#include <vector>

class wxButton;
class wxListCtrl;
class wxMouseEvent;
class wxStaticText;

class ControlItemError : public ControlItem
{
public:
    static constexpr int kValueEventId = 6046;
    static constexpr int kListId = 6047;
    static constexpr int kResetId = 6048;
    static constexpr uint32_t kErrorMask1Id = 0x70075;
    static constexpr uint32_t kHighlightMask2Id = 0x70076;
    static constexpr uint32_t kErrorMask2Id = 0x70077;
    static constexpr uint32_t kHighlightMask1Id = 0x7008D;
    // Rows shown in the side bar at most.
    static constexpr int kSideBarRows = 3;
    // Rows the list keeps room for elsewhere, however small its window.
    static constexpr int kListMinRows = 2;

    ControlItemError(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                     const wxString& name);
    ~ControlItemError() override;

    bool AcceptsFocus() const override;
    void RequestValues() override;
    // Refills the list when one of the four masks changed.
    void UpdateFromDocument();

    wxListCtrl* GetList() const { return m_list; }
    wxButton* GetResetButton() const { return m_resetButton; }
    wxStaticText* GetCountText() const { return m_countText; }
    int GetCount() const { return m_count; }
    // How often the list was filled.
    int GetFillCount() const { return m_fillCount; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void CreateList();
    void AddRow(const wxString& number, const wxString& message, bool bold);
    void HideList();
    void ShowList();
    void Relayout();
    void LoadColumns();
    void SaveColumns();
    void OnValue(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void ForwardDoubleClick(wxMouseEvent& event);

    wxStaticText* m_countText = nullptr;
    wxListCtrl* m_list = nullptr;
    wxButton* m_resetButton = nullptr;
    std::vector<uint32_t> m_ids;
    ErrorMaskRows::Masks m_last{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    int m_count = 0;
    bool m_sideBar = false;
    int m_fillCount = 0;
};
