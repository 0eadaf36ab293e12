#pragma once
// Row of kind "EditwithLabel": a device value with its number, label and unit, typed in and
// written through the document; an optional check box writes "manual override".
#include "items/ControlItem.h"

class wxStaticText;
namespace qzx
{
class CheckBox;
class TextWithUnitCtrl;
class TransparentStaticBitmap;
} // namespace qzx

class ControlItemWithEdit : public ControlItem
{
public:
    static constexpr int kValueEventId = 6046;
    static constexpr int kEditId = 6047;
    static constexpr int kWriteResultId = 6048;
    static constexpr int kOverrideId = 6049;

    ControlItemWithEdit(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                        const wxString& name);

    // The height of a row in the parent's font, as its value field and the border around it take:
    // the room a row keeps where its value may come only later.
    static int RowHeight(const wxWindow* parent);

    using ControlItem::Layout;
    // The base layout; under scaling the label and number texts follow the scale.
    void Layout(double scale, int x0, int y0) override;
    wxVariant GetValue() override;
    void SetValue(const wxVariant& value) override;
    // Shows the document's state of the object.
    void UpdateFromDocument();

    qzx::TextWithUnitCtrl* GetValueControl() const { return m_valueControl; }
    qzx::CheckBox* GetOverrideCheckBox() const { return m_overrideCheckBox; }
    wxStaticText* GetIdText() const { return m_idText; }
    wxStaticText* GetLabelText() const { return m_labelText; }
    bool HasDataSetPicture() const { return m_hasDataSetPicture; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnValueNotification(wxCommandEvent& event);
    void OnEditCommit(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnOverrideClicked(wxCommandEvent& event);
    bool IsAddressValue() const;
    void KeepValueWhole();

    qzx::TextWithUnitCtrl* m_valueControl = nullptr;
    wxString m_label;
    wxStaticText* m_idText = nullptr;
    wxStaticText* m_labelText = nullptr;
    int m_labelPointSize = 0;
    double m_textScale = 0.0; // the scale of the last scaled layout, 0 before
    int m_valueWidening = 0;  // what the value column grew beyond its set width
    bool m_hasDataSetPicture = false;
    qzx::CheckBox* m_overrideCheckBox = nullptr;
    wxString m_displayed;
    enum class ValueKind
    {
        kText,
        kAddress,
        kDouble,
        kInteger,
    } m_kind = ValueKind::kText;
};
