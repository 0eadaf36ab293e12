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

    using ControlItem::Layout;
    // The base layout; under scaling the label and number texts follow the scale.
    void Layout(double scale, int x0, int y0) override;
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
    void KeepTextWhole();

    qzx::ChoiceCtrl* m_choice = nullptr;
    wxString m_label;
    wxStaticText* m_idText = nullptr;
    wxStaticText* m_labelText = nullptr;
    int m_labelPointSize = 0;
    double m_textScale = 0.0;   // the scale of the last scaled layout, 0 before
    int m_choiceWidening = 0;   // what the choice column grew beyond its set width
    wxSize m_setColumnSize;     // the least size the layout gave the choice's column
    wxString m_measuredEntries; // the value table and template the widest entry was measured for
    int m_widestEntry = 0;      // the field width its widest entry needs
    bool m_hasDataSetPicture = false;
    wxString m_displayed;
};
