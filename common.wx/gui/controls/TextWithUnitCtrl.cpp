/*
 * Draws a value and its unit as one field and lets the user change the value in a popup. A click,
 * a typed character or a paste leads to StartEdit, which opens the popup with a start text; the
 * outcome comes back through OnPopupOK or OnPopupCancel. The control's label holds the value, and
 * an edit changes it only when confirmed. The parent is told of the stages by the
 * qzxEVT_TEXTWITHUNIT events and may destroy the control while handling one, so Notify reports
 * whether the control still exists.
 */
#include "common.wx/gui/controls/TextWithUnitCtrl.h"

#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/base/controls/EditorMaps.h"
#include "common.wx/base/controls/TextWithUnitLayout.h"
#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/windows/KeyboardFocus.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"

#include <wx/dcclient.h>
#include <wx/weakref.h>
#include <wx/settings.h>

wxDEFINE_EVENT(qzxEVT_TEXTWITHUNIT_EDIT, wxCommandEvent);
wxDEFINE_EVENT(qzxEVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(qzxEVT_TEXTWITHUNIT_UNCHANGED, wxCommandEvent);
wxDEFINE_EVENT(qzxEVT_TEXTWITHUNIT_CANCELLED, wxCommandEvent);

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextWithUnitCtrl, wxControl);

// clang-format off
wxBEGIN_EVENT_TABLE(TextWithUnitCtrl, wxControl)
    EVT_PAINT(TextWithUnitCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(TextWithUnitCtrl::OnEraseBackground)
    EVT_MOUSE_EVENTS(TextWithUnitCtrl::OnMouse)
    EVT_SET_FOCUS(TextWithUnitCtrl::OnSetFocus)
    EVT_KILL_FOCUS(TextWithUnitCtrl::OnKillFocus)
    EVT_CHAR(TextWithUnitCtrl::OnChar)
    EVT_POPUP_OK(wxID_ANY, TextWithUnitCtrl::OnPopupOK)
    EVT_POPUP_CANCEL(wxID_ANY, TextWithUnitCtrl::OnPopupCancel)
wxEND_EVENT_TABLE()
// clang-format on

TextWithUnitCtrl::TextWithUnitCtrl()
{
    Init();
}

TextWithUnitCtrl::TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                                   const wxString& unit, const PropertyMap& properties, const wxSize& size,
                                   long style, const wxString& name)
    : m_properties(properties)
{
    Init();
    // Without wxWANTS_CHARS a dialog may take Return for its default button before OnChar sees it.
    if (style & wxTE_PROCESS_ENTER)
        style |= wxWANTS_CHARS;
    wxControl::Create(parent, id, wxDefaultPosition, size, style, wxDefaultValidator, name);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::SetLabel(label);
    SetUnit(unit);
    wxControl::SetBackgroundColour(*wxWHITE);
    SetForegroundColour(*wxBLACK);
    if (wxWindow* top = FindTopLevelParent(parent))
    {
        m_unitFont = top->GetFont();
        SetFont(top->GetFont());
    }
    else
    {
        m_unitFont = GetFont();
    }
    // A part of the size left at -1 is filled from the best size, so a width of 80 with a height
    // of -1 keeps the 80.
    SetInitialSize(size);
}

void TextWithUnitCtrl::Init()
{
    m_disabledText = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
}

void TextWithUnitCtrl::SetLabel(const wxString& label)
{
    wxControl::SetLabel(label);
    Refresh();
}

bool TextWithUnitCtrl::Enable(bool enable)
{
    // The base class returns false when the control was already in the requested state, and then
    // nothing needs repainting.
    if (!wxControl::Enable(enable))
        return false;
    Refresh();
    return true;
}

bool TextWithUnitCtrl::SetBackgroundColour(const wxColour& colour)
{
    // DrawField uses one colour for the field, one for the unit and the base class's for the value
    // text. All three must change together, or the texts would stand on patches of the old colour.
    m_fieldBackground = colour;
    m_unitBackground = colour;
    Refresh();
    return wxControl::SetBackgroundColour(colour);
}

bool TextWithUnitCtrl::SetProperties(const PropertyMap& source, int setMode)
{
    return m_properties.SetPropertiesFrom(source, static_cast<SetMode>(setMode));
}

bool TextWithUnitCtrl::SetProperty(const wxString& name, const wxVariant& value, int setMode)
{
    return m_properties.Set(static_cast<SetMode>(setMode), name, value);
}

TextValidator& TextWithUnitCtrl::GetEditValidator()
{
    return m_editValidator;
}

wxString TextWithUnitCtrl::GetEditHelpText()
{
    return m_properties.GetAsString("helptext");
}

wxString TextWithUnitCtrl::GetValueText()
{
    return GetLabel();
}

bool TextWithUnitCtrl::SetValueText(const wxString& text)
{
    // The result decides in OnPopupOK between the changed and the unchanged notification.
    if (text == GetLabel())
        return false;
    SetLabel(text);
    return true;
}

void TextWithUnitCtrl::SetUnit(const wxString& unit)
{
    m_unit = unit;
    m_unitDisplay = MakeUnitDisplayText(unit);
    Refresh();
}

// Measures only what differs from the kept texts and fonts: a new value costs one call of the
// measure, a new unit three and a new font four. The heights are taken from a blank, so they do
// not depend on the value.
template <class Measure>
void TextWithUnitCtrl::MeasureChanges(FieldExtents& extents, const Measure& measure) const
{
    const wxString label = GetLabel();
    const wxFont font = GetFont();
    // Nothing measured yet: the kept font is not a valid one.
    const bool sameFonts = extents.font == font && extents.unitFont == m_unitFont;
    // sameFonts is settled before the kept fonts are overwritten here; compared afterwards, the
    // label would keep a width measured in the old font.
    if (!sameFonts || extents.unit != m_unitDisplay)
    {
        wxCoord width = 0;
        wxCoord height = 0;
        measure(" ", font, &width, &extents.blankHeight);
        measure(" ", m_unitFont, &width, &extents.unitBlankHeight);
        measure(m_unitDisplay, m_unitFont, &extents.unitWidth, &height);
        extents.font = font;
        extents.unitFont = m_unitFont;
        extents.unit = m_unitDisplay;
    }
    if (!sameFonts || extents.label != label)
    {
        wxCoord height = 0;
        measure(label, font, &extents.labelWidth, &height);
        extents.label = label;
    }
}

int TextWithUnitCtrl::GetWholeTextWidth() const
{
    // These extents are kept apart from those of DrawField, whose device context may measure the
    // same text differently.
    MeasureChanges(m_wholeTextExtents,
                   [this](const wxString& text, const wxFont& font, wxCoord* width, wxCoord* height)
                   { GetTextExtent(text, width, height, nullptr, nullptr, &font); });
    return m_wholeTextExtents.labelWidth + m_wholeTextExtents.unitWidth;
}

void TextWithUnitCtrl::SetUnitFont(const wxFont& font)
{
    m_unitFont = font;
    Refresh();
}

void TextWithUnitCtrl::SetReadOnly()
{
    if (!m_readOnly)
        TakeFocusFromClicksOnly(this);
    m_readOnly = true;
    Refresh();
}

bool TextWithUnitCtrl::StartEdit(const wxString& startText, bool selectAll)
{
    if (m_readOnly)
        return false;
    Notify(qzxEVT_TEXTWITHUNIT_EDIT);
    PropertyMap popupProperties;
    popupProperties.Set(SetMode::AssignOrAdd, "value", wxVariant(startText));
    popupProperties.Set(SetMode::AssignOrAdd, "unit", wxVariant(m_unitDisplay));
    const wxString help = GetEditHelpText();
    // The popup adds a help line whenever the property exists, even for an empty text, so it is
    // set only when there is something to show.
    if (!help.empty())
        popupProperties.Set(SetMode::AssignOrAdd, "helptext", wxVariant(help));
    popupProperties.Set(SetMode::AssignOrAdd, "selectall", wxVariant(selectAll));
    ShowTextEditWithUnitPopup(popupProperties, this, ClientToScreen(wxPoint(m_clientX, m_clientY)),
                              GetClientSize(), GetEditValidator(), "qzxTextEditWithUnitPopupWindow");
    return true;
}

wxSize TextWithUnitCtrl::DoGetBestSize() const
{
    return FieldBestSize(this);
}

bool TextWithUnitCtrl::Notify(const wxEventType& type)
{
    return NotifyFieldParent(this, type, 0);
}

void TextWithUnitCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawField(dc);
}

void TextWithUnitCtrl::DrawField(wxDC& dc)
{
    const int state = SaveDCState(dc);
    // A rectangle made from a size alone starts at 0, 0, so m_clientX and m_clientY place the
    // popup at the client area's corner.
    const wxRect client(GetClientSize());
    m_clientX = client.x;
    m_clientY = client.y;
    const bool enabled = IsEnabled();

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(enabled ? m_fieldBackground : m_disabledBackground));
    dc.DrawRectangle(client);

    const wxString label = GetLabel();
    const FieldExtents& extents = m_extents;
    MeasureChanges(m_extents, [&dc](const wxString& text, const wxFont& font, wxCoord* width, wxCoord* height)
                   { dc.GetTextExtent(text, width, height, nullptr, nullptr, &font); });
    const TextWithUnitPositions at =
        ComputeTextWithUnitPositions(client.width, client.height, extents.blankHeight, extents.labelWidth,
                                     extents.unitBlankHeight, extents.unitWidth);

    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetFont(m_unitFont);
    dc.SetTextForeground(enabled ? m_unitText : m_disabledText);
    dc.SetTextBackground(enabled ? m_unitBackground : m_disabledBackground);
    DrawTextOnly(dc, m_unitDisplay, client.x + at.unitX, client.y + at.unitY);

    dc.SetFont(GetFont());
    dc.SetTextForeground(enabled ? GetForegroundColour() : m_disabledText);
    dc.SetTextBackground(enabled ? GetBackgroundColour() : m_disabledBackground);
    DrawTextOnly(dc, label, client.x + at.valueX, client.y + at.valueY);

    RestoreDCState(state, dc);
    if (m_hasFocus)
        DrawFocusRectangle(client, dc);
}

// The event stops here: DrawField fills the whole client area, and erasing it first would only
// cause flicker.
void TextWithUnitCtrl::OnEraseBackground(wxEraseEvent&) {}

void TextWithUnitCtrl::OnMouse(wxMouseEvent& event)
{
    // The whole value comes up selected, so the first typed character replaces it.
    if (HandleFieldMouse(this, event))
        StartEdit(GetValueText(), true);
}

void TextWithUnitCtrl::OnSetFocus(wxFocusEvent& event)
{
    TrackFieldFocus(this, m_hasFocus, true, event);
}

void TextWithUnitCtrl::OnKillFocus(wxFocusEvent& event)
{
    TrackFieldFocus(this, m_hasFocus, false, event);
}

void TextWithUnitCtrl::OnChar(wxKeyEvent& event)
{
    // Keys of an edit go to its popup's field; a key here means the focus came back to the owner
    // while the popup was open, and the key starts anew.
    if (PopupWindow* popup = PopupWindow::FindOpen(this))
    {
        // Cancelling can lead to OnPopupCancel, whose notification lets the parent destroy this
        // control. The weak reference is null then, and no member may be used any more.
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
        CopyToClipboard(GetLabel());
        event.Skip();
        return;
    case ControlKey::Paste:
    {
        // The pasted text becomes the popup's start text and leaves the value alone until it is
        // confirmed; with no text to paste, the key is passed on.
        const wxString text = PasteFromClipboard();
        if (text.empty())
            event.Skip();
        else
            StartEdit(text, false);
        return;
    }
    case ControlKey::Enter:
        // A read-only field moves the focus without notifying; otherwise the focus moves only if
        // the control outlived the parent's handler.
        if (m_readOnly || Notify(qzxEVT_TEXTWITHUNIT_UNCHANGED))
            MoveFocusOnKey(this, event);
        return;
    case ControlKey::Navigate:
        MoveFocusOnKey(this, event);
        return;
    case ControlKey::EditAll:
        StartEdit(GetValueText(), true);
        return;
    case ControlKey::Character:
        // The character replaces the value: 7 typed on 12.5 opens the popup with 7 and the cursor
        // behind it, so a following 3 makes 73. A character the validator refuses is dropped.
        if (GetEditValidator().AcceptChar(key.unicodeKey))
            StartEdit(wxString(key.unicodeKey), false);
        return;
    case ControlKey::DropDown:
    case ControlKey::PassOn:
        break;
    }
    event.Skip();
}

void TextWithUnitCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    // The value is committed before the parent is told, so its handler reads the new text.
    // Confirming 5 over 5 sends the unchanged event, 6 over 5 the changed one; the code then
    // steers the focus unless the control is gone.
    const bool changed = SetValueText(event.GetValue().MakeString());
    Refresh();
    if (Notify(changed ? qzxEVT_TEXTWITHUNIT_CHANGED : qzxEVT_TEXTWITHUNIT_UNCHANGED))
        MoveFocusAfterEdit(this, event.GetCode());
}

void TextWithUnitCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    Refresh();
    // The focus comes back from the popup; when the user has put it into another window, as the
    // focus this window has again when it is activated.
    if (PopupWindow::IsFocusMovedAway())
        FocusInItsWindow(this);
    else
        SetFocus();
    // Sent last, because the parent's handler may destroy the control.
    Notify(qzxEVT_TEXTWITHUNIT_CANCELLED);
}
} // namespace qzx
