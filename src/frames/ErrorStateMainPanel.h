#pragma once
// The centre panel of the drive's error state: the error panel under the title, not scrolled.
#include "frames/MainPanelWithGradient.h"

class ErrorStatePanel;

class ErrorStateMainPanel : public MainPanelWithGradient
{
public:
    ErrorStateMainPanel() = default;
    ErrorStateMainPanel(wxWindow* parent, InverterDocument* document, const wxString& name);

    void RequestValues() override;
    void SetDocument(InverterDocument* document) override;

    ErrorStatePanel* GetErrorPanel() const { return m_errorPanel; }

private:
    ErrorStatePanel* m_errorPanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ErrorStateMainPanel);
};
