#pragma once
// One row of the tool table (app/core/ToolTable.h), found by its key.
#include <wx/bitmap.h>
#include <wx/string.h>
#include <wx/toolbar.h>

class ToolData
{
public:
    // The row whose key equals the key exactly; the unknown row when there is none.
    explicit ToolData(const wxString& key);

    int GetIndex() const { return m_index; }
    wxString GetKey() const;
    // The command id the tool sends; 0 for the unknown row.
    int GetId() const;
    // The image path below the folder of the running program (ToolTable::GetImageFolder).
    wxString GetImageFileName() const;
    // The loaded image; a null bitmap for the unknown row, and after E1101 (no file) or E1102
    // (not an image), which are shown at every request.
    wxBitmap GetBitmap() const;
    // The translated label, one blank for a row without texts.
    wxString GetLabel() const;
    // The translated tooltip and help text, empty for a row without texts.
    wxString GetShortHelp() const;
    wxString GetLongHelp() const;
    // Adds the tool to the tool bar unless the row is unknown or its image does not load. The
    // caller realizes the tool bar.
    void AddToToolBar(wxToolBar* toolBar, wxItemKind kind = wxITEM_NORMAL) const;

private:
    int m_index;
};
