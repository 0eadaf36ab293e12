/*
 * Hosts an ErrorStatePanel under the title and hands on to it the value requests and document
 * changes that reach this centre panel.
 */
#include "frames/ErrorStateMainPanel.h"

#include "app/core/CatalogueTexts.h"
#include "frames/ErrorStatePanel.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ErrorStateMainPanel, MainPanelWithGradient);

ErrorStateMainPanel::ErrorStateMainPanel(wxWindow* parent, InverterDocument* document, const wxString& name)
    : MainPanelWithGradient(document, parent, false, name)
{
    wxBoxSizer* frame = BeginFrame(CreateTitleText(CatalogueTexts::ToolErrorState.GetText()));
    m_errorPanel = new ErrorStatePanel(this, document, "panel");
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(m_errorPanel, 1, wxEXPAND | wxALL, 2);
    SetContentSizer(content);
    frame->Add(content, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kFrameMargin);
    EndFrame(frame);
}

void ErrorStateMainPanel::RequestValues()
{
    // The inner panel is null after the default constructor, which builds no children.
    if (m_document && m_errorPanel)
        m_errorPanel->RequestValues();
}

void ErrorStateMainPanel::SetDocument(InverterDocument* document)
{
    // This panel and the inner one each keep their own reference to the document, so both have to
    // be told.
    MainPanelWithGradient::SetDocument(document);
    if (m_errorPanel)
        m_errorPanel->SetDocument(document);
}
