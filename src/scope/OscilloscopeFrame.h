#pragma once
// The document window of one recording: a control panel at the left (made by the online or the
// offline frame), the diagram at the right and a menu bar with the oscilloscope commands, Exit and
// Copy.
#include "app/docview/InverterDocViewFrame.h"

class OscilloscopeDiagramPanel;
class ScopeDisplayData;

class OscilloscopeFrame : public InverterDocViewFrame
{
public:
    static constexpr int ID_EXIT = 5006;
    static constexpr int ID_COPY = 5032;

    OscilloscopeFrame(wxWindow* parent, wxView* view, wxDocument* document, const wxString& title,
                      const wxString& name);

    void SetDocument(wxDocument* document) override;
    virtual void SaveSettings() {}

    OscilloscopeDiagramPanel* GetDiagramPanel() const { return m_diagramPanel; }
    ScopeDisplayData* GetScopeData() const { return m_scope; }

    // The oscilloscope frame of the document for the view: online for a device document, else
    // offline; parent, title "Oscilloscope" and name "frame" as the views give them.
    static void RegisterMakers();

protected:
    // Asks the document for its recording with the channel slots and capacity of every window.
    void TakeScopeData();
    // Sizes the frame to its panels, 3/2 as wide as high, then restores a stored placement.
    void FitToPanels();
    // Both panels side by side in a horizontal sizer.
    void PlacePanels(wxWindow* controlPanel);

    OscilloscopeDiagramPanel* m_diagramPanel = nullptr;
    ScopeDisplayData* m_scope = nullptr;

private:
    void CreateMenuBar();
    void OnCopy(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    wxDECLARE_CLASS(OscilloscopeFrame);
};
