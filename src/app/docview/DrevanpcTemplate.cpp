/*
 * Supplies a template with a description and a filter but no document or view class.
 */
#include "app/docview/DrevanpcTemplate.h"

wxIMPLEMENT_CLASS(DrevanpcTemplate, wxDocTemplate);

DrevanpcTemplate::DrevanpcTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                                   long flags)
    : wxDocTemplate(manager, description, filter, wxString(), wxString(), wxString(), wxString(), nullptr,
                    nullptr, flags)
{
}

wxDocument* DrevanpcTemplate::CreateDocument(const wxString&, long)
{
    return nullptr;
}

bool DrevanpcTemplate::FileMatchesTemplate(const wxString&)
{
    // Matching here would let this template, registered first, take paths meant for the specific
    // ones.
    return false;
}
