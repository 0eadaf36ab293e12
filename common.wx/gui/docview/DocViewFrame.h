#pragma once
#include <wx/frame.h>
#include <wx/weakref.h>

class wxActivateEvent;
class wxCommandEvent;
class wxDocument;
class wxView;

namespace qzx
{
// Base of the secondary frames that show one view of one document. The title is
// "<document name> - <base title> : <application>"; Exit closes the view with its window.
class DocViewFrame : public wxFrame
{
public:
    DocViewFrame(wxWindow* parent, const wxString& title, long style, const wxString& name,
                 wxDocument* document, wxView* view);
    ~DocViewFrame() override;

    // Shown before the toolkit knows its decorations, the frame is presented at once at its size.
    bool Show(bool show = true) override;

    // The text is the document's name; a trailing "*" that marks a modified document is dropped.
    void SetLabel(const wxString& text) override;
    void SetBaseTitle(const wxString& title);
    const wxString& GetBaseTitle() const { return m_baseTitle; }

    bool HasDocument() const { return m_document != nullptr; }
    wxDocument* GetDocument() const { return m_document; }
    bool HasView() const { return m_view != nullptr; }
    wxView* GetView() const { return m_view; }
    virtual void SetDocument(wxDocument* document);
    virtual void SetView(wxView* view) { m_view = view; }
    // Frames refresh their contents, menus and status bar from the document here.
    virtual void UpdateFromDocument() {}
    // A frame that a menu or modal loop of its windows holds goes once the loop has ended.
    bool Destroy() override;

private:
    void OnExit(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);

    wxWeakRef<wxDocument> m_document; // null once the document is gone
    wxView* m_view = nullptr;
    wxString m_baseTitle;

    wxDECLARE_CLASS(DocViewFrame);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
