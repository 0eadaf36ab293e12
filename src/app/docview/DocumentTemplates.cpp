/*
 * Registers the program's document templates with a wxDocManager and later renews their texts in
 * place. The descriptions and file extensions come from FindBrandText when either function runs,
 * so nothing here caches them between calls. CreateDocumentTemplates builds the set and returns
 * plain pointers to it. ApplyTemplateBrandTexts takes that set back and looks up the same keys
 * again, so a key changed in one function has to change in the other.
 */
#include "app/docview/DocumentTemplates.h"

#include "app/docview/DrevanDocTemplate.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanMotorDocument.h"
#include "app/docview/DrevanOscilloscopeDocument.h"
#include "app/docview/DrevanpcTemplate.h"
#include "app/docview/InverterViewMain.h"
#include "app/core/BrandTextLookup.h"
#include "app/core/CatalogueTexts.h"
#include "app/docview/drevanDownloadDocument.h"

namespace
{
const wxString kViewTypeName = wxS("DREVAN View");

wxString Pattern(const wxString& extension)
{
    // An extension is expected without its dot: "abc" becomes "*.abc".
    return wxS("*.") + extension;
}

wxDocTemplate* MakeFileTemplate(wxDocManager* manager, const wxString& descriptionKey,
                                const wxString& extension, const wxString& docTypeName, wxClassInfo* docClass)
{
    // The wxDocTemplate constructor associates the template with the manager, which deletes its
    // templates itself; the returned pointer is therefore only borrowed.
    return new wxDocTemplate(manager, FindBrandText(descriptionKey), Pattern(extension), wxString(),
                             extension, docTypeName, kViewTypeName, docClass, wxCLASSINFO(InverterViewMain),
                             wxTEMPLATE_VISIBLE);
}
} // namespace

DocumentTemplates CreateDocumentTemplates(wxDocManager* manager)
{
    const wxString fileExtension = FindBrandText(wxS("FileExtension"));
    const wxString motorExtension = FindBrandText(wxS("MotorFileExtension"));
    const wxString scopeExtension = FindBrandText(wxS("ScopeFileExtension"));
    const wxString downloadExtension = FindBrandText(wxS("DownloadFileExtension"));

    DocumentTemplates templates;
    // The constructors register the templates, so the order of these statements is the order in
    // the manager's list. The combined template comes first and can do so only because it never
    // claims a path.
    templates.all = new DrevanpcTemplate(
        manager, CatalogueTexts::AllFiles.Format1(FindBrandText(wxS("Name"))),
        Pattern(fileExtension) + wxS(";") + Pattern(motorExtension) + wxS(";") + Pattern(scopeExtension),
        wxTEMPLATE_VISIBLE);
    // Parameter files need their own template class because a device path has no file extension
    // that a plain wxDocTemplate could match.
    templates.parameter =
        new DrevanDocTemplate(manager, FindBrandText(wxS("files")), Pattern(fileExtension), wxString(),
                              fileExtension, wxS("DREVAN"), kViewTypeName, wxCLASSINFO(DrevanDocument),
                              wxCLASSINFO(InverterViewMain), wxTEMPLATE_VISIBLE);
    templates.motor = MakeFileTemplate(manager, wxS("motorfiles"), motorExtension, wxS("DREVANMOTOR"),
                                       wxCLASSINFO(DrevanMotorDocument));
    templates.scope = MakeFileTemplate(manager, wxS("ScopeFiles"), scopeExtension, wxS("DREVANOSCILLOSCOPE"),
                                       wxCLASSINFO(DrevanOscilloscopeDocument));
    templates.download = MakeFileTemplate(manager, wxS("DownloadFiles"), downloadExtension,
                                          wxS("DREVANDOWNLOAD"), wxCLASSINFO(drevanDownloadDocument));
    return templates;
}

void ApplyTemplateBrandTexts(const DocumentTemplates& templates, const wxString& allFilesFilter)
{
    if (templates.all)
    {
        templates.all->SetDescription(CatalogueTexts::AllFiles.Format1(FindBrandText(wxS("Name"))));
        templates.all->SetFileFilter(allFilesFilter);
    }
    // The keys of each row must equal those used at creation, or a template would take on the
    // texts of another file kind. The combined template is handled apart because its filter spans
    // several extensions.
    const struct
    {
        wxDocTemplate* docTemplate;
        const wxChar* descriptionKey;
        const wxChar* extensionKey;
    } files[] = {{templates.parameter, wxS("files"), wxS("FileExtension")},
                 {templates.motor, wxS("motorfiles"), wxS("MotorFileExtension")},
                 {templates.scope, wxS("ScopeFiles"), wxS("ScopeFileExtension")},
                 {templates.download, wxS("DownloadFiles"), wxS("DownloadFileExtension")}};
    for (const auto& file : files)
    {
        if (!file.docTemplate)
            continue;
        // One lookup feeds both the filter and the default extension. wxWidgets uses both when it
        // matches a path to a template, so they must not drift apart.
        const wxString extension = FindBrandText(file.extensionKey);
        file.docTemplate->SetDescription(FindBrandText(file.descriptionKey));
        file.docTemplate->SetFileFilter(Pattern(extension));
        file.docTemplate->SetDefaultExtension(extension);
    }
}
