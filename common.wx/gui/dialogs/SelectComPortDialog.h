#pragma once
#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxListBox;

namespace qzx
{
// Lets the user choose a serial port among COM1 to COM39. The caller's port is listed and selected
// at once; the other ports are probed on the GUI thread in slices of about 100 ms while the dialog
// is on screen. When no port is found at all, a notice is shown and the dialog ends as cancelled.
class SelectComPortDialog : public wxDialog
{
public:
    enum
    {
        ID_LIST = 6001,
        ID_PROBE_TIMER = 6002,
    };
    // Ports 1 to kProbeEnd - 1 are probed.
    static constexpr unsigned kProbeEnd = 40;
    static constexpr int kSliceMs = 100;

    // Shows the dialog modally; returns wxID_OK or wxID_CANCEL. port holds the chosen port on
    // return: empty after Cancel and after OK without a selection.
    static int SelectPort(wxWindow* parent, const wxString& title, const wxString& message, wxString& port);

    SelectComPortDialog(wxWindow* parent, const wxString& title, const wxString& message,
                        const wxString& port);
    ~SelectComPortDialog() override;

    // Notes the depth of the toolkit's loops at which the dialog's own runs.
    int ShowModal() override;

    // The first pass lists the caller's port and starts the probing; later passes do nothing.
    void OnInternalIdle() override;

    // The number after the first three characters of a port name; 0 when there are no digits.
    static unsigned PortNumberFromName(const wxString& name);

    const wxString& GetResult() const { return m_result; }
    // The next port number to probe; kProbeEnd once the probing is done.
    unsigned GetProbeIndex() const { return m_probeIndex; }
    wxListBox* GetList() const { return m_list; }
    wxButton* GetOkButton() const { return m_ok; }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSelect(wxCommandEvent& event);
    void ProbeNextPorts(wxTimerEvent& event);
    // Lists the port when it can be opened, in number order before the selected port's entry.
    void ProbePort(unsigned port);

    wxListBox* m_list = nullptr;
    wxString m_result;
    wxButton* m_ok = nullptr;
    wxString m_preselected;
    bool m_firstIdle = true;
    // The depth of the toolkit's loops at which this dialog's own runs; -1 when unknown.
    int m_loopDepth = -1;
    unsigned m_probeIndex = 1;
    wxTimer m_probeTimer;

    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
