#pragma once
#include <wx/string.h>

// The shown text of the registered resource text of context "Brand" with this key; empty when no
// such text is linked into the program.
wxString FindBrandText(const wxString& key);
