/*
 * Keeps a panel's listener registration in step with its document: leaving a document, by change
 * or by destruction, unregisters the panel from it first.
 */
#include "app/docview/MainPanel.h"

#include "app/document/InverterDocument.h"

wxIMPLEMENT_ABSTRACT_CLASS(MainPanel, wxPanel);

MainPanel::MainPanel(wxWindow* parent, InverterDocument* document, const wxString& name)
    : m_document(document)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyle, name);
    Hide();
}

MainPanel::~MainPanel()
{
    // The weak reference is null once the document has been destroyed, so a panel that outlives
    // its document skips this.
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = nullptr;
}

void MainPanel::SetDocument(InverterDocument* document)
{
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = document;
}
