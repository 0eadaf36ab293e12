#pragma once
// The one table of tools from which every tool bar and every schematic tool item takes its tools.
#include "common.wx/base/texts/ResText.h"

#include <wx/string.h>

// One row: key, command id, image file relative to the image folder and three texts (none for a
// spacer).
struct ToolRow
{
    const char* key;
    int id;
    const char* imageFile;
    const qzx::ResText* label;
    const qzx::ResText* tooltip;
    const qzx::ResText* help;
};

namespace ToolTable
{
// Row 0 is the unknown tool, row 1 the spacer "dummy".
int GetRowCount();
// The row of the index; row 0 for an index outside the table.
const ToolRow& GetRow(int index);
// The first row of 1 to the end whose key equals the text exactly (case-sensitive); 0 when none.
int FindRow(const wxString& key);

// The folder the image files are found below: the folder of the running program, unless a
// folder was set. An empty folder sets the program's folder back.
wxString GetImageFolder();
void SetImageFolder(const wxString& folder);
// The full path of the row's image file below the image folder.
wxString GetImageFileName(int index);
} // namespace ToolTable
