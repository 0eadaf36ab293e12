#include "common.wx/gui/docview/DocFrame.h"

#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/app.h>

#include <algorithm>

namespace qzx
{
std::vector<DocFrame*> DocFrame::s_frames;

wxIMPLEMENT_DYNAMIC_CLASS(DocFrame, wxDocParentFrame);

DocFrame::DocFrame()
{
    s_frames.push_back(this);
}

DocFrame::DocFrame(wxDocManager* manager, const wxString& title, const wxString& name)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE, name)
{
    s_frames.push_back(this);
    // Ahead of the base frame's handler, which would close every document of the manager.
    Bind(wxEVT_CLOSE_WINDOW, &DocFrame::OnCloseWindow, this);
}

DocFrame::~DocFrame()
{
    if (m_view)
        m_view->SetFrame(nullptr);
    std::erase(s_frames, this);
}

bool DocFrame::Show(bool show)
{
    const bool heldBack = show && IsShowHeldBack(this);
    const bool changed = wxDocParentFrame::Show(show);
    if (heldBack && changed)
        Raise();
    return changed;
}

void DocFrame::SetDocument(wxDocument* document)
{
    m_document = document;
    if (wxDocManager* manager = GetDocumentManager())
        SetTitle(manager->MakeFrameTitle(document));
    if (!document && !m_autoClosing)
    {
        const bool another =
            std::any_of(s_frames.begin(), s_frames.end(),
                        [this](const DocFrame* frame) { return frame != this && frame->IsStayingOpen(); });
        if (!another)
            return;
        m_autoClosing = true;
        if (!Close(false))
            m_autoClosing = false;
    }
}

DocFrame::DestroyHold::~DestroyHold()
{
    if (--m_frame.m_destroyHolds == 0 && m_frame.m_destroyDeferred)
        m_frame.Destroy();
}

bool DocFrame::Destroy()
{
    if (m_destroyHolds > 0)
    {
        m_destroyDeferred = true;
        Hide();
        return true;
    }
    return wxDocParentFrame::Destroy();
}

bool DocFrame::IsStayingOpen() const
{
    if (m_autoClosing || m_destroyDeferred || IsBeingDeleted())
        return false;
    return !wxTheApp || !wxTheApp->IsScheduledForDestruction(const_cast<DocFrame*>(this));
}

void DocFrame::Cascade()
{
    const size_t count = s_frames.size();
    if (count < 2)
        return;
    const int step = 30 * static_cast<int>(count - 1);
    Move(GetPosition() + wxPoint(step, step));
    KeepInWorkArea(this);
}

DocFrame* DocFrame::FindFrameWithoutDocument()
{
    const auto found = std::find_if(s_frames.begin(), s_frames.end(),
                                    [](const DocFrame* frame)
                                    { return frame->GetDocument() == nullptr && !frame->m_destroyDeferred; });
    return found == s_frames.end() ? nullptr : *found;
}

void DocFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (m_view)
        m_view->Activate(event.GetActive());
}

void DocFrame::OnCloseWindow(wxCloseEvent& event)
{
    // A frame that lost its document goes alone; the other frames keep their documents.
    if (m_autoClosing)
        Destroy();
    else
        event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(DocFrame, wxDocParentFrame)
    EVT_ACTIVATE(DocFrame::OnActivate)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
