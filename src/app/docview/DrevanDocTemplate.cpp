/*
 * Widens the path matching of wxDocTemplate to device paths and passes everything else about the
 * template on unchanged.
 */
#include "app/docview/DrevanDocTemplate.h"

#include "app/core/DocumentPaths.h"

wxIMPLEMENT_CLASS(DrevanDocTemplate, wxDocTemplate);

DrevanDocTemplate::DrevanDocTemplate(wxDocManager* manager, const wxString& description,
                                     const wxString& filter, const wxString& directory,
                                     const wxString& extension, const wxString& docTypeName,
                                     const wxString& viewTypeName, wxClassInfo* docClassInfo,
                                     wxClassInfo* viewClassInfo, long flags)
    : wxDocTemplate(manager, description, filter, directory, extension, docTypeName, viewTypeName,
                    docClassInfo, viewClassInfo, flags)
{
}

bool DrevanDocTemplate::FileMatchesTemplate(const wxString& path)
{
    // The device test comes first, so a device path is accepted whatever its ending; other paths
    // fall through to the usual comparison with filter and extension.
    return IsDevicePath(path) || wxDocTemplate::FileMatchesTemplate(path);
}
