/*
 * Connects a parameter frame to the document/view scheme of wxWidgets, while the function stored
 * in Maker builds the frame itself. That function must be set before a view is created, or
 * OnCreate fails. Later OnUpdate passes document changes on to the frame, and OnClose and the
 * destructor undo the links between view and frame.
 */
#include "app/InverterViewParameter.h"

#include "app/InverterDocument.h"
#include "app/core/ViewNames.h"
#include "common.wx/gui/docview/DocViewFrame.h"

#include <wx/frame.h>

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewParameter, wxView);

InverterViewParameter::FrameMaker& InverterViewParameter::Maker()
{
    static FrameMaker maker;
    return maker;
}

// Clears the frame's link only if it still points to this view; a frame that has been given
// another view keeps it.
InverterViewParameter::~InverterViewParameter()
{
    if (auto* frame = wxDynamicCast(GetFrame(), qzx::DocViewFrame); frame && frame->GetView() == this)
        frame->SetView(nullptr);
}

void InverterViewParameter::OnActivateView(bool, wxView*, wxView*)
{
    if (wxWindow* frame = GetFrame())
        frame->SetFocus();
}

void InverterViewParameter::OnDraw(wxDC*) {}

void InverterViewParameter::OnUpdate(wxView*, wxObject*)
{
    if (auto* frame = wxDynamicCast(GetFrame(), qzx::DocViewFrame))
        frame->UpdateFromDocument();
}

bool InverterViewParameter::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    SetViewName(ParameterViewName(m_type));
    InverterDocument* inverterDocument = wxDynamicCast(document, InverterDocument);
    if (!inverterDocument || !Maker())
        return false;
    // The frame of the document's first view becomes the parent if it is a wxFrame. If that view
    // has no frame yet, the parent stays null.
    wxWindow* parent = nullptr;
    if (wxView* first = document->GetFirstView())
        parent = wxDynamicCast(first->GetFrame(), wxFrame);
    qzx::DocViewFrame* frame = Maker()(parent, *inverterDocument, m_type, m_initialGroup, this);
    if (!frame)
        return false;
    Activate(true);
    return true;
}

bool InverterViewParameter::OnClose(bool deleteWindow)
{
    if (!deleteWindow)
        return true;
    if (auto* frame = wxDynamicCast(GetFrame(), qzx::DocViewFrame))
    {
        // The links are cut in both directions before Destroy, since wxWidgets can delay the
        // deletion of a top-level window: a frame that lives on for a moment must not reach a view
        // or document that is already gone.
        SetFrame(nullptr);
        frame->SetView(nullptr);
        frame->SetDocument(nullptr);
        frame->Destroy();
    }
    return true;
}

InverterViewParameter* CreateParameterView(wxDocument* document, int type)
{
    auto* view = new InverterViewParameter(type);
    view->OnCreate(document, 0);
    return view;
}
