/*
 * Puts up a modal warning whose Continue button works only while a check box is ticked. The
 * constructor builds the window, wires up the copying of the message and restores a minimised main
 * window; OnCheck then ties Continue to the box. ShowControlWarning keeps the dialog on the stack
 * for the modal run and returns the id of the button that ended it.
 */
#include "service/ControlWarningDialog.h"

#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/DialogCopy.h"
#include "common.wx/gui/dialogs/KeysBeforeShowing.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "service/core/ControlWarningTexts.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/toplevel.h>

namespace
{
class ControlWarningDialog : public wxDialog
{
public:
    explicit ControlWarningDialog(wxWindow* parent);

private:
    void OnCheck(wxCommandEvent& event);

    wxCheckBox* m_check = nullptr;
    wxButton* m_continue = nullptr;
};

ControlWarningDialog::ControlWarningDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ControlWarningTexts::Title.GetText(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog")
{
    // A callable rather than a string: the copy command and the copy keys of both buttons share
    // it, and the layout below calls it for the text on show.
    const auto message = [] { return ControlWarningTexts::Message.GetText(); };
    // GTK gives the window manager's menu no entries: Copy sits in a context menu.
    qzx::BindCopyCommand(this, message);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* icon =
        new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX),
                           wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    // On a PDA-sized or smaller screen the icon goes above the text instead of beside it, which
    // saves width.
    if (wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA)
        outer->Add(icon, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    else
        row->Add(icon);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(::CreateTextSizer(this, message()), 0, wxALIGN_CENTER | wxLEFT, 10);
    column->Add(20, 20);
    m_check = new wxCheckBox(this, 0, ControlWarningTexts::Security.GetText(), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, "check");
    column->Add(m_check, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_continue = new wxButton(this, wxID_FORWARD, qzx::StandardTexts::ButtonContinue.GetText());
    m_continue->SetDefault();
    // Matches the unticked box. No check event arrives before the first click, so the starting
    // state must be set here.
    m_continue->Disable();
    auto* cancel = new wxButton(this, wxID_CANCEL, qzx::StandardTexts::ButtonCancel.GetText());
    buttons->Add(m_continue, 0, wxALL, 10);
    buttons->Add(cancel, 0, wxALL, 10);
    column->Add(buttons);
    row->Add(column);
    outer->Add(row, 0, wxALL, 10);

    for (wxWindow* button : {static_cast<wxWindow*>(m_continue), static_cast<wxWindow*>(cancel)})
        qzx::BindCopyKey(button, this, message);
    m_check->Bind(wxEVT_CHECKBOX, &ControlWarningDialog::OnCheck, this);
    // wxDialog has no default handling for wxID_FORWARD, so Continue ends the modal loop itself;
    // Cancel relies on the handling wxDialog has for wxID_CANCEL.
    m_continue->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_FORWARD); });

    SetAutoLayout(true);
    SetSizer(outer);
    // Fits the window to its content and makes that the minimum size, so the widening and placing
    // that follow start from the real size.
    outer->SetSizeHints(this);
    WidenDialog(this);
    PositionDialogOverParent(this);
    SetAppIcon(this);

    // A minimised main window would hide the warning.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent ? wxGetTopLevelParent(parent) : nullptr))
    {
        if (top->IsIconized())
            top->Iconize(false);
    }
}

void ControlWarningDialog::OnCheck(wxCommandEvent&)
{
    // Works both ways: clearing the tick disables Continue again.
    m_continue->Enable(m_check->IsChecked());
}
} // namespace

int ShowControlWarning(wxWindow* parent)
{
    ControlWarningDialog dialog(parent);
    // Keys typed for another window while the warning opened would acknowledge it unread.
    qzx::DropKeysTypedBeforeShowing(&dialog);
    return dialog.ShowModal();
}
