#pragma once
#include <wx/string.h>

// The clipboard's plain text (empty when it holds none), and putting text there.
wxString ReadClipboardText();
void WriteClipboardText(const wxString& text);
