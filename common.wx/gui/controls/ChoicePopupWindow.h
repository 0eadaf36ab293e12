#pragma once
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/base/controls/ChoiceEntries.h"
#include "common.wx/base/controls/ChoiceTypeAhead.h"
#include "common.wx/gui/controls/PopupArrangement.h"
#include "common.wx/gui/controls/PopupWindow.h"

class wxBoxSizer;
class wxComboBox;

namespace qzx
{
// The popup in which a choice is picked: a read-only list laid over the owner's field with OK and
// Cancel buttons and an optional help text. Confirms with the chosen number as a "long".
class ChoicePopupWindow : public PopupWindow
{
public:
    static constexpr int ID_OK = 6001;
    static constexpr int ID_CANCEL = 6002;
    static constexpr int ID_LIST = 6003;

    ChoicePopupWindow(wxWindow* parent, const PropertyMap& properties, const wxPoint& position,
                      const wxSize& listSize, const wxString& name = "qzxChoicePopupWindowNameStr");
    ~ChoicePopupWindow() override;

    // Confirms with the number of the selected entry (the start value when none is selected).
    void ConfirmSelection(int code);
    // Keeps the list on the target point and on a display.
    void UpdateLayout();

    void MoveTo(const wxPoint& screenPoint) override;
    // The key that started the edit is the first one typed (ChoiceTypeAhead).
    void InjectKey(wxKeyEvent& event) override;

    wxComboBox* GetList() const { return m_list; }
    const ChoiceEntries& GetEntries() const { return m_entries; }
    // The list's drop-down is open.
    bool IsListDropped() const { return m_listDropped; }

private:
    void OnListKeyDown(wxKeyEvent& event);
    void OnListSelected(wxCommandEvent& event);
    // Types the character into the list; false when it is none.
    bool TypeCharacter(wxChar c);
    void OnOk(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);
    void OnPaint(wxPaintEvent& event);
    void DropDown();
    void OnListDropDown(wxCommandEvent& event);
    void OnListCloseUp(wxCommandEvent& event);
    void EndListDropDown();

    wxComboBox* m_list = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    PopupArrangement m_arrangement;
    ChoiceEntries m_entries;
    ChoiceTypeAhead m_typeAhead;
    bool m_dropDownOnShow = false;

    // The list's drop-down holds the keyboard.
    bool m_listDropped = false;
    wxPoint m_target;

    wxDECLARE_EVENT_TABLE();
};

// Creates the popup and shows it.
ChoicePopupWindow* ShowChoicePopup(const PropertyMap& properties, wxWindow* parent, const wxPoint& position,
                                   const wxSize& listSize);
} // namespace qzx
