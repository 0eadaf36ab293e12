/*
 * Runs a text edit in a popup laid over the owner's field. The constructor builds the field, the
 * unit, the buttons, the error row and the help text; MoveTo and ValidateText go through
 * UpdateLayout, which sizes the popup and puts the field back on m_target. Typed text is checked
 * for its length at once and in full on confirming, and the result is kept in m_errorShown for
 * both the layout and OnPaint. ConfirmText calls Confirm only with a valid text, while Escape and
 * the Cancel button lead to Cancel.
 */
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"

#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/gui/validators/TextValidator.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowLayer.h"
#include "common.wx/gui/controls/PopupIcons.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <vector>

namespace qzx
{
namespace
{
// Text fields up to this height get the small icons.
constexpr int kLargeIconFrom = 22;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TextEditWithUnitPopupWindow, PopupWindow)
    EVT_TEXT(TextEditWithUnitPopupWindow::ID_TEXT, TextEditWithUnitPopupWindow::OnTextChanged)
    EVT_BUTTON(TextEditWithUnitPopupWindow::ID_OK, TextEditWithUnitPopupWindow::OnOk)
    EVT_BUTTON(TextEditWithUnitPopupWindow::ID_CANCEL, TextEditWithUnitPopupWindow::OnCancelButton)
    EVT_SHOW(TextEditWithUnitPopupWindow::OnShow)
    EVT_PAINT(TextEditWithUnitPopupWindow::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on

TextEditWithUnitPopupWindow::TextEditWithUnitPopupWindow(wxWindow* parent, const PropertyMap& properties,
                                                         const wxPoint& position, const wxSize& fieldSize,
                                                         const wxValidator& validator, const wxString& name)
    : PopupWindow(parent, position, name), m_target(position)
{
    UseTooltipColours();

    const wxString value = properties.GetAsString("value");
    const wxString unit = properties.GetAsString("unit");
    const bool selectAll = properties.GetBool("selectall");
    // The unit's width is taken off the field's, so that both together fill the owner's field:
    // with a field 100 wide and a unit 20 wide the text control gets 80.
    const int unitWidth = unit.empty() ? 0 : GetTextExtent(unit).GetWidth();

    m_text = new wxTextCtrl(this, ID_TEXT, value, wxDefaultPosition,
                            wxSize(fieldSize.GetWidth() - unitWidth, fieldSize.GetHeight()),
                            wxBORDER_NONE | wxWANTS_CHARS | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB, validator,
                            "text");
    const int h = m_text->GetSize().GetHeight();

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(m_text, 0, wxLEFT, 1);
    if (unitWidth > 0)
    {
        m_unit = new wxStaticText(this, ID_UNIT, unit, wxDefaultPosition, wxSize(unitWidth, h),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
        // The unit reads as a part of the field.
        m_unit->SetBackgroundColour(m_text->GetBackgroundColour());
        m_unit->SetForegroundColour(m_text->GetForegroundColour());
        // Level with the field, as high as it: the buttons beside may be higher.
        buttonRow->Add(m_unit, 0, wxRIGHT, 5);
    }
    else
    {
        buttonRow->Add(5, 5);
    }
    AddIconButtons(buttonRow, h, kLargeIconFrom);

    m_errorRow = new wxBoxSizer(wxHORIZONTAL);
    auto* errorIcon = new wxStaticBitmap(this, wxID_ANY, MakeErrorIcon(), wxDefaultPosition, wxDefaultSize, 0,
                                         "staticBitmap");
    errorIcon->SetBackgroundColour(*wxRED);
    m_errorRow->Add(errorIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    m_errorRow->Add(5, 5);
    m_error = new wxStaticText(this, wxID_ANY, "!", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_error->SetForegroundColour(*wxWHITE);
    m_error->SetBackgroundColour(*wxRED);
    m_errorRow->Add(m_error, 0, wxALIGN_CENTER_VERTICAL);

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(5, 5);
    m_mainSizer->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_mainSizer->Add(m_errorRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    std::vector<wxSizer*> lines{m_errorRow};
    if (properties.Has("helptext"))
    {
        lines.push_back(CreateTextSizer(this, properties.GetAsString("helptext")));
        m_mainSizer->Add(lines.back(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    }
    m_mainSizer->Add(5, 5);
    m_arrangement.Init(m_mainSizer, buttonRow, m_text, FindWindow(kOkButtonId), FindWindow(kCancelButtonId),
                       lines);
    SetSizerAndFit(m_mainSizer);

    // Key and focus events do not travel up to the parent window, so they are bound on the field
    // itself and not in the event table.
    m_text->Bind(wxEVT_KEY_DOWN, &TextEditWithUnitPopupWindow::OnFieldKeyDown, this);
    m_text->Bind(wxEVT_KILL_FOCUS, &TextEditWithUnitPopupWindow::OnFieldKillFocus, this);
    m_selectAll = selectAll;
    ApplySelection();
}

void TextEditWithUnitPopupWindow::ApplySelection()
{
    if (!m_text)
        return;
    if (m_selectAll)
        m_text->SelectAll();
    else
        m_text->SetInsertionPointEnd();
}

void TextEditWithUnitPopupWindow::ApplySelectionUntilTyped()
{
    // Without this test the queued call could select characters just typed, and the next key would
    // replace them.
    if (!m_typed)
        ApplySelection();
}

wxString TextEditWithUnitPopupWindow::GetErrorText() const
{
    return m_error ? m_error->GetLabel() : wxString();
}

int TextEditWithUnitPopupWindow::CheckFieldText() const
{
    // A field with no validator, or with one of another class, counts as valid.
    const auto* validator = dynamic_cast<TextValidator*>(m_text->GetValidator());
    return validator ? validator->CheckText(m_text->GetValue()) : TextValidator::kValid;
}

// A valid text empties the message and hides the row again, so the same call both reports an error
// and clears it.
bool TextEditWithUnitPopupWindow::ValidateText()
{
    if (!m_text)
        return false;
    const int code = CheckFieldText();
    m_error->SetLabel(code == TextValidator::kValid ? wxString() : TextValidator::GetErrorText(code));
    m_errorShown = code != TextValidator::kValid;
    UpdateLayout();
    return code == TextValidator::kValid;
}

void TextEditWithUnitPopupWindow::ConfirmText(int code)
{
    if (!ValidateText())
    {
        UpdateLayout();
        return;
    }
    Confirm(wxVariant(m_text->GetValue()), code);
}

void TextEditWithUnitPopupWindow::UpdateLayout()
{
    if (!m_mainSizer || !m_text)
        return;
    // The red strip behind the row is painted by OnPaint, not by a child window, so a change of
    // the row's visibility needs a repaint.
    if (m_mainSizer->IsShown(m_errorRow) != m_errorShown)
        Refresh();
    // This comes before the window is measured, since a hidden row takes no space in the sizer.
    m_mainSizer->Show(m_errorRow, m_errorShown);
    // The buttons and lines where the window has room for them around the field.
    if (wxWindow* top = GetOwnerTopLevel())
        m_arrangement.Arrange(top->ScreenToClient(m_target), WindowLayerArea(top));
    m_mainSizer->SetSizeHints(this);
    Layout();

    // The field's place in the popup is final only after Layout; the popup is then moved so that
    // the field, not the popup's corner, meets the target.
    MoveScreenPoint(ScreenPointOf(m_text->GetPosition()), m_target);

    // The frame is one pixel larger than the field on each side and reaches over the unit: a field
    // at x 6, 80 wide, with a unit of 20 right after it gives a frame from x 5 to 106.
    m_frame = m_text->GetRect();
    m_frame.Inflate(1);
    if (m_unit)
        m_frame.SetRight(m_unit->GetRect().GetRight() + 1);
}

void TextEditWithUnitPopupWindow::MoveTo(const wxPoint& screenPoint)
{
    // The target is kept in screen coordinates, so later layouts bring the field back to the same
    // place when the error row changes the popup's size.
    m_target = screenPoint;
    UpdateLayout();
}

// F2 keeps the text and selects it all; a character that may start an edit replaces the whole
// text; other keys are ignored.
void TextEditWithUnitPopupWindow::InjectKey(wxKeyEvent& event)
{
    if (!m_text)
        return;
    if (event.GetKeyCode() == WXK_F2)
    {
        m_selectAll = true;
        ApplySelection();
        return;
    }
    const wxChar c = event.GetUnicodeKey();
    if (!IsEditStartCharacter(c))
        return;
    // ChangeValue sends no text event, so OnTextChanged does not run: m_typed stays as it is and
    // the length check has to be made below.
    m_text->ChangeValue(wxString(c));
    // A selection call still queued by OnShow must now put the cursor at the end; with the
    // injected character selected, the next key would overwrite it.
    m_selectAll = false;
    ApplySelection();
    if (m_errorShown || CheckFieldText() == TextValidator::kTooLong)
        ValidateText();
}

void TextEditWithUnitPopupWindow::OnFieldKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The keys that end the edit stay in the popup: passed on, they would reach the window's own
    // handling once the focus has gone back there (a Return would tick the check box it went to).
    if (key == WXK_ESCAPE || (key == WXK_F4 && (event.AltDown() || event.ControlDown())))
    {
        Cancel();
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        ConfirmText(PopupWindowOKEvent::kCodeReturn);
        return;
    }
    if (key == WXK_TAB)
    {
        // Tab arrives here because the field was created with wxTE_PROCESS_TAB; the owner uses the
        // code to move the focus on after the edit.
        ConfirmText(event.ShiftDown() ? PopupWindowOKEvent::kCodeShiftTab : PopupWindowOKEvent::kCodeTab);
        return;
    }
    event.Skip();
}

void TextEditWithUnitPopupWindow::OnFieldKillFocus(wxFocusEvent&) {}

void TextEditWithUnitPopupWindow::OnTextChanged(wxCommandEvent&)
{
    if (!m_text)
        return;
    m_typed = true;
    // During typing only an overlong text raises the error, since further characters may still
    // cure other faults. Once the row is showing, each change is checked in full, so the row goes
    // away as soon as the text is valid.
    if (m_errorShown || CheckFieldText() == TextValidator::kTooLong)
    {
        ValidateText();
        UpdateLayout();
    }
}

void TextEditWithUnitPopupWindow::OnOk(wxCommandEvent&)
{
    // The click may have put the focus on the button; with an invalid text the popup stays open
    // and typing goes on in the field.
    m_text->SetFocus();
    ConfirmText(PopupWindowOKEvent::kCodeReturn);
}

void TextEditWithUnitPopupWindow::OnCancelButton(wxCommandEvent&)
{
    Cancel();
}

void TextEditWithUnitPopupWindow::OnShow(wxShowEvent& event)
{
    if (event.IsShown() && m_text)
    {
        m_text->SetFocus();
        // Focusing a GTK entry selects its text; the edit's own choice holds. It is made at once,
        // since keys typed quickly are already queued and come before anything called after, and
        // once more when the toolkit is idle, unless a key has changed the text by then.
        ApplySelection();
        CallAfter(&TextEditWithUnitPopupWindow::ApplySelectionUntilTyped);
    }
    event.Skip();
}

void TextEditWithUnitPopupWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintBackground(dc);
    if (m_frame.GetWidth() > 0 && m_frame.GetHeight() > 0)
    {
        dc.SetBrush(wxBrush(m_text->GetBackgroundColour()));
        dc.DrawRectangle(m_frame);
    }
    if (m_errorShown && m_mainSizer->IsShown(m_errorRow))
    {
        // The strip reaches two pixels above and below the row: a row at y 30, 16 high, is drawn
        // from y 28 with a height of 20.
        wxRect row(m_errorRow->GetPosition(), m_errorRow->GetSize());
        row.y -= 2;
        row.height += 4;
        dc.SetBrush(*wxRED_BRUSH);
        dc.SetPen(*wxRED_PEN);
        dc.DrawRectangle(row);
    }
}

TextEditWithUnitPopupWindow* ShowTextEditWithUnitPopup(const PropertyMap& properties, wxWindow* parent,
                                                       const wxPoint& position, const wxSize& fieldSize,
                                                       const wxValidator& validator, const wxString& name)
{
    auto* popup = new TextEditWithUnitPopupWindow(parent, properties, position, fieldSize, validator, name);
    popup->Show();
    return popup;
}
} // namespace qzx
