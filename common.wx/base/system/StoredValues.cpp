/*
 * Reads settings entries as checked numbers and flags. Both readers share one path: fetch and trim
 * the text, convert it, check the range, and assign the caller's value only at the end.
 */
#include "common.wx/base/system/StoredValues.h"

#include "common.wx/base/numbers/NumberText.h"

#include <wx/config.h>

namespace qzx
{
namespace
{
bool ReadTrimmed(const wxConfigBase& config, const wxString& key, wxString& text)
{
    if (!config.Read(key, &text))
        return false;
    text.Trim(true).Trim(false);
    return !text.empty();
}
} // namespace

bool ReadStoredInt32(const wxConfigBase& config, const wxString& key, int32_t lowest, int32_t highest,
                     int32_t& value)
{
    wxString text;
    int32_t read = 0;
    if (!ReadTrimmed(config, key, text) || !StringToInt32(text, 10, read) || read < lowest || read > highest)
        return false;
    value = read;
    return true;
}

bool ReadStoredBool(const wxConfigBase& config, const wxString& key, bool& value)
{
    // Read as a number limited to 0 and 1, so "2" or "true" is refused.
    int32_t read = 0;
    if (!ReadStoredInt32(config, key, 0, 1, read))
        return false;
    value = read != 0;
    return true;
}
} // namespace qzx
