#include "common.wx/gui/docview/DocFrame.h"

#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowHold.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <cstdlib>

namespace qzx
{
std::vector<DocFrame*> DocFrame::s_frames;

// Holds the frame that a modal dialog lies over from the dialog's showing to its ShowModal's return.
// Registered before any other hook, it is called after them: a dialog that another hook answers
// without showing it neither holds a frame nor comes back to Exit.
class DocFrame::ModalDialogHold final : public wxModalDialogHook
{
public:
    ModalDialogHold() { Register(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        for (wxWindow* window = dialog->GetParent(); window; window = window->GetParent())
            if (auto* frame = dynamic_cast<DocFrame*>(window))
            {
                ++frame->m_destroyHolds;
                // A frame closed already waits for the dialog as one closed while it runs.
                if (wxPendingDelete.Member(frame))
                {
                    wxPendingDelete.DeleteObject(frame);
                    frame->m_destroyDeferred = true;
                }
                m_held.push_back({dialog, frame});
                break;
            }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        const auto held = std::find_if(m_held.rbegin(), m_held.rend(),
                                       [dialog](const Held& entry) { return entry.dialog == dialog; });
        if (held == m_held.rend())
            return;
        const wxWeakRef<DocFrame> frame = held->frame;
        m_held.erase(std::next(held).base());
        if (frame)
            frame->ReleaseHold();
    }

private:
    struct Held
    {
        wxDialog* dialog;
        wxWeakRef<DocFrame> frame;
    };
    std::vector<Held> m_held;
};

wxIMPLEMENT_DYNAMIC_CLASS(DocFrame, wxDocParentFrame);

DocFrame::ModalDialogHold DocFrame::s_modalDialogHold;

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
    m_frame.ReleaseHold();
}

void DocFrame::ReleaseHold()
{
    if (--m_destroyHolds == 0 && m_destroyDeferred)
        Destroy();
}

bool DocFrame::Destroy()
{
    if (m_destroyHolds > 0)
    {
        m_destroyDeferred = true;
        Hide();
        return true;
    }
    // A menu or modal loop of one of its windows runs: the frame goes once it has ended.
    if (WindowHold::DeferDestroy(this))
    {
        m_destroyDeferred = true;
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
    constexpr int kStep = 30;
    const wxRect start = GetRect();
    const wxRect area = WorkAreaFor(start);
    if (area.IsEmpty())
    {
        Move(start.GetPosition() + wxPoint(kStep, kStep) * static_cast<int>(count - 1));
        return;
    }
    // The places of the cascade from the first one down to where a frame of the smallest size
    // still fits; then the cascade starts over, a little to the right each round. A frame is made
    // smaller to fit its place.
    const wxSize smallest = GetMinSize().IsFullySpecified() ? GetMinSize() : start.GetSize() / 2;
    const int room =
        std::min(area.GetRight() + 1 - start.x - smallest.x, area.GetBottom() + 1 - start.y - smallest.y);
    const size_t places = static_cast<size_t>(std::max(0, room) / kStep) + 1;
    auto placeOf = [&](size_t n)
    {
        const int down = static_cast<int>(n % places) * kStep;
        const int aside = static_cast<int>(n / places) * kStep / 3;
        wxRect rect(start.GetPosition() + wxPoint(down + aside, down), start.GetSize());
        rect.width = std::max(smallest.x, std::min(rect.width, area.GetRight() + 1 - rect.x));
        rect.height = std::max(smallest.y, std::min(rect.height, area.GetBottom() + 1 - rect.y));
        return FitRectIntoArea(rect, area);
    };
    // The first place from the count of the other frames on that no other frame takes.
    auto taken = [this](const wxRect& rect)
    {
        return std::any_of(s_frames.begin(), s_frames.end(),
                           [&](const DocFrame* other)
                           {
                               const wxPoint offset = other->GetPosition() - rect.GetPosition();
                               return other != this && other->IsShown() && std::abs(offset.x) < kStep / 3 &&
                                      std::abs(offset.y) < kStep / 3;
                           });
    };
    wxRect chosen = placeOf(count - 1);
    for (size_t n = count - 1; n < count - 1 + 3 * places + count; ++n)
        if (const wxRect place = placeOf(n); !taken(place))
        {
            chosen = place;
            break;
        }
    SetSize(chosen);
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
