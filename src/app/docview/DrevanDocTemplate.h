#pragma once
// The template of parameter files that also takes every device path ("serial://...").
#include <wx/docview.h>

class DrevanDocTemplate : public wxDocTemplate
{
public:
    DrevanDocTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                      const wxString& directory, const wxString& extension, const wxString& docTypeName,
                      const wxString& viewTypeName, wxClassInfo* docClassInfo, wxClassInfo* viewClassInfo,
                      long flags = wxTEMPLATE_VISIBLE);

    bool FileMatchesTemplate(const wxString& path) override;

private:
    wxDECLARE_CLASS(DrevanDocTemplate);
};
