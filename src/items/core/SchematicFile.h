#pragma once
// A schematic XML file as the schematic panel reads it, free of windows: where the file and its
// picture are, the root's scaling attributes, and one property map per "control" element.
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>

#include <vector>

class SchematicFile
{
public:
    enum class Status
    {
        kParseError,    // E1001; nothing else was read
        kNoDescription, // nothing else was read
        kNoBackground,  // only the name was read
        kRead,
    };

    // The file name against the folder (an absolute name stays), then its language variant
    // ("welcome.xml" -> "welcome.<language>.xml") when that file exists; absolute.
    static wxString ResolvePath(const wxString& fileName, const wxString& folder, const wxString& languageId);
    // A picture file relative to the schematic's folder; without extension the ".png" file when it
    // exists, else the ".jpg" file when it exists, else the name as given.
    static wxString ResolvePicture(const wxString& schematicPath, const wxString& source);

    // Parses the resolved file with the root element "schematic".
    Status Read(const wxString& resolvedPath);
    // Reads the root element of a parsed file; an empty root is the parse error of the results.
    Status ReadRoot(const wxString& resolvedPath, const XMLNode& root, const XMLResults& results);

    // E1001 with the path, line, column and the parser's text.
    wxString FormatParseError() const;
    // "scaling" = "auto" switches automatic scaling on (anything else leaves it); valid "minscale"
    // and "maxscale" replace the limits.
    void ApplyScaling(bool& automatic, double& minimum, double& maximum) const;

    const wxString& GetPath() const { return m_path; }
    const XMLResults& GetResults() const { return m_results; }
    const wxString& GetName() const { return m_name; }
    // The resolved picture; empty without "background" or "src".
    const wxString& GetPicturePath() const { return m_picturePath; }
    const std::vector<PropertyMap>& GetControls() const { return m_controls; }

private:
    wxString m_path;
    XMLResults m_results;
    wxString m_name;
    wxString m_picturePath;
    wxString m_scaling;
    wxString m_minScale;
    wxString m_maxScale;
    std::vector<PropertyMap> m_controls;
};
