#pragma once
// Row of kind "ChoiceWithLabel": an enumerated device value shown as the text of its value table,
// picked from a popup list and written through the document.
#include "items/ControlItem.h"

class wxStaticText;
namespace qzx
{
class ChoiceCtrl;
}

class ControlItemWithChoice : public ControlItem
{
public:
    static constexpr int kValueEventId = 6046;
    static constexpr int kChoiceId = 6047;
    static constexpr int kWriteResultId = 6049;

    ControlItemWithChoice(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                          const wxString& name);

    wxVariant GetValue() override;
    void SetValue(const wxVariant& value) override;
    // Shows the document's state of the object.
    void UpdateFromDocument();

    qzx::ChoiceCtrl* GetChoiceControl() const { return m_choice; }
    wxStaticText* GetIdText() const { return m_idText; }
    wxStaticText* GetLabelText() const { return m_labelText; }
    bool HasDataSetPicture() const { return m_hasDataSetPicture; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnValueNotification(wxCommandEvent& event);
    void OnChoiceCommit(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);

    qzx::ChoiceCtrl* m_choice = nullptr;
    wxString m_label;
    wxStaticText* m_idText = nullptr;
    wxStaticText* m_labelText = nullptr;
    bool m_hasDataSetPicture = false;
    wxString m_displayed;
};
