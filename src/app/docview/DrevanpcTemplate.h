#pragma once
// The template that only offers the combined filter of all file kinds in the file dialog: it
// never matches a path and never creates a document.
#include <wx/docview.h>

class DrevanpcTemplate : public wxDocTemplate
{
public:
    DrevanpcTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                     long flags = wxTEMPLATE_VISIBLE);

    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    bool FileMatchesTemplate(const wxString& path) override;

private:
    wxDECLARE_CLASS(DrevanpcTemplate);
};
