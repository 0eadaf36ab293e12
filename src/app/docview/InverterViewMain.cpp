/*
 * Connects a document to a main frame, which can outlive the view. OnCreate obtains the frame
 * through the replaceable MainFrameAccess and links frame, view and document; Close and the
 * destructor undo the frame's links. Document updates and file name changes pass through the view
 * to the frame's state and title.
 */
#include "app/docview/InverterViewMain.h"

#include "app/core/ViewNames.h"
#include "common.wx/gui/docview/DocFrame.h"

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewMain, wxView);

namespace
{
InverterViewMain::MainFrameAccess MakeDefaultAccess()
{
    InverterViewMain::MainFrameAccess access;
    access.getOrCreate = [](wxDocManager* manager) -> qzx::DocFrame*
    {
        // A frame without a document is reused before a new one is made.
        if (qzx::DocFrame* frame = qzx::DocFrame::FindFrameWithoutDocument())
            return frame;
        return new qzx::DocFrame(manager, manager ? manager->MakeFrameTitle(nullptr) : wxString(),
                                 wxS("frame"));
    };
    // Does nothing by default; code that wants to follow the document state replaces this entry.
    access.updateDocumentState = [](qzx::DocFrame*) {};
    return access;
}
} // namespace

InverterViewMain::MainFrameAccess& InverterViewMain::Access()
{
    static MainFrameAccess access = MakeDefaultAccess();
    return access;
}

void InverterViewMain::ResetAccess()
{
    Access() = MakeDefaultAccess();
}

InverterViewMain::~InverterViewMain()
{
    // A view deleted without closing (a failed open) must not stay in the frame.
    if (qzx::DocFrame* frame = GetMainFrame(); frame && frame->GetView() == this)
    {
        frame->SetView(nullptr);
        // The document is compared separately, since the frame may have been given a different
        // one.
        if (frame->GetDocument() == GetDocument())
            frame->SetDocument(nullptr);
    }
}

qzx::DocFrame* InverterViewMain::GetMainFrame() const
{
    // Null without a frame and also for a frame of another type, so callers have to test the
    // result.
    return dynamic_cast<qzx::DocFrame*>(GetFrame());
}

void InverterViewMain::UpdateMainFrame()
{
    if (qzx::DocFrame* frame = GetMainFrame())
        Access().updateDocumentState(frame);
}

void InverterViewMain::OnDraw(wxDC*) {}

void InverterViewMain::OnUpdate(wxView*, wxObject*)
{
    UpdateMainFrame();
}

void InverterViewMain::OnChangeFilename()
{
    qzx::DocFrame* frame = GetMainFrame();
    wxDocument* document = GetDocument();
    if (!frame || !document || !document->GetDocumentManager())
        return;
    frame->SetTitle(document->GetDocumentManager()->MakeFrameTitle(document));
}

bool InverterViewMain::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    SetViewName(kMainViewName);
    // The document must not be null here, as its manager is read without a check.
    qzx::DocFrame* frame = Access().getOrCreate(document->GetDocumentManager());
    if (!frame)
        return false;
    SetFrame(frame);
    frame->Show();
    Activate(true);
    frame->SetDocument(document);
    frame->SetView(this);
    return true;
}

bool InverterViewMain::Close(bool deleteWindow)
{
    // The base class can refuse, for instance when the user keeps the document open; the frame
    // then retains its view and document.
    if (!wxView::Close(deleteWindow))
        return false;
    if (qzx::DocFrame* frame = GetMainFrame())
    {
        // The frame is emptied, not destroyed. Both links are cleared before the state update, so
        // that the hook sees a frame without a document.
        frame->SetView(nullptr);
        frame->SetDocument(nullptr);
        Access().updateDocumentState(frame);
    }
    return true;
}
