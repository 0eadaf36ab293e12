/*
 * Ties a frame to one view and its document: the frame registers with the view on construction and
 * withdraws on destruction. Titles take a round trip, as the frame asks the view to report the
 * file name and the answer arrives in SetLabel, which adds the base title and the application's
 * name. Exit and activation are passed on to the view.
 */
#include "common.wx/gui/docview/DocViewFrame.h"

#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowHold.h"

#include <wx/docview.h>

namespace qzx
{
wxIMPLEMENT_CLASS(DocViewFrame, wxFrame);

DocViewFrame::DocViewFrame(wxWindow* parent, const wxString& title, long style, const wxString& name,
                           wxDocument* document, wxView* view)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, name), m_document(document),
      m_view(view), m_baseTitle(title)
{
    if (m_view)
    {
        // The frame must be set first, as OnChangeFilename sends the document's name to the view's
        // frame.
        m_view->SetFrame(this);
        m_view->OnChangeFilename();
    }
}

DocViewFrame::~DocViewFrame()
{
    if (m_view)
        m_view->SetFrame(nullptr);
}

bool DocViewFrame::Show(bool show)
{
    // Asked before wxFrame::Show, which may change the answer.
    const bool heldBack = show && IsShowHeldBack(this);
    const bool changed = wxFrame::Show(show);
    if (heldBack && changed)
        Raise();
    return changed;
}

void DocViewFrame::SetDocument(wxDocument* document)
{
    m_document = document;
}

void DocViewFrame::SetLabel(const wxString& text)
{
    wxString name = text;
    // An unmodified document keeps its star, which is then really part of the name.
    if (m_document && m_document->IsModified() && name.EndsWith("*"))
        name.RemoveLast();
    wxFrame::SetLabel(name + " - " + m_baseTitle + " : " + DocManager::GetAppTitleName());
}

void DocViewFrame::SetBaseTitle(const wxString& title)
{
    m_baseTitle = title;
    if (m_view)
        m_view->OnChangeFilename();
}

void DocViewFrame::OnExit(wxCommandEvent&)
{
    if (m_view)
        m_view->Close(true);
    else
        Close(false);
}

void DocViewFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (m_view)
        m_view->Activate(event.GetActive());
}

bool DocViewFrame::Destroy()
{
    // True is returned although the frame still exists until the loop that holds it has ended.
    if (WindowHold::DeferDestroy(this))
        return true;
    return wxFrame::Destroy();
}

// clang-format off
wxBEGIN_EVENT_TABLE(DocViewFrame, wxFrame)
    EVT_MENU(wxID_EXIT, DocViewFrame::OnExit)
    EVT_ACTIVATE(DocViewFrame::OnActivate)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
