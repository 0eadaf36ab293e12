#pragma once
#include <wx/docview.h>
#include <wx/weakref.h>

#include <vector>

class wxActivateEvent;
class wxCloseEvent;

namespace qzx
{
// Base of the program's main frames. Every open one is in a list; a frame that loses its
// document while other main frames are open closes itself.
class DocFrame : public wxDocParentFrame
{
public:
    DocFrame();
    DocFrame(wxDocManager* manager, const wxString& title, const wxString& name);
    ~DocFrame() override;

    // Shown before the toolkit knows its decorations, the frame is presented at once at its size.
    bool Show(bool show = true) override;

    // Shows the document in the title; without a document, closes the frame (not forced) when
    // another main frame stays open (one that is neither closing itself nor being destroyed).
    virtual void SetDocument(wxDocument* document);
    virtual void SetView(wxView* view) { m_view = view; }

    wxDocument* GetDocument() const { return m_document; }
    wxView* GetView() const { return m_view; }
    bool HasView() const { return m_view != nullptr; }
    bool IsAutoClosing() const { return m_autoClosing; }
    // Moves the frame right and down by 30 pixels per other open frame, inside the work area of its
    // display: where the cascade reaches the area's end, the frame is made smaller down to its
    // minimum size, then the cascade starts over a little to the right. A place that another frame
    // takes is passed over, so that every frame shows where it is.
    void Cascade();
    // Forgets the document manager (before the manager is deleted at exit).
    void ResetDocManager() { m_docManager = nullptr; }

    // While a hold lasts, Destroy only hides the frame; the last hold to end destroys it. Code
    // that works on a frame across a modal loop (whose idle time deletes closed windows) holds it.
    // A modal dialog over the frame (its child, or a child's) holds it until its ShowModal returns:
    // the dialog lives on the stack of the code that shows it, and the frame's deletion would
    // delete it with the frame's children. A window hold (WindowHold) of one of its windows, such as
    // a context menu's, defers the Destroy in the same way.
    class DestroyHold
    {
    public:
        explicit DestroyHold(DocFrame& frame) : m_frame(frame) { ++m_frame.m_destroyHolds; }
        ~DestroyHold();
        DestroyHold(const DestroyHold&) = delete;
        DestroyHold& operator=(const DestroyHold&) = delete;

    private:
        DocFrame& m_frame;
    };
    bool Destroy() override;
    // Destroy was asked for while the frame is held.
    bool IsDestroyDeferred() const { return m_destroyDeferred; }

    static DocFrame* FindFrameWithoutDocument();
    static const std::vector<DocFrame*>& GetFrames() { return s_frames; }

private:
    class ModalDialogHold;
    // Ends a hold; the last one destroys the frame when Destroy was asked for.
    void ReleaseHold();
    void OnActivate(wxActivateEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    bool IsStayingOpen() const;

    wxWeakRef<wxDocument> m_document;
    wxView* m_view = nullptr;
    bool m_autoClosing = false;
    int m_destroyHolds = 0;
    bool m_destroyDeferred = false;

    static std::vector<DocFrame*> s_frames;
    static ModalDialogHold s_modalDialogHold;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DocFrame);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
