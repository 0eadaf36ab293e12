#pragma once
// The import of a parameter-list file into the document of a parameter frame: missing objects are
// created and the 13 property columns of every data row set; refusals are listed in one box.
#include <wx/string.h>

#include <cstdint>

class ParameterFrame;
class wxWindow;

// The object kind a frame mode imports: 2 (parameters) in parameter administration, 14 (MMI data)
// in MMI administration, 0 in the other modes; an unknown mode shows the internal error and gives 0.
uint32_t ModeToKind(int mode, wxWindow* parent);

// Imports the file for the frame's document and mode, then refreshes the frame's grid.
void ImportConfigFile(ParameterFrame* frame, const wxString& path);
