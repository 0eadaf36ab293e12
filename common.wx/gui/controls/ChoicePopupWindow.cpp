#include "common.wx/gui/controls/ChoicePopupWindow.h"

#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowLayer.h"
#include "common.wx/gui/controls/PopupIcons.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <wx/utils.h>

#include <vector>

namespace qzx
{
namespace
{
// Lists from this height on get the large icons.
constexpr int kLargeIconFrom = 23;

} // namespace

wxBEGIN_EVENT_TABLE(ChoicePopupWindow, PopupWindow)
    EVT_BUTTON(ChoicePopupWindow::ID_OK, ChoicePopupWindow::OnOk)
    EVT_BUTTON(ChoicePopupWindow::ID_CANCEL, ChoicePopupWindow::OnCancelButton)
    EVT_SHOW(ChoicePopupWindow::OnShow)
    EVT_PAINT(ChoicePopupWindow::OnPaint)
wxEND_EVENT_TABLE()

ChoicePopupWindow::ChoicePopupWindow(wxWindow* parent, const PropertyMap& properties, const wxPoint& position,
                                     const wxSize& listSize, const wxString& name)
    : PopupWindow(parent, position, name), m_entries(BuildChoiceEntries(properties)), m_target(position)
{
    UseTooltipColours();
    if (properties.Has("choice_start_key"))
        m_entries.selection =
            m_typeAhead.Type(m_entries, properties.GetAsString("choice_start_key"), m_entries.selection);

    m_list = new wxComboBox(this, ID_LIST, wxEmptyString, wxDefaultPosition, listSize, m_entries.texts,
                            wxCB_READONLY | wxBORDER_NONE | wxWANTS_CHARS, wxDefaultValidator, "choice");
    // The list covers the owner's field and is as wide as its longest entry needs.
    const int needed = m_list->GetBestSize().x;
    if (m_list->GetSize().x < needed)
    {
        m_list->SetSize(needed, -1);
        m_list->SetMinSize(wxSize(needed, -1));
    }
    const int h = m_list->GetSize().GetHeight();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 0, wxLEFT, 1);
    row->Add(5, 5);
    AddIconButtons(row, h, kLargeIconFrom);

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(5, 5);
    m_mainSizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    std::vector<wxSizer*> lines;
    const wxString help = properties.GetAsString("helptext");
    if (!help.empty())
    {
        lines.push_back(CreateTextSizer(this, help));
        m_mainSizer->Add(lines.back(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    }
    m_mainSizer->Add(5, 5);
    m_arrangement.Init(m_mainSizer, row, m_list, FindWindow(kOkButtonId), FindWindow(kCancelButtonId), lines);
    SetSizerAndFit(m_mainSizer);

    m_list->Bind(wxEVT_KEY_DOWN, &ChoicePopupWindow::OnListKeyDown, this);
    m_list->Bind(wxEVT_COMBOBOX_DROPDOWN, &ChoicePopupWindow::OnListDropDown, this);
    m_list->Bind(wxEVT_COMBOBOX_CLOSEUP, &ChoicePopupWindow::OnListCloseUp, this);
    m_list->Bind(wxEVT_COMBOBOX, &ChoicePopupWindow::OnListSelected, this);
    m_list->SetSelection(m_entries.selection);
    // A start key of no entry stays in sight, as keys typed into the list do.
    if (m_entries.selection < 0 && !m_typeAhead.GetTyped().empty())
        m_list->ChangeValue(m_typeAhead.GetTyped());
    m_dropDownOnShow = properties.GetAsBool("show_drop_down_list", false);
    UpdateLayout();
}

ChoicePopupWindow::~ChoicePopupWindow()
{
    // The window base destroys the list after this part of the popup is gone; a dropped list reports
    // its closing then.
    if (m_list)
    {
        m_list->Unbind(wxEVT_KEY_DOWN, &ChoicePopupWindow::OnListKeyDown, this);
        m_list->Unbind(wxEVT_COMBOBOX_DROPDOWN, &ChoicePopupWindow::OnListDropDown, this);
        m_list->Unbind(wxEVT_COMBOBOX_CLOSEUP, &ChoicePopupWindow::OnListCloseUp, this);
        m_list->Unbind(wxEVT_COMBOBOX, &ChoicePopupWindow::OnListSelected, this);
    }
}

void ChoicePopupWindow::ConfirmSelection(int code)
{
    const int selection = m_list ? m_list->GetSelection() : 0;
    Confirm(wxVariant(static_cast<long>(ChoiceValueForSelection(m_entries, selection))), code);
}

void ChoicePopupWindow::UpdateLayout()
{
    if (!m_mainSizer || !m_list)
        return;
    // The buttons and the help where the window has room for them around the list.
    if (wxWindow* top = GetOwnerTopLevel())
        m_arrangement.Arrange(top->ScreenToClient(m_target), WindowLayerArea(top));
    m_mainSizer->SetSizeHints(this);
    Layout();
    MoveScreenPoint(ScreenPointOf(m_list->GetPosition()), m_target);
}

void ChoicePopupWindow::MoveTo(const wxPoint& screenPoint)
{
    m_target = screenPoint;
    UpdateLayout();
}

void ChoicePopupWindow::InjectKey(wxKeyEvent& event)
{
    TypeCharacter(event.GetUnicodeKey());
}

bool ChoicePopupWindow::TypeCharacter(wxChar c)
{
    if (!m_list || !IsEditStartCharacter(c))
        return false;
    const int selection = m_typeAhead.Type(m_entries, wxString(c), m_list->GetSelection());
    m_list->SetSelection(selection);
    // A text of no entry stays in sight, so that one sees why Return keeps the value; GTK's list
    // would keep the text of the entry chosen before.
    if (selection < 0)
        m_list->ChangeValue(m_typeAhead.GetTyped());
    return true;
}

void ChoicePopupWindow::OnListKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The owner's handler may destroy the popup with its list: a destroyed list's key goes no further.
    const wxWeakRef<ChoicePopupWindow> self(this);
    if (key == WXK_ESCAPE || (key == WXK_F4 && event.AltDown()))
    {
        Cancel();
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        ConfirmSelection(PopupWindowOKEvent::kCodeReturn);
        return;
    }
    if (key == WXK_TAB)
    {
        ConfirmSelection(event.ShiftDown() ? PopupWindowOKEvent::kCodeShiftTab
                                           : PopupWindowOKEvent::kCodeTab);
        return;
    }
    // The list does not search as it is typed into, and GTK's combo box sends no character events:
    // the key's character, a letter in the case typed. The open drop-down keeps the keys to itself.
    const KeyPress press{key, event.GetUnicodeKey(), event.ControlDown(), event.AltDown()};
    if (TypeCharacter(KeyDownCharacter(press, event.ShiftDown(), wxGetKeyState(WXK_CAPITAL))))
        return;
    if (!IsModifierKey(key))
        m_typeAhead.Restart();
    event.Skip();
}

void ChoicePopupWindow::OnListSelected(wxCommandEvent& event)
{
    m_typeAhead.Restart();
    event.Skip();
}

void ChoicePopupWindow::OnOk(wxCommandEvent&)
{
    m_list->SetFocus();
    ConfirmSelection(PopupWindowOKEvent::kCodeReturn);
}

void ChoicePopupWindow::OnCancelButton(wxCommandEvent&)
{
    Cancel();
}

void ChoicePopupWindow::OnShow(wxShowEvent& event)
{
    if (event.IsShown() && m_list)
    {
        m_list->SetFocus();
        // Dropped while the show is handled: GTK takes the event that showed the window (the key
        // or the click that opened it) as the trigger of the list; a list dropped at idle time has
        // none ("no trigger event for menu popup"). The popup takes its place first: the list
        // would not follow a move.
        if (m_dropDownOnShow)
        {
            m_dropDownOnShow = false;
            UpdatePosition();
            DropDown();
        }
    }
    event.Skip();
}

void ChoicePopupWindow::DropDown()
{
    if (!m_list || !IsShown())
        return;
    m_listDropped = true;
    m_list->Popup();
}

void ChoicePopupWindow::OnListDropDown(wxCommandEvent& event)
{
    m_listDropped = true;
    event.Skip();
}

void ChoicePopupWindow::OnListCloseUp(wxCommandEvent& event)
{
    // The list's field takes the focus back once the list has closed.
    CallAfter(&ChoicePopupWindow::EndListDropDown);
    event.Skip();
}

void ChoicePopupWindow::EndListDropDown()
{
    m_listDropped = false;
    if (m_list && TakesKeys())
        m_list->SetFocus();
}

void ChoicePopupWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintBackground(dc);
}

ChoicePopupWindow* ShowChoicePopup(const PropertyMap& properties, wxWindow* parent, const wxPoint& position,
                                   const wxSize& listSize)
{
    auto* popup = new ChoicePopupWindow(parent, properties, position, listSize);
    popup->Show();
    return popup;
}

} // namespace qzx
