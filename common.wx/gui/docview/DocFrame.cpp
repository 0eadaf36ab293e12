#include "common.wx/gui/docview/DocFrame.h"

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
    // Bound after the base's handler, which closes every document: runs first.
    Bind(wxEVT_CLOSE_WINDOW, &DocFrame::OnCloseWindow, this);
}

DocFrame::~DocFrame()
{
    if (m_view)
        m_view->SetFrame(nullptr);
    std::erase(s_frames, this);
}

void DocFrame::SetDocument(wxDocument* document)
{
    m_document = document;
    if (wxDocManager* manager = GetDocumentManager())
        SetTitle(manager->MakeFrameTitle(document));
    if (!document && s_frames.size() > 1)
    {
        m_autoClosing = true;
        Close(false);
    }
}

void DocFrame::Cascade()
{
    const size_t count = s_frames.size();
    if (count < 2)
        return;
    const int step = 30 * static_cast<int>(count - 1);
    Move(GetPosition() + wxPoint(step, step));
}

DocFrame* DocFrame::FindFrameWithoutDocument()
{
    const auto found = std::find_if(s_frames.begin(), s_frames.end(),
                                    [](const DocFrame* frame) { return frame->GetDocument() == nullptr; });
    return found == s_frames.end() ? nullptr : *found;
}

void DocFrame::OnCloseWindow(wxCloseEvent& event)
{
    // Closing itself after losing its document: the other main frames keep their documents.
    if (m_autoClosing)
    {
        Destroy();
        return;
    }
    event.Skip();
}

void DocFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (m_view)
        m_view->Activate(event.GetActive());
}

// clang-format off
wxBEGIN_EVENT_TABLE(DocFrame, wxDocParentFrame)
    EVT_ACTIVATE(DocFrame::OnActivate)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
