/*
 * Locates a schematic XML file and its picture and reads the file into plain data. ResolvePath
 * comes first, Read parses the resolved path, and ReadRoot fills the members from the root
 * element; after that ApplyScaling and FormatParseError work from what ReadRoot stored. The
 * returned status tells how far the reading got.
 */
#include "items/core/SchematicFile.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/FileUtilities.h"
#include "items/core/SchematicScale.h"

#include <wx/filename.h>

namespace
{
wxString Attribute(const XMLNode& node, const wxString& name)
{
    const wxChar* value = node.GetAttribute(name);
    return value ? wxString(value) : wxString();
}
} // namespace

wxString SchematicFile::ResolvePath(const wxString& fileName, const wxString& folder,
                                    const wxString& languageId)
{
    wxFileName resolved(fileName);
    if (!resolved.IsAbsolute())
        resolved.Assign(CombineFileNames(folder + wxFileName::GetPathSeparator(), fileName));
    resolved.MakeAbsolute();
    if (!languageId.empty())
    {
        wxFileName variant(resolved);
        variant.SetName(resolved.GetName() + "." + languageId);
        // The variant is used only if it exists, so a missing translation falls back to the plain
        // file.
        if (variant.FileExists())
            return variant.GetFullPath();
    }
    return resolved.GetFullPath();
}

wxString SchematicFile::ResolvePicture(const wxString& schematicPath, const wxString& source)
{
    wxFileName picture(CombineFileNames(schematicPath, source));
    if (picture.HasExt())
        return picture.GetFullPath();
    for (const char* extension : {"png", "jpg"})
    {
        wxFileName candidate(picture);
        candidate.SetExt(extension);
        if (candidate.FileExists())
            return candidate.GetFullPath();
    }
    return picture.GetFullPath();
}

SchematicFile::Status SchematicFile::Read(const wxString& resolvedPath)
{
    XMLResults results;
    const XMLNode root = XMLNode::ParseFile(resolvedPath, "schematic", &results);
    return ReadRoot(resolvedPath, root, results);
}

// Starts from a fresh object, so a second read keeps no controls or texts of the first. An early
// return leaves the members that are filled further down empty.
SchematicFile::Status SchematicFile::ReadRoot(const wxString& resolvedPath, const XMLNode& root,
                                              const XMLResults& results)
{
    *this = SchematicFile();
    m_path = resolvedPath;
    m_results = results;
    if (root.IsEmpty())
    {
        // An empty root without a parser error gets one, so that FormatParseError has an error to
        // describe.
        if (m_results.error == kXMLErrorNone)
            m_results.error = kXMLErrorFirstTagNotFound;
        return Status::kParseError;
    }
    const XMLNode description = root.FindChildNode("description");
    if (description.IsEmpty())
        return Status::kNoDescription;
    m_name = Attribute(description, "name");

    const XMLNode background = root.FindChildNode("background");
    if (background.IsEmpty())
        return Status::kNoBackground;
    m_scaling = Attribute(root, "scaling");
    m_minScale = Attribute(root, "minscale");
    m_maxScale = Attribute(root, "maxscale");
    const wxString source = Attribute(background, "src");
    if (!source.empty())
        m_picturePath = ResolvePicture(m_path, source);

    // FindChildNode moves position on past each control it finds, so the loop visits them in turn
    // and ends at the first empty node.
    int position = 0;
    for (XMLNode control = root.FindChildNode("control", &position); !control.IsEmpty();
         control = root.FindChildNode("control", &position))
    {
        PropertyMap map;
        // Set before the attributes are copied, so a control's own background replaces it;
        // basepath is set after them and so replaces an attribute of that name.
        map.SetString("background", "transparent");
        for (int i = 0; i < control.GetAttributeCount(); ++i)
        {
            const wxChar* name = control.GetAttributeName(i);
            const wxChar* value = control.GetAttributeValue(i);
            if (name)
                map.SetString(name, value ? wxString(value) : wxString());
        }
        map.SetString("basepath", m_path);
        m_controls.push_back(std::move(map));
    }
    return Status::kRead;
}

wxString SchematicFile::FormatParseError() const
{
    return CatalogueTexts::E1001.Format4(m_path, wxString::Format("%d", m_results.line),
                                         wxString::Format("%d", m_results.column),
                                         XMLNode::GetErrorText(m_results.error));
}

void SchematicFile::ApplyScaling(bool& automatic, double& minimum, double& maximum) const
{
    if (m_scaling == "auto")
        automatic = true;
    // The caller's present limit is passed as the fallback, so missing or invalid text leaves it
    // as it was.
    minimum = SchematicScale::ReadLimit(m_minScale, minimum);
    maximum = SchematicScale::ReadLimit(m_maxScale, maximum);
}
