#include "items/core/TextItemLabel.h"

#include "common/ScanNumber.h"

#include <cstdint>

// Splits a label into its id and property, or accepts it as fixed text.
TextItemLabel TextItemLabel::Parse(const wxString& text)
{
    TextItemLabel label;
    wxString rest;
    if (!text.StartsWith(kPrefix, &rest))
    {
        // Fixed text leaves bound false, and the caller keeps the text itself.
        label.valid = !text.empty();
        return label;
    }
    // Set before the id is checked, so a bad id returns with bound true and valid false.
    label.bound = true;
    const int colon = rest.Find(':');
    const wxString idText = colon == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(colon));
    const wxWCharBuffer chars = idText.wc_str();
    const ScannedNumber number =
        ScanNumber(chars.data(), idText.length(), 0, [](wchar_t c) { return c == ' ' || c == '\t'; });
    // The whole id text must be one number that fits in 32 bits.
    if (number.digits == 0 || number.end != idText.length() || number.magnitude > UINT32_MAX)
        return label;
    label.nativeId = number.ToUInt32();
    // Just the first colon separates; later ones stay in the property, and a trailing colon makes
    // it empty.
    if (colon != wxNOT_FOUND)
        label.property = rest.Mid(static_cast<size_t>(colon) + 1);
    label.valid = true;
    return label;
}
