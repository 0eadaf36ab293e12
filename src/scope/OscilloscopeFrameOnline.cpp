/*
 * Sets up a frame around the document's scope data and keeps its control panel and its save and
 * export menu items in step with the document. Construction takes the scope, creates the panel,
 * fits the frame and then sets the menu items. Without a scope it stops early and the panel stays
 * null, which the later methods check for.
 */
#include "scope/OscilloscopeFrameOnline.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeMenu.h"

#include <wx/menu.h>

wxIMPLEMENT_CLASS(OscilloscopeFrameOnline, OscilloscopeFrame);

OscilloscopeFrameOnline::OscilloscopeFrameOnline(wxWindow* parent, wxView* view, wxDocument* document,
                                                 const wxString& title, const wxString& name)
    : OscilloscopeFrame(parent, view, document, title, name)
{
    TakeScopeData();
    if (!m_scope)
        return;
    CreatePanels();
    FitToPanels();
    UpdateFromDocument();
}

OscilloscopeFrameOnline::~OscilloscopeFrameOnline()
{
    SaveTopLevelPlacement(this);
}

void OscilloscopeFrameOnline::CreatePanels()
{
    m_controlPanel = new OscilloscopeControlPanelOnline(this, wxS("OscilloscopeControlPanelOnline"), m_scope,
                                                        GetInverterDocument(this));
    PlacePanels(m_controlPanel);
}

void OscilloscopeFrameOnline::SetFocus()
{
    if (m_controlPanel)
        m_controlPanel->SetFocus();
}

void OscilloscopeFrameOnline::SetDocument(wxDocument* document)
{
    // The base class handles the new document before GetInverterDocument is asked about this
    // frame.
    OscilloscopeFrame::SetDocument(document);
    if (m_controlPanel)
        m_controlPanel->SetDocument(GetInverterDocument(this));
}

void OscilloscopeFrameOnline::UpdateFromDocument()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar || !m_scope)
        return;
    const bool complete = m_scope->GetState() == ScopeDisplayData::State::kComplete;
    // FindItem comes first because wxMenuBar::Enable asserts on an id the bar lacks, and
    // AppendItems leaves out the save item for a scope file document.
    for (int id : {OscilloscopeMenu::ID_SAVE_SCOPE_DATA, OscilloscopeMenu::ID_EXPORT_DATA})
        if (bar->FindItem(id))
            bar->Enable(id, complete);
}

void OscilloscopeFrameOnline::SaveSettings()
{
    if (m_controlPanel)
        m_controlPanel->SaveSettings();
}
