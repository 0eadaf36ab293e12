/*
 * A field that shows a number as the text of a choice and is edited through a popup. The property
 * map holds the value, the choice list and the options of the edit; the drawn text is a cached
 * copy made from it. Mouse and keys lead to StartEdit, which hands the map to the popup. The popup
 * answers with an OK or a cancel event, whose handler updates the field, settles the focus and
 * tells the parent.
 */
#include "common.wx/gui/controls/ChoiceCtrl.h"

#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/controls/ChoiceEntries.h"
#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/windows/KeyboardFocus.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"

#include <wx/dcclient.h>
#include <wx/weakref.h>
#include <wx/settings.h>

// EDIT is sent before the popup opens; the popup's end sends one of the other three. UNCHANGED
// also comes from Enter pressed on the field without an edit.
wxDEFINE_EVENT(qzxEVT_CHOICECTRL_EDIT, wxCommandEvent);
wxDEFINE_EVENT(qzxEVT_CHOICECTRL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(qzxEVT_CHOICECTRL_UNCHANGED, wxCommandEvent);
wxDEFINE_EVENT(qzxEVT_CHOICECTRL_CANCELLED, wxCommandEvent);

namespace qzx
{
namespace
{
// Room between the field's edges and its text.
constexpr int kTextMargin = 3;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ChoiceCtrl, wxControl);

// clang-format off
wxBEGIN_EVENT_TABLE(ChoiceCtrl, wxControl)
    EVT_PAINT(ChoiceCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(ChoiceCtrl::OnEraseBackground)
    EVT_MOUSE_EVENTS(ChoiceCtrl::OnMouse)
    EVT_SET_FOCUS(ChoiceCtrl::OnSetFocus)
    EVT_KILL_FOCUS(ChoiceCtrl::OnKillFocus)
    EVT_CHAR(ChoiceCtrl::OnChar)
    EVT_POPUP_OK(wxID_ANY, ChoiceCtrl::OnPopupOK)
    EVT_POPUP_CANCEL(wxID_ANY, ChoiceCtrl::OnPopupCancel)
wxEND_EVENT_TABLE()
// clang-format on

ChoiceCtrl::ChoiceCtrl()
{
    Init();
}

ChoiceCtrl::ChoiceCtrl(wxWindow* parent)
{
    Init();
    // wxWANTS_CHARS lets keys such as Tab and Enter reach OnChar instead of being used up by
    // dialog navigation.
    wxControl::Create(parent, kWindowId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | 0x0400,
                      wxDefaultValidator, "qzxChoiceCtrl");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The base class call leaves m_fieldBackground, which fills the field, at its initial value;
    // the override would replace it.
    wxControl::SetBackgroundColour(*wxWHITE);
    SetForegroundColour(*wxBLACK);
    UpdateText();
    SetInitialSize();
}

ChoiceCtrl::ChoiceCtrl(wxWindow* parent, const PropertyMap& properties, wxWindowID id)
    : m_properties(properties)
{
    Init();
    wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "qzxChoiceCtrl");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::SetBackgroundColour(*wxWHITE);
    SetForegroundColour(*wxBLACK);
    UpdateText();
    SetInitialSize();
}

void ChoiceCtrl::Init()
{
    m_disabledText = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
}

bool ChoiceCtrl::Enable(bool enable)
{
    // The base class returns false when the state does not change, and then no repaint is needed.
    if (!wxControl::Enable(enable))
        return false;
    Refresh();
    return true;
}

bool ChoiceCtrl::SetBackgroundColour(const wxColour& colour)
{
    m_fieldBackground = colour;
    Refresh();
    return wxControl::SetBackgroundColour(colour);
}

bool ChoiceCtrl::SetProperties(const PropertyMap& source, int setMode)
{
    const bool result = m_properties.SetPropertiesFrom(source, static_cast<SetMode>(setMode));
    Refresh();
    return result;
}

int32_t ChoiceCtrl::GetValue() const
{
    return m_properties.GetAsLong("value", 0);
}

bool ChoiceCtrl::SetValue(int32_t value)
{
    bool changed = false;
    if (value != GetValue())
    {
        // The new value is written only when it differs from GetValue(), which falls back to 0;
        // setting 0 on a field without a value therefore stores nothing and returns false.
        m_properties.Set(SetMode::AssignOrAdd, "value", MakeLongVariant(value), &changed);
        if (changed)
            Refresh();
    }
    // Runs for an equal value too, so the text picks up changes made to the choice list since the
    // last call.
    UpdateText();
    return changed;
}

void ChoiceCtrl::AddChoice(const wxString& text)
{
    m_properties.SetString("choice_list", AppendChoiceText(m_properties.GetAsString("choice_list"), text));
}

void ChoiceCtrl::ClearChoices()
{
    m_properties.SetString("choice_list", wxString());
}

void ChoiceCtrl::SetReadOnly()
{
    // The guard applies the click setting once, however often this is called.
    if (!m_readOnly)
        TakeFocusFromClicksOnly(this);
    m_readOnly = true;
    Refresh();
}

void ChoiceCtrl::SetDisabledTextColour(const wxColour& colour)
{
    m_disabledText = colour;
    Refresh();
}

void ChoiceCtrl::UpdateText()
{
    // Drawing and copying use this cached text, not the properties.
    m_text = FormatChoiceText(m_properties);
}

// Returns false without any event for a read-only field. The options must be in the property map
// before ShowChoicePopup receives it.
bool ChoiceCtrl::StartEdit(const wxString& startKey, bool dropDown)
{
    if (m_readOnly)
        return false;
    m_properties.SetBool("show_drop_down_list", dropDown);
    if (startKey.empty())
        m_properties.Remove("choice_start_key");
    else
        m_properties.SetString("choice_start_key", startKey);
    Notify(qzxEVT_CHOICECTRL_EDIT);
    ShowChoicePopup(m_properties, this, ClientToScreen(GetClientRect().GetPosition()), GetClientSize());
    return true;
}

wxSize ChoiceCtrl::DoGetBestSize() const
{
    return FieldBestSize(this);
}

int ChoiceCtrl::GetFieldWidthFor(const wxString& text, const wxFont& font) const
{
    int width = 0;
    GetTextExtent(text, &width, nullptr, nullptr, nullptr, &font);
    // The last two terms add the window's borders: a text of 50 pixels with borders of 4 in all
    // needs 50 + 6 + 4 = 60.
    return width + 2 * kTextMargin + GetSize().x - GetClientSize().x;
}

wxArrayString ChoiceCtrl::GetEntryTexts() const
{
    return BuildChoiceEntries(m_properties).texts;
}

bool ChoiceCtrl::Notify(const wxEventType& type)
{
    return NotifyFieldParent(this, type, GetValue());
}

void ChoiceCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawField(dc);
}

void ChoiceCtrl::DrawField(wxDC& dc)
{
    const int state = SaveDCState(dc);
    const wxRect client = GetClientRect();
    const bool enabled = IsEnabled();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(enabled ? m_fieldBackground : m_disabledBackground));
    dc.DrawRectangle(client);
    dc.SetFont(GetFont());
    dc.SetTextForeground(enabled ? GetForegroundColour() : m_disabledText);
    dc.SetTextBackground(enabled ? GetBackgroundColour() : m_disabledBackground);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    wxRect textRect = client;
    textRect.Deflate(kTextMargin, 0);
    dc.SetClippingRegion(textRect);
    dc.DrawLabel(m_text, textRect, m_alignment);
    dc.DestroyClippingRegion();
    // The state is restored before the focus rectangle is drawn, so that it runs around the whole
    // client area, unaffected by the text's pen, brush and clipping.
    RestoreDCState(state, dc);
    if (m_hasFocus)
        DrawFocusRectangle(client, dc);
}

// Left empty without Skip() so that nothing is erased before OnPaint, which fills the whole client
// area itself.
void ChoiceCtrl::OnEraseBackground(wxEraseEvent&) {}

void ChoiceCtrl::OnMouse(wxMouseEvent& event)
{
    if (HandleFieldMouse(this, event))
        StartEdit(wxEmptyString, true);
}

void ChoiceCtrl::OnSetFocus(wxFocusEvent& event)
{
    TrackFieldFocus(this, m_hasFocus, true, event);
}

void ChoiceCtrl::OnKillFocus(wxFocusEvent& event)
{
    TrackFieldFocus(this, m_hasFocus, false, event);
}

void ChoiceCtrl::OnChar(wxKeyEvent& event)
{
    // Keys of an edit go to its popup's field; a key here means the focus came back to the owner
    // while the popup was open, and the key starts anew.
    if (PopupWindow* popup = PopupWindow::FindOpen(this))
    {
        // Should cancelling destroy this control, the weak reference becomes null and no member
        // may be touched any more.
        const wxWeakRef<wxWindow> alive(this);
        popup->Cancel();
        if (!alive)
            return;
    }
    if (!IsEnabled())
    {
        event.Skip();
        return;
    }
    const KeyPress key{event.GetKeyCode(), event.GetUnicodeKey(), event.ControlDown(), event.AltDown()};
    switch (ClassifyControlKey(key))
    {
    case ControlKey::Copy:
        CopyToClipboard(m_text);
        break;
    case ControlKey::Enter:
        // A read-only field moves the focus without telling the parent; otherwise the result of
        // the notification decides. The key is used up either way.
        if (m_readOnly || Notify(qzxEVT_CHOICECTRL_UNCHANGED))
            MoveFocusOnKey(this, event);
        return;
    case ControlKey::Navigate:
        MoveFocusOnKey(this, event);
        return;
    case ControlKey::EditAll:
        StartEdit(wxEmptyString, false);
        return;
    case ControlKey::DropDown:
        StartEdit(wxEmptyString, true);
        return;
    case ControlKey::Character:
        // The typed character goes along as the start key, so it is not lost when the popup takes
        // over.
        StartEdit(wxString(key.unicodeKey), false);
        return;
    case ControlKey::Paste:
    case ControlKey::PassOn:
        break;
    }
    event.Skip();
}

void ChoiceCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    // A result that does not convert falls back to the current value and so counts as unchanged.
    // With a current value of 3, a result of 5 sends CHANGED and a result of 3 sends UNCHANGED.
    const bool changed = SetValue(VariantToLong(event.GetValue(), GetValue()));
    Refresh();
    if (Notify(changed ? qzxEVT_CHOICECTRL_CHANGED : qzxEVT_CHOICECTRL_UNCHANGED))
        MoveFocusAfterEdit(this, event.GetCode());
}

void ChoiceCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    Refresh();
    // The focus comes back from the popup; when the user has put it into another window, as the
    // focus this window has again when it is activated.
    if (PopupWindow::IsFocusMovedAway())
        FocusInItsWindow(this);
    else
        SetFocus();
    // Sent last, when the focus is settled, and with the value as it was, since a cancelled edit
    // stores nothing here.
    Notify(qzxEVT_CHOICECTRL_CANCELLED);
}
} // namespace qzx
