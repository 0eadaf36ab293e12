#pragma once
// The "label" of a text item: a fixed text, or "parameter:" with a native id (C prefixes: "0x"
// hexadecimal, a leading "0" octal) and optionally ":" and the property to show.
#include <wx/string.h>

#include <cstdint>

struct TextItemLabel
{
    static constexpr const char* kPrefix = "parameter:";

    bool valid = false;          // false: E1006 (an empty text, or an id that is not a number)
    bool bound = false;          // the text names a device value
    uint32_t nativeId = 0;       // the bound id
    wxString property = "value"; // the bound property

    // Reads a label whose resource reference is already resolved.
    static TextItemLabel Parse(const wxString& text);
};
