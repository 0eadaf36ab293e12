#pragma once
// The error-state window of a document: the drive's active errors and, for users from level 2
// on, its error history, which the user can fold away.
#include "app/docview/InverterDocViewFrame.h"

#include <wx/arrstr.h>

class ErrorStatePanel;
class InverterDocument;
class wxPanel;
namespace qzx
{
class StatusBar;
}

class ErrorStateFrame : public InverterDocViewFrame
{
public:
    enum
    {
        ID_HISTORY = 6001,
        ID_REFRESH_TIMER = 6002,
        ID_DRIVE_STATE = 6003,
        ID_REFRESH_DONE = 6004,
        ID_MANUALS = 6005,
        ID_FIRST_MANUAL = 6006,
    };
    static constexpr long kStyle = 0x20401E40;
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 400;
    // Status-bar field of the drive state.
    static constexpr int kDriveStateFieldId = 6042;
    // Pseudo id answered after the error panel's requests.
    static constexpr uint32_t kRefreshDoneId = 0x10003;

    ErrorStateFrame(wxWindow* parent, InverterDocument* document, wxView* view, const wxString& title,
                    const wxString& name);
    ~ErrorStateFrame() override;

    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override;

    bool IsHistoryAllowed() const { return m_historyAllowed; }
    bool IsHistoryShown() const { return m_historyShown; }
    ErrorStatePanel* GetStatePanel() const { return m_statePanel; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }

private:
    void ShowDriveStateField();
    // The frame's least size is what its panel needs with the parts it shows.
    void KeepRoomForPanel();
    void OnHistory(wxCommandEvent& event);
    void OnRefreshTimer(wxCommandEvent& event);
    void OnDriveState(wxCommandEvent& event);
    void OnRefreshDone(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxPanel* m_panel = nullptr;
    ErrorStatePanel* m_statePanel = nullptr;
    bool m_historyAllowed = false;
    bool m_historyShown = true;
    // The height before the history was last folded away, and the height after it when the fold
    // was held above half (else -1).
    int m_unfoldedHeight = 0;
    int m_foldedHeight = -1;
    qzx::StatusBar* m_statusBar = nullptr;

    wxDECLARE_CLASS(ErrorStateFrame);
    wxDECLARE_EVENT_TABLE();
};
