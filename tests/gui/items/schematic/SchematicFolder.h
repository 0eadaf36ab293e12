#pragma once
// A temporary folder of schematic files and pictures for window tests.
#include "support/TestEnvironment.h"

#include <wx/colour.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/string.h>

#include <string>

class SchematicFolder
{
public:
    SchematicFolder() : m_folder(testsupport::MakeTempDir("schematic")) {}
    ~SchematicFolder() { testsupport::RemoveTree(m_folder); }
    SchematicFolder(const SchematicFolder&) = delete;
    SchematicFolder& operator=(const SchematicFolder&) = delete;

    wxString Path(const wxString& name) const { return wxString::FromUTF8(m_folder) + "/" + name; }
    // Writes the text (UTF-8) and returns the path.
    wxString Write(const wxString& name, const wxString& text) const
    {
        wxFFile file(Path(name), "wb");
        file.Write(text, wxConvUTF8);
        return Path(name);
    }
    // A PNG in one colour.
    wxString Picture(const wxString& name, int width, int height,
                     const wxColour& colour = wxColour(250, 250, 210)) const
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
        image.SaveFile(Path(name), wxBITMAP_TYPE_PNG);
        return Path(name);
    }
    // A schematic with a 400 x 300 picture; the root's attributes and the controls are given.
    wxString Schematic(const wxString& name, const wxString& rootAttributes, const wxString& controls) const
    {
        Picture("back.png", 400, 300);
        return Write(name, "<schematic " + rootAttributes +
                               "><description name='Test'/><background src='back'/>" + controls +
                               "</schematic>");
    }

private:
    std::string m_folder;
};
