#include "app/docview/InverterDocViewFrame.h"

#include "app/document/InverterDocument.h"
#include "common.wx/gui/windows/WindowLayer.h"

#include <wx/docview.h>

wxIMPLEMENT_CLASS(InverterDocViewFrame, qzx::DocViewFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(InverterDocViewFrame, qzx::DocViewFrame)
    EVT_CLOSE(InverterDocViewFrame::OnCloseWindow)
wxEND_EVENT_TABLE()
// clang-format on

InverterDocViewFrame::InverterDocViewFrame(wxWindow* parent, const wxString& title, wxDocument* document,
                                           wxView* view, long style, const wxString& name)
    : qzx::DocViewFrame(parent, title, style, name, document, view)
{
    // The popups of its edits lie over its tool bar and menu bar too where below there is no room,
    // and over a value field of its tool bar.
    qzx::AddWindowLayer(this);
}

InverterDocViewFrame::~InverterDocViewFrame()
{
    if (InverterDocument* document = GetInverterDocument(this))
        document->UnregisterListener(this);
    if (wxView* view = GetView(); view && view->GetFrame() == this)
        view->SetFrame(nullptr);
}

void InverterDocViewFrame::SetDocument(wxDocument* document)
{
    if (InverterDocument* previous = GetInverterDocument(this))
        previous->UnregisterListener(this);
    qzx::DocViewFrame::SetDocument(document);
}

void InverterDocViewFrame::OnCloseWindow(wxCloseEvent& event)
{
    wxView* view = GetView();
    if (!view)
    {
        Destroy();
        return;
    }
    if (view->Close(true))
        delete view;
    else if (event.CanVeto())
        event.Veto();
    else
        Destroy(); // a forced close; the destructor leaves the view without its frame
}

InverterDocument* GetInverterDocument(const qzx::DocViewFrame* frame)
{
    return frame ? dynamic_cast<InverterDocument*>(frame->GetDocument()) : nullptr;
}
