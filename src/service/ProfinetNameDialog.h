#pragma once
// Reads, checks while typing and writes the PROFINET station name of the connected drive.
#include <wx/dialog.h>

#include <cstdint>

class InverterDocument;
class wxButton;
class wxStatusBar;
class wxTextCtrl;

class ProfinetNameDialog : public wxDialog
{
public:
    static constexpr int ID_NAME = 6046;
    static constexpr int ID_READ = 6047;
    static constexpr int ID_WRITE = 6048;
    static constexpr int ID_WRITE_ANSWER = 6049;
    static constexpr int ID_VALUE = 6050;
    static constexpr int ID_CONNECTION = 6051;
    static constexpr uint32_t kNameId = 0x160001;

    // Without a document the dialog opens, and Read and Write report an internal error.
    ProfinetNameDialog(wxWindow* parent, const wxString& title, InverterDocument* document,
                       const wxString& name);
    ~ProfinetNameDialog() override;

private:
    void Unregister();
    void ReportInternalError(int line);
    void ReportWriteError(int messageCode);
    void CheckName();
    // The document reaches its drive: it is not the offline copy of a drive another one replaced.
    bool ReachesDrive() const;

    void OnExit(wxCommandEvent& event);
    void OnRead(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnValue(wxCommandEvent& event);
    void OnWriteAnswer(wxCommandEvent& event);
    void OnConnection(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    InverterDocument* m_document;
    wxTextCtrl* m_name = nullptr;
    wxButton* m_read = nullptr;
    wxButton* m_write = nullptr;
    wxStatusBar* m_statusBar = nullptr;
};
