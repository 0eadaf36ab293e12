#pragma once
// The wizard of the drive's motor identification: it lets the user on only while the drive is
// released and the motor stands still, starts the measurement, follows the drive through it and
// ends on a success or an error page.
#include "service/core/SelfComRules.h"

#include <wx/string.h>
#include <wx/timer.h>
#include <wx/wizard.h>

#include <array>

class InverterDocument;
class SelfComPage;

class SelfCommissioning : public wxWizard
{
public:
    static constexpr int ID_POLL_TIMER = 6000;
    static constexpr int kPollMs = 500;

    SelfCommissioning(wxWindow* parent, const wxString& title, InverterDocument* document,
                      const wxBitmap& bitmap);
    ~SelfCommissioning() override;

    // Runs the wizard for the document; true when it ended with Finish on the done page.
    static bool Run(InverterDocument* document, wxWindow* parent);
    // Runs the wizard from its first page; true when it ended with Finish on the done page.
    bool RunFromStart();

    const wxString& GetErrorText() const { return m_errorText; }
    void SetErrorText(const wxString& text) { m_errorText = text; }

    // Shows the page of that kind, going forward.
    void ShowPageOf(SelfCom::Page page);
    // The kind of the current page; kNone before the run.
    SelfCom::Page GetCurrentKind() const;
    SelfComPage* GetPageOf(SelfCom::Page page) const;

private:
    void OnPollTimer(wxTimerEvent& event);

    wxTimer m_pollTimer;
    InverterDocument* m_document;
    std::array<SelfComPage*, 9> m_pages{};
    wxString m_errorText;
    SelfCom::Page m_lastShown = SelfCom::Page::kNone;
};
