#pragma once
// The program's five document templates, each visible and associated with the manager, in the
// order in which the manager tries them.
#include <wx/string.h>

class wxDocManager;
class wxDocTemplate;

struct DocumentTemplates
{
    wxDocTemplate* all = nullptr;       // the combined filter only
    wxDocTemplate* parameter = nullptr; // parameter files and device paths: DrevanDocument
    wxDocTemplate* motor = nullptr;     // DrevanMotorDocument
    wxDocTemplate* scope = nullptr;     // DrevanOscilloscopeDocument
    wxDocTemplate* download = nullptr;  // drevanDownloadDocument
};

// Creates the templates with the brand texts of the file kinds.
DocumentTemplates CreateDocumentTemplates(wxDocManager* manager);

// Gives the templates the brand texts of the current language again: descriptions, filters and
// default extensions; the combined template gets the filter given. Missing templates are skipped.
void ApplyTemplateBrandTexts(const DocumentTemplates& templates, const wxString& allFilesFilter);
