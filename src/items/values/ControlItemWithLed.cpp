/*
 * Shows one boolean of the document as a lamp and writes it back when the user clicks the on/off
 * button or the override box. The constructor builds the child windows that the object and the
 * layout call for, then registers as a listener; after that, notifications lead to
 * UpdateFromDocument, which copies the document's state into the widgets. Clicks go the other way,
 * into the document, and a later write result arrives as an event of its own. Child pointers stay
 * null where a part was not built, so the methods test them before use.
 */
#include "items/values/ControlItemWithLed.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "app/ValueFonts.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/instruments/awxLed.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/records/NativeID.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemWithLed, "ItemWithLed", 0)

namespace
{
qzx::ResTextButton OnOffLeft("on/off", "CtrlItemLed");
qzx::ResTextButton OnOffSidebar("on/off", "CtrlItemLedSidebar");

constexpr int kGreen = 3;
} // namespace

ControlItemWithLed::ControlItemWithLed(const PropertyMap& properties, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& position,
                                       const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    const wxString layout = m_properties.GetAsString("layout", "left");
    wxString idText;
    wxString label;
    bool hasOverride = false;
    // An object the document does not have ends construction before any child exists. A row with
    // id 0 skips this block, so its label can come from the properties alone and m_document may
    // still be null below.
    if (m_nativeId != 0)
    {
        if (!m_document || !m_document->HasObject(m_nativeId))
            return;
        label = m_document->GetLabel(m_nativeId);
        if (NativeIDKind(m_nativeId) == IDKind::kParameter)
            idText = m_document->GetString(m_nativeId, "drevan_id", "?.?");
        hasOverride = m_document->HasProperty(m_nativeId, "manual override");
    }
    // A label in the row's properties wins over the document's, which serves as the default.
    m_label = m_properties.GetAsString("label", label);

    if (hasOverride)
    {
        m_overrideCheckBox = new qzx::CheckBox(this, kOverrideId, wxString());
        m_overrideCheckBox->SetToolTip(CatalogueTexts::HelpToolManOverride.GetText());
    }
    if (m_document && m_document->CanWrite(m_nativeId))
    {
        // The button text depends on the layout, so a writable row rejects an unknown one here; a
        // read-only row gets as far as the sizer before it does.
        if (layout != "left" && layout != "sidebar")
        {
            ValueItemRows::ShowLayoutError(this, "ControlItemWithLed.cpp", __LINE__);
            return;
        }
        m_button = new wxButton(this, kButtonId, (layout == "left" ? OnOffLeft : OnOffSidebar).GetText());
    }
    m_lamp = new awxLed(this, wxPoint(0, 0), wxSize(awxLed::kIconSize, awxLed::kIconSize));
    m_lamp->SetColour(kGreen);
    m_changeMark = new wxStaticText(this, wxID_ANY, " ");
    m_changeMark->SetFont(GetModifiedOnlineFont());
    m_changeMark->SetForegroundColour(GetModifiedOnlineColour());
    m_labelText = new wxStaticText(this, wxID_ANY, m_label);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const int buttonHeight = m_button ? ValueItemRows::TextControlHeight(this) + 2 : 0;
    if (layout == "sidebar")
    {
        m_idText = new wxStaticText(this, wxID_ANY, idText, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        const int w = GetValueTextWidth();
        if (m_overrideCheckBox)
        {
            // The check box takes the column of the id text, which stays on as a hidden child.
            ValueItemRows::AddCentredCheckBox(sizer, m_overrideCheckBox, w,
                                              wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP);
            m_idText->Hide();
        }
        else
            AddControlToSizer(sizer, m_idText, w, -1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP);
    }
    else if (layout == "left")
    {
        if (m_overrideCheckBox)
            AddControlToSizer(sizer, m_overrideCheckBox, -1, -1,
                              wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP);
    }
    else
    {
        // SetSizer has not yet given the sizer to the window, so it would leak if it were not
        // deleted here.
        delete sizer;
        ValueItemRows::ShowLayoutError(this, "ControlItemWithLed.cpp", __LINE__);
        return;
    }
    sizer->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(m_lamp, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    sizer->Add(m_changeMark, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    const int lampWidth = m_lamp->GetSize().x;
    // The button or an empty space takes what the lamp leaves of the label text width. With a
    // width of 150 and a lamp 20 wide, the button gets 120 and the space 125.
    if (layout == "sidebar")
    {
        if (m_button)
            AddControlToSizer(sizer, m_button, GetLabelTextWidth() - 10 - lampWidth, buttonHeight,
                              wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM);
        else
            sizer->Add(GetLabelTextWidth() - 5 - lampWidth, 0);
    }
    else if (m_button)
    {
        int textWidth = 0;
        // Menu codes such as the "&" of a mnemonic are not drawn, so they must not count in the
        // width; the two blanks and the extra 5 pixels leave room beside the text.
        GetTextExtent(wxStripMenuCodes(m_button->GetLabel()) + "  ", &textWidth, nullptr);
        AddControlToSizer(sizer, m_button, textWidth + 5, buttonHeight, wxEXPAND | wxALL);
    }
    SetSizer(sizer, true);
    WatchForDrag(m_labelText);
    if (m_idText)
        WatchForDrag(m_idText);
    WatchForDrag(m_lamp);
    sizer->SetSizeHints(this);
    wxPanel::Layout();

    // The first two handlers share an event type and are told apart by id alone. Binding comes
    // before RegisterListener so that a notification finds its handler.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithLed::OnValueNotification, this, kValueEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithLed::OnWriteResult, this, kWriteResultId);
    Bind(wxEVT_CHECKBOX, &ControlItemWithLed::OnOverrideClicked, this, kOverrideId);
    Bind(wxEVT_BUTTON, &ControlItemWithLed::OnToggleClicked, this, kButtonId);

    // m_document cannot be null here: with a non-zero id, the check at the top has already
    // returned in that case.
    if (m_nativeId != 0)
    {
        m_document->RegisterListener(this, kValueEventId, m_nativeId);
        UpdateFromDocument();
    }
    // Reached only by a fully built row; the early returns above all skip it.
    SetOk();
}

bool ControlItemWithLed::AcceptsFocus() const
{
    return m_overrideCheckBox || m_button;
}

// Returns the lamp's raw state, so a blinking lamp is not reduced to plain on; 0 if no lamp was
// built.
wxVariant ControlItemWithLed::GetValue()
{
    return MakeLongVariant(m_lamp ? m_lamp->GetState() : 0);
}

// Changes the lamp alone: nothing goes to the document, and the next update from there replaces
// the state.
void ControlItemWithLed::SetValue(const wxVariant& value)
{
    if (m_lamp)
        m_lamp->SetState(VariantToLong(value, 0));
}

// An unknown object or a "value" that is not a bool leaves the widgets as they are.
void ControlItemWithLed::UpdateFromDocument()
{
    if (!m_document || !m_document->HasObject(m_nativeId) ||
        !m_document->IsPropertyType(m_nativeId, "value", "bool"))
        return;
    if (m_overrideCheckBox)
        m_overrideCheckBox->SetValue(m_document->GetBool(m_nativeId, "manual override", false));
    if (m_lamp)
        m_lamp->SetState(m_document->GetBool(m_nativeId, "value", false) ? awxLed::kOn : awxLed::kOff);
    if (m_changeMark)
        m_changeMark->SetLabel(m_document->IsPropertyModified(m_nativeId, "value") ? "!" : " ");
    // The list may hold null pointers: m_button in a row without write permission, m_idText in the
    // "left" layout.
    ValueItemRows::ShowInfoText(*this, {this, m_lamp, m_button, m_idText, m_labelText});
}

wxSize ControlItemWithLed::DoGetBestSize() const
{
    // Without a lamp, construction stopped early and there is no row to measure.
    if (!m_lamp)
        return ControlItem::DoGetBestSize();
    return ValueItemRows::RowBestSize(*this, m_label);
}

void ControlItemWithLed::OnValueNotification(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemWithLed::OnWriteResult(wxCommandEvent& event)
{
    ValueItemRows::ShowWriteResult(*this, event);
}

void ControlItemWithLed::OnOverrideClicked(wxCommandEvent&)
{
    if (!m_document || !m_overrideCheckBox)
        return;
    // The write may destroy the row, so self is tested after the call. On a non-zero result the
    // box goes back to the document's state.
    const wxWeakRef<wxWindow> self(this);
    if (ValueItemRows::WriteManualOverride(*this, m_overrideCheckBox->GetValue(), kWriteResultId) != 0 &&
        self)
        UpdateFromDocument();
}

void ControlItemWithLed::OnToggleClicked(wxCommandEvent&)
{
    if (!m_document || !m_lamp)
        return;
    // A blinking lamp counts as on.
    const bool value = m_lamp->GetState() == awxLed::kOff;
    // The box of a refused write runs a loop that may delete the item's window.
    const wxWeakRef<wxWindow> self(this);
    // The lamp is not touched here: it follows the document. A lit or blinking lamp writes false,
    // a dark one true.
    const int result =
        m_document->SetValue(m_nativeId, "value", wxVariant(value), true, this, kWriteResultId);
    if (result != 0 && self)
    {
        ValueItemRows::ShowWriteError(*this, result);
        // The error box can also delete the row, hence the second test of self. Only result 1
        // rereads the document.
        if (result == 1 && self)
            UpdateFromDocument();
    }
}
