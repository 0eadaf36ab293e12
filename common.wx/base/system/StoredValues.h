#pragma once
#include <wx/string.h>

#include <cstdint>

class wxConfigBase;

// Entries of the settings read as the values their fields take. An entry that is missing, not a
// number of its kind or out of its field's range is refused: the read gives false and leaves the
// value as it was, so the caller keeps its default.
namespace qzx
{
// The farthest coordinate and the largest extent of a window on an X11 screen.
constexpr int32_t kMaxScreenCoordinate = 32767;

// The whole entry (blanks around it allowed) as a decimal 32-bit number from lowest to highest.
bool ReadStoredInt32(const wxConfigBase& config, const wxString& key, int32_t lowest, int32_t highest,
                     int32_t& value);
// "0" or "1", as the settings write a flag.
bool ReadStoredBool(const wxConfigBase& config, const wxString& key, bool& value);
} // namespace qzx
