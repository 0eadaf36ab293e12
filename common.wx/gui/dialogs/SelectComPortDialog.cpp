/*
 * Fills a list with the serial ports that can be opened, without blocking the dialog for the whole
 * search. The first idle pass lists the caller's port and starts a one-shot timer; each tick
 * probes for a slice of time and arms the timer again until the port numbers run out. m_result is
 * shared by these steps: it starts as the caller's port, follows the selection, decides where a
 * new port is inserted, and is what SelectPort hands back.
 */
#include "common.wx/gui/dialogs/SelectComPortDialog.h"

#include "common.wx/base/system/ComPortProbe.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/windows/ToolkitLoopDepth.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <chrono>

namespace qzx
{
wxBEGIN_EVENT_TABLE(SelectComPortDialog, wxDialog)
    EVT_BUTTON(wxID_OK, SelectComPortDialog::OnOk)
    EVT_BUTTON(wxID_CANCEL, SelectComPortDialog::OnCancel)
    EVT_LISTBOX(SelectComPortDialog::ID_LIST, SelectComPortDialog::OnSelect)
    EVT_LISTBOX_DCLICK(SelectComPortDialog::ID_LIST, SelectComPortDialog::OnOk)
    EVT_TIMER(SelectComPortDialog::ID_PROBE_TIMER, SelectComPortDialog::ProbeNextPorts)
wxEND_EVENT_TABLE()

int SelectComPortDialog::SelectPort(wxWindow* parent, const wxString& title, const wxString& message,
                                    wxString& port)
{
    SelectComPortDialog dialog(parent, title, message, port);
    const int result = dialog.ShowModal();
    // Copied after a cancel too: OnCancel has emptied the result by then, so the caller's old port
    // is lost unless the caller keeps it.
    port = dialog.GetResult();
    return result;
}

SelectComPortDialog::SelectComPortDialog(wxWindow* parent, const wxString& title, const wxString& message,
                                         const wxString& port)
    : wxDialog(parent, wxID_ANY, title, SuggestDialogPosition(parent), wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_result(port), m_preselected(port), m_probeTimer(this, ID_PROBE_TIMER)
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
             wxALL, 10);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                           wxDefaultValidator, "listBox");
    box->Add(m_list, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ok = new wxButton(this, wxID_OK, StandardTexts::ButtonOk.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, "button");
    // Stays disabled until an entry is selected, by the first idle pass or by the user.
    m_ok->Enable(false);
    buttons->Add(m_ok, 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, StandardTexts::ButtonCancel.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL, 10);
    box->Add(buttons, 0, wxEXPAND, 0); // expanding overrides any alignment in a box sizer

    SetSizer(box);
    box->Fit(this);
    box->SetSizeHints(this);
    FitWidthToTitle(this);
    KeepPlaceAtFirstShow(this); // the size it shows with: after the title's width
}

int SelectComPortDialog::ShowModal()
{
    // Taken before the dialog's loop starts, because ProbeNextPorts later compares against it to
    // tell whether another loop runs inside this one.
    m_loopDepth = NextToolkitLoopDepth();
    return wxDialog::ShowModal();
}

SelectComPortDialog::~SelectComPortDialog()
{
    m_probeTimer.Stop();
}

unsigned SelectComPortDialog::PortNumberFromName(const wxString& name)
{
    unsigned number = 0;
    // "COM12" gives 1, then 12; reading stops at the first character that is not a digit. The
    // limit is checked after every digit, so a long number cannot overflow: "COM70000" passes
    // 7000, exceeds 65535 at 70000 and gives 0.
    for (size_t i = 3; i < name.length() && name[i] >= '0' && name[i] <= '9'; ++i)
    {
        number = number * 10 + static_cast<unsigned>(name[i].GetValue() - '0');
        if (number > 0xFFFF)
            return 0;
    }
    return number;
}

void SelectComPortDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    if (!m_firstIdle)
        return;
    wxBusyCursor busy;
    // Cleared before the probing, so that a further idle pass cannot run this part again.
    m_firstIdle = false;
    // The caller's port is listed without being probed, so it can be chosen even when it cannot be
    // opened now. The probe below adds nothing when its name is already in the list.
    if (!m_preselected.empty())
        m_list->Append(m_preselected);
    ProbePort(PortNumberFromName(m_result));
    const int entry = m_list->FindString(m_result, true);
    if (entry != wxNOT_FOUND)
    {
        m_list->SetSelection(entry);
        m_ok->Enable(true);
        m_ok->SetFocus();
    }
    m_probeTimer.StartOnce(kSliceMs);
    Layout();
}

void SelectComPortDialog::ProbePort(unsigned port)
{
    if (port > 0xFFFF || !ProbeComPort(static_cast<uint16_t>(port)))
        return;
    const wxString name = FormatComPortName(static_cast<uint16_t>(port));
    if (m_list->FindString(name, true) != wxNOT_FOUND)
        return;
    // Ports are probed in ascending order, so with COM5 selected from the start, COM1 to COM4 are
    // inserted one after another just before it and COM6 onwards are appended. Without a selected
    // entry every port is appended.
    const int entry = m_result.empty() ? wxNOT_FOUND : m_list->FindString(m_result, true);
    if (entry != wxNOT_FOUND && port < PortNumberFromName(m_result))
        m_list->Insert(name, static_cast<unsigned>(entry));
    else
        m_list->Append(name);
}

void SelectComPortDialog::ProbeNextPorts(wxTimerEvent&)
{
    const auto start = std::chrono::steady_clock::now();
    while (m_probeIndex < kProbeEnd)
    {
        ProbePort(m_probeIndex);
        ++m_probeIndex;
        if (m_probeIndex >= kProbeEnd)
            break;
        // The time is checked after a port is probed, so each tick advances by at least one port,
        // and one slow probe can exceed the slice. The timer is one-shot and armed again only
        // here, which leaves the event loop time between slices.
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kSliceMs))
        {
            m_probeTimer.StartOnce(kSliceMs);
            return;
        }
    }
    // A dialog or box over this one runs a loop of its own, and wx ends only the innermost loop: an
    // end now would leave this dialog's loop running, hidden. It ends once that loop is done.
    if (m_list->IsEmpty() && IsToolkitLoopInside(m_loopDepth))
    {
        // m_probeIndex is already at kProbeEnd, so the next tick skips the probing and only
        // repeats this check.
        m_probeTimer.StartOnce(kSliceMs);
        return;
    }
    if (m_list->IsEmpty())
    {
        ShowMessageDialog(this, StandardTexts::ErrorNoComPort.GetText(),
                          StandardTexts::DlgTitleNotification.GetText(), MSG_ICON_WARNING | MSG_OK);
        // The toolkit turns the close into a press of the cancel button, so OnCancel empties the
        // result and ends the loop.
        Close();
    }
}

void SelectComPortDialog::OnOk(wxCommandEvent&)
{
    // Also reached by a double click in the list. Without a selection the string is empty.
    m_result = m_list->GetStringSelection();
    m_probeTimer.Stop();
    EndModal(wxID_OK);
}

void SelectComPortDialog::OnCancel(wxCommandEvent&)
{
    m_result.clear();
    m_probeTimer.Stop();
    EndModal(wxID_CANCEL);
}

void SelectComPortDialog::OnSelect(wxCommandEvent&)
{
    // Kept up to date while probing goes on, because ProbePort places new entries relative to this
    // port.
    m_result = m_list->GetStringSelection();
    m_ok->Enable(true);
    m_ok->SetFocus();
}
} // namespace qzx
