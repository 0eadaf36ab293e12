/*
 * Links a secondary view of a device document to a parameter frame that is built by whatever maker
 * was registered through Maker(). OnCreate attaches the document and the name first, because the
 * main frame is looked up through the document, and then lets the maker build the frame. After
 * that, refresh, focus, closing and destruction reach the frame through the ViewFrameLink helpers.
 */
#include "app/docview/InverterViewParameter.h"

#include "app/document/InverterDocument.h"
#include "app/docview/ViewFrameLink.h"
#include "app/core/ViewNames.h"
#include "common.wx/gui/docview/DocViewFrame.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/toplevel.h>

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewParameter, wxView);

InverterViewParameter::FrameMaker& InverterViewParameter::Maker()
{
    // Being local, the maker is constructed on first use, so registration works even during
    // another file's static initialisation.
    static FrameMaker maker;
    return maker;
}

InverterViewParameter::~InverterViewParameter()
{
    ReleaseViewFrame(*this);
}

void InverterViewParameter::OnActivateView(bool activate, wxView*, wxView*)
{
    // A window losing the activation to one of its own popups must leave the focus there.
    if (activate)
        FocusViewFrame(*this);
}

void InverterViewParameter::OnDraw(wxDC*) {}

void InverterViewParameter::OnUpdate(wxView*, wxObject*)
{
    UpdateViewFrame(*this);
}

bool InverterViewParameter::OnCreate(wxDocument* document, long)
{
    // wxView::SetDocument also adds the view to the document's list, so a false return below still
    // leaves the view attached, only without a frame.
    SetDocument(document);
    SetViewName(ParameterViewName(m_type));
    InverterDocument* inverterDocument = dynamic_cast<InverterDocument*>(document);
    if (!inverterDocument || !Maker())
        return false;
    wxWindow* parent = GetMainFrameOf(*this);
    // The frame is sized, and shown where it was placed, for the decorations the main frame has.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent))
        AssumeDecorationsOf(top);
    qzx::DocViewFrame* frame = Maker()(parent, *inverterDocument, m_type, m_initialGroup, this);
    if (!frame)
        return false;
    KeepInWorkArea(frame);
    // wxView::Activate calls OnActivateView, which focuses the view's frame, so this must follow
    // the maker's linking of frame and view.
    Activate(true);
    return true;
}

bool InverterViewParameter::OnClose(bool deleteWindow)
{
    // With deleteWindow false the frame stays; the close itself is never refused here.
    if (deleteWindow)
        DestroyViewFrame(*this);
    return true;
}

InverterViewParameter* CreateParameterView(wxDocument* document, int type)
{
    auto* view = new InverterViewParameter(type);
    view->OnCreate(document, 0);
    return view;
}
