/*
 * Reaches a view's frame through the wxView link and keeps both sides of that link consistent.
 * Either side can go first: DestroyViewFrame cuts the links before the frame dies, and
 * ReleaseViewFrame clears the frame's pointer before the view dies.
 */
#include "app/docview/ViewFrameLink.h"

#include "common.wx/gui/docview/DocViewFrame.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/docview.h>
#include <wx/frame.h>

namespace
{
qzx::DocViewFrame* FrameOf(wxView& view)
{
    // Null for a view without a frame and for a frame of another class, so the callers test the
    // result.
    return dynamic_cast<qzx::DocViewFrame*>(view.GetFrame());
}
} // namespace

wxWindow* GetMainFrameOf(wxView& view)
{
    wxDocument* document = view.GetDocument();
    wxView* first = document ? document->GetFirstView() : nullptr;
    return first ? dynamic_cast<wxFrame*>(first->GetFrame()) : nullptr;
}

void FocusViewFrame(wxView& view)
{
    FocusTopLevel(view.GetFrame());
}

void UpdateViewFrame(wxView& view)
{
    if (qzx::DocViewFrame* frame = FrameOf(view))
        frame->UpdateFromDocument();
}

void DestroyViewFrame(wxView& view)
{
    qzx::DocViewFrame* frame = FrameOf(view);
    if (!frame)
        return;
    // Destroying a top-level window is deferred in wxWidgets, so the links are cut first and
    // neither the view nor late events in the frame follow them.
    view.SetFrame(nullptr);
    frame->SetView(nullptr);
    frame->SetDocument(nullptr);
    frame->Destroy();
}

void ReleaseViewFrame(wxView& view)
{
    // A frame that meanwhile belongs to another view keeps that view.
    if (qzx::DocViewFrame* frame = FrameOf(view); frame && frame->GetView() == &view)
        frame->SetView(nullptr);
}
