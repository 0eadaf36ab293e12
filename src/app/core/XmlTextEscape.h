#pragma once
// Texts placed between XML tags or inside attribute values.
#include <wx/string.h>

// The text with "&", "<", ">" and the double quote replaced by their entities.
wxString EscapeXmlText(const wxString& text);
