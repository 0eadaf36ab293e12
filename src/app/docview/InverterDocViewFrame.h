#pragma once
// Base of every frame that shows one view of a device document. It leaves the document's
// listener lists when it dies or changes document, so derived frames never unregister themselves.
#include "common.wx/gui/docview/DocViewFrame.h"

class InverterDocument;
class wxCloseEvent;

class InverterDocViewFrame : public qzx::DocViewFrame
{
public:
    InverterDocViewFrame(wxWindow* parent, const wxString& title, wxDocument* document, wxView* view,
                         long style, const wxString& name);
    ~InverterDocViewFrame() override;

    void SetDocument(wxDocument* document) override;

private:
    // With a view the view decides (and is deleted when it agrees); without one the frame goes.
    void OnCloseWindow(wxCloseEvent& event);

    wxDECLARE_CLASS(InverterDocViewFrame);
    wxDECLARE_EVENT_TABLE();
};

// The frame's document when it is a device document, else null.
InverterDocument* GetInverterDocument(const qzx::DocViewFrame* frame);
