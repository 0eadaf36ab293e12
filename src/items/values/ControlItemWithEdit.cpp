/*
 * Builds a row of number text or override check box, label and value field, where the field's
 * class depends on the type and unit of the value. The constructor settles that class once, and
 * GetValue and SetValue later recognise it by dynamic_cast. UpdateFromDocument carries label,
 * unit, limits and value to the row, both at the start and on each notification, while
 * OnEditCommit goes the other way. Addresses are numbers in the document but text in the field, so
 * they are converted in both directions.
 */
#include "items/values/ControlItemWithEdit.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/records/DeviceNumbers.h"
#include "device/records/NativeID.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemWithEdit, "EditwithLabel", 0)

namespace
{
constexpr double kEpsilonRel = 1.1920928955078125e-07;
constexpr double kEpsilonAbs = 1.1754943508222875e-38;
// Room between the value field's left edge and a value that fills it.
constexpr int kValueMargin = 4;
// Around the label and the value field of a row laid out "left".
constexpr int kRowBorder = 5;
} // namespace

ControlItemWithEdit::ControlItemWithEdit(const PropertyMap& properties, InverterDocument* document,
                                         wxWindow* parent, wxWindowID id, const wxPoint& position,
                                         const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    const wxString layout = m_properties.GetAsString("layout", "left");
    bool readOnly = m_properties.GetAsBool("readonly", false);
    m_displayed = m_properties.GetAsString("displayed property", "value");

    wxString idText;
    wxString label;
    bool hasOverride = false;
    ValueItemRows::DataSetPicture picture;
    // Without a held object m_kind keeps its default, the number text stays empty and no override
    // box is made.
    const bool held = m_nativeId != 0 && m_document && m_document->HasObject(m_nativeId);
    if (held)
    {
        label = m_document->GetLabel(m_nativeId);
        if (NativeIDKind(m_nativeId) == IDKind::kParameter)
        {
            idText = m_document->GetString(m_nativeId, "drevan_id", "?.?");
            picture = ValueItemRows::ChooseDataSetPicture(*m_document, m_nativeId, m_displayed);
        }
        hasOverride = m_document->HasProperty(m_nativeId, "manual override");
        // The unit is tested before the type because addresses are exchanged as doubles; tested
        // the other way round, one stored as a double would get the plain number field.
        if (m_document->GetUnit(m_nativeId) == "ipv4")
            m_kind = ValueKind::kAddress;
        else if (m_document->IsPropertyType(m_nativeId, m_displayed, "double"))
            m_kind = ValueKind::kDouble;
        else if (m_document->IsPropertyType(m_nativeId, m_displayed, "long") ||
                 m_document->IsPropertyType(m_nativeId, m_displayed, "ulong"))
            m_kind = ValueKind::kInteger;
        // A value the access level may not write is shown read-only, whatever the map says.
        if (!m_document->CanWrite(m_nativeId))
            readOnly = true;
    }
    m_label = m_properties.GetAsString("label", label);

    m_idText = new wxStaticText(this, wxID_ANY, idText, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    // A label wider than its room ends in "..." instead of wrapping onto a hidden second line,
    // which showed "Frequency setpoint" as "Frequency".
    m_labelText =
        new wxStaticText(this, wxID_ANY, m_label, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
    m_labelPointSize = m_labelText->GetFont().GetPointSize();
    // Exists only for objects with the "manual override" property, so later code has to test the
    // pointer.
    if (hasOverride)
    {
        m_overrideCheckBox = new qzx::CheckBox(this, kOverrideId, wxString());
        m_overrideCheckBox->SetToolTip(CatalogueTexts::HelpToolManOverride.GetText());
    }
    switch (m_kind)
    {
    case ValueKind::kDouble:
    {
        PropertyMap map;
        // The tolerances go in through the property map when the control is created;
        // UpdateFromDocument later adds its own properties to these.
        map.Set(SetMode::AssignOrAdd, "epsilon_rel", wxVariant(kEpsilonRel));
        map.Set(SetMode::AssignOrAdd, "epsilon_abs", wxVariant(kEpsilonAbs));
        m_valueControl = new qzx::DoubleWithUnitCtrl(this, kEditId, wxString(), wxString(), map,
                                                     wxDefaultSize, wxTE_PROCESS_ENTER);
        break;
    }
    case ValueKind::kInteger:
        m_valueControl = new qzx::Int32WithUnitCtrl(this, wxString(), wxString(), PropertyMap());
        break;
    default:
        // Serves addresses and whatever is neither double nor integer. Its content is read and set
        // as the control's label.
        m_valueControl = new qzx::TextWithUnitCtrl(this, kEditId, wxString(), wxString(), PropertyMap(),
                                                   wxDefaultSize, wxTE_PROCESS_ENTER);
        break;
    }
    if (readOnly)
    {
        m_valueControl->SetReadOnly();
        m_valueControl->SetBackgroundColour(GetReadOnlyColour());
    }

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (layout == "sidebar")
    {
        const int w = GetValueTextWidth();
        const int firstFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP;
        // The side bar has one narrow first column: the override box takes it when there is one,
        // and the number text is then left out and hidden below. A "left" row has room for both.
        if (m_overrideCheckBox)
            ValueItemRows::AddCentredCheckBox(sizer, m_overrideCheckBox, w, firstFlags);
        else
            AddControlToSizer(sizer, m_idText, w, -1, firstFlags);
        sizer->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_hasDataSetPicture = ValueItemRows::AddDataSetPicture(this, sizer, picture);
        AddControlToSizer(sizer, m_valueControl, GetLabelTextWidth() + 10, -1, wxEXPAND | wxALL);
    }
    else if (layout == "left")
    {
        if (m_overrideCheckBox)
            AddControlToSizer(sizer, m_overrideCheckBox, -1, -1,
                              wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP);
        if (!idText.empty())
            sizer->Add(m_idText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
        sizer->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxALL, kRowBorder);
        sizer->Add(m_valueControl, 0, wxEXPAND | wxALL, kRowBorder);
    }
    else
    {
        // No window owns the sizer yet, so it is deleted by hand. The return skips the handlers
        // and SetOk.
        delete sizer;
        ValueItemRows::ShowLayoutError(this, "ControlItemWithEdit.cpp", __LINE__);
        return;
    }
    // The id text takes no place when the row has no column for it.
    m_idText->Show(sizer->GetItem(m_idText) != nullptr);
    // From here on the window owns the sizer.
    SetSizer(sizer, true);
    WatchForDrag(m_labelText);
    WatchForDrag(m_valueControl);
    WatchForDrag(m_idText);
    // Fits the window to the row and sets its least size; the plain wxPanel layout afterwards
    // places the children.
    sizer->SetSizeHints(this);
    wxPanel::Layout();

    // Bound ahead of RegisterListener and the first refresh, so that events find their handlers.
    // Values and write results share one event type and differ only by id.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithEdit::OnValueNotification, this, kValueEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithEdit::OnWriteResult, this, kWriteResultId);
    Bind(qzxEVT_TEXTWITHUNIT_CHANGED, &ControlItemWithEdit::OnEditCommit, this, kEditId);
    // An edit that leaves the value unchanged is committed like a changed one.
    Bind(qzxEVT_TEXTWITHUNIT_UNCHANGED, &ControlItemWithEdit::OnEditCommit, this, kEditId);
    Bind(wxEVT_CHECKBOX, &ControlItemWithEdit::OnOverrideClicked, this, kOverrideId);

    if (m_document && m_nativeId != 0)
    {
        m_document->RegisterListener(this, kValueEventId, m_nativeId);
        UpdateFromDocument();
    }
    SetOk();
}

int ControlItemWithEdit::RowHeight(const wxWindow* parent)
{
    // The height of a "left" row without building one: the field plus its border above and below,
    // so a field 24 pixels high gives 24 + 2 * 5 = 34. It must use the same border as the sizer in
    // the constructor.
    return qzx::FieldBestSize(parent).y + 2 * kRowBorder;
}

void ControlItemWithEdit::Layout(double scale, int x0, int y0)
{
    ControlItem::Layout(scale, x0, y0);
    // Returning here leaves m_textScale at 0, so KeepValueWhole goes on widening the column of an
    // item that is not scaled.
    if (m_properties.GetAsString("scaling", wxString()) == "no")
        return;
    m_textScale = scale;
    ValueItemRows::ScaleRowTexts(*this, m_labelText, m_idText, m_labelPointSize, scale);
}

bool ControlItemWithEdit::IsAddressValue() const
{
    // Asks the document for the unit at each call and does not rely on the kind settled at
    // construction.
    return m_document && m_document->GetUnit(m_nativeId) == "ipv4";
}

wxVariant ControlItemWithEdit::GetValue()
{
    if (!m_valueControl)
        return wxVariant();
    if (auto* d = dynamic_cast<qzx::DoubleWithUnitCtrl*>(m_valueControl))
        return wxVariant(d->GetValue());
    if (auto* i = dynamic_cast<qzx::Int32WithUnitCtrl*>(m_valueControl))
        return MakeLongVariant(i->GetValue());
    // For an address this is the typed text, not a number; OnEditCommit parses it before writing.
    return wxVariant(m_valueControl->GetLabel());
}

void ControlItemWithEdit::SetValue(const wxVariant& value)
{
    if (!m_valueControl)
        return;
    // The control's class decides the conversion, not the type of the variant. In the integer
    // field a "ulong" of 4294967295 therefore becomes -1, the same 32 bits read as signed.
    if (auto* d = dynamic_cast<qzx::DoubleWithUnitCtrl*>(m_valueControl))
        d->SetValue(VariantToDouble(value, 0.0));
    else if (auto* i = dynamic_cast<qzx::Int32WithUnitCtrl*>(m_valueControl))
    {
        // A "ulong" above the signed range shows its 32 bits as the integer control holds them.
        if (value.GetType() == "ulong")
            i->SetValue(static_cast<int32_t>(VariantToULong(value, 0)));
        else
            i->SetValue(VariantToLong(value, 0));
    }
    else if (m_document)
    {
        // The document gives the address as a number; the field shows it in dotted form.
        if (IsAddressValue())
            m_valueControl->SetLabel(FormatIPv4(VariantToDouble(value, 0.0)));
        else
            m_valueControl->SetLabel(VariantToString(value));
    }
}

void ControlItemWithEdit::UpdateFromDocument()
{
    if (!m_document || !m_valueControl)
        return;
    m_label = m_document->GetLabel(m_nativeId);
    // The label is compared first, so that an ordinary value notification does not touch the text
    // or fit the row again.
    if (m_labelText->GetLabel() != m_label)
    {
        m_labelText->SetLabel(m_label);
        if (m_textScale > 0.0)
            ValueItemRows::ScaleRowTexts(*this, m_labelText, m_idText, m_labelPointSize, m_textScale);
    }
    m_valueControl->SetUnit(m_document->GetDisplayUnit(m_nativeId));

    PropertyMap map;
    m_document->CopyPropertyTo(m_nativeId, "helptext", map);
    m_document->CopyPropertyTo(m_nativeId, "prec", map);
    // The document and the control name the limits differently, so these two are copied under a
    // new name. Being copied on each refresh, limits that change while the row is open reach the
    // field.
    m_document->CopyPropertyAs(m_nativeId, "limit_lo", "minvalue", map);
    m_document->CopyPropertyAs(m_nativeId, "limit_hi", "maxvalue", map);
    m_document->CopyPropertyTo(m_nativeId, "display int as hex", map);
    m_valueControl->SetProperties(map, static_cast<int>(SetMode::AssignOrAdd));

    // A missing property is shown as 0.0.
    SetValue(m_document->GetVariant(m_nativeId, m_displayed, wxVariant(0.0)));
    ValueItemRows::ApplyValueLook(m_valueControl, *m_document, m_nativeId, m_displayed);
    // Has to follow unit, precision, value and look, since each of them can change the width of
    // the text it measures.
    KeepValueWhole();
    if (m_overrideCheckBox)
        m_overrideCheckBox->SetValue(m_document->GetBool(m_nativeId, "manual override", false));

    ValueItemRows::ShowInfoText(*this, {m_valueControl, this, m_idText, m_labelText});
}

wxSize ControlItemWithEdit::DoGetBestSize() const
{
    wxSize size = ControlItem::DoGetBestSize();
    if (!m_valueControl)
        return size;
    size = ValueItemRows::RowBestSize(*this, m_label, m_valueControl->GetSize().y);
    // The widening belongs to the row's best size; without it a sizer would give the row its old
    // width and squeeze the wider column.
    size.x += m_valueWidening;
    return size;
}

// A value wider than its column (a long unit, a large number of hours) widens the column and the
// row by what it lacks, instead of being cut at the field's edge. A scaled schematic places its
// items itself.
void ControlItemWithEdit::KeepValueWhole()
{
    // The margin is added to the text's width, so a text of 90 pixels asks for a column of 94. The
    // amount added is collected in m_valueWidening for DoGetBestSize.
    if (m_valueControl && m_textScale <= 0.0)
        ValueItemRows::WidenFieldColumn(*this, m_valueControl,
                                        m_valueControl->GetWholeTextWidth() + kValueMargin, &m_valueWidening);
}

void ControlItemWithEdit::OnValueNotification(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemWithEdit::OnEditCommit(wxCommandEvent&)
{
    if (!m_document)
        return;
    // The box of a refused write runs a loop that may delete the item's window.
    const wxWeakRef<wxWindow> self(this);
    wxVariant value = GetValue();
    if (IsAddressValue())
    {
        const double address = ParseIPv4(VariantToString(value));
        // Text that is no address never reaches the document: it is reported with code 1, the code
        // that also makes a refused write reload the value, and the field then goes back to the
        // document's address.
        if (std::isnan(address))
        {
            ValueItemRows::ShowWriteError(*this, 1);
            if (self)
                UpdateFromDocument();
            return;
        }
        // From here on an address is written like any other double.
        value = wxVariant(address);
    }
    // The document gets this item and kWriteResultId along with the value, so that the outcome can
    // be sent to OnWriteResult later.
    const int result = m_document->SetValue(m_nativeId, m_displayed, value, true, this, kWriteResultId);
    // The item is tested before the message and again after it. Result 1 brings back the
    // document's value; after other codes the typed text stays in the field for another try.
    if (result != 0 && self)
    {
        ValueItemRows::ShowWriteError(*this, result);
        if (result == 1 && self)
            UpdateFromDocument();
    }
}

void ControlItemWithEdit::OnWriteResult(wxCommandEvent& event)
{
    ValueItemRows::ShowWriteResult(*this, event);
}

void ControlItemWithEdit::OnOverrideClicked(wxCommandEvent&)
{
    if (!m_document || !m_overrideCheckBox)
        return;
    // The window is tracked because it may be gone when the write returns, and the refresh would
    // then touch a deleted item.
    const wxWeakRef<wxWindow> self(this);
    ValueItemRows::WriteManualOverride(*this, m_overrideCheckBox->GetValue(), kWriteResultId);
    // Refreshes whatever came of the write, so that the box ends up showing the document's state
    // and not merely the click.
    if (self)
        UpdateFromDocument();
}
