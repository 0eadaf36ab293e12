/*
 * Converts a colour to and from text. FromText picks one of two notations by the start of the
 * text, reads three parts with the helpers HexValue or ReadComponent, and refuses anything left
 * over. The members are written only after the whole text has passed.
 */
#include "common.wx/base/ScopeColour.h"

namespace
{
int HexValue(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    if (v >= '0' && v <= '9')
        return int(v - '0');
    if (v >= 'a' && v <= 'f')
        return int(v - 'a' + 10);
    if (v >= 'A' && v <= 'F')
        return int(v - 'A' + 10);
    return -1;
}

// Reads a decimal number 0..255 after optional blanks; pos moves past it.
bool ReadComponent(const wxString& text, size_t& pos, unsigned char& out)
{
    while (pos < text.length() && text[pos] == ' ')
        ++pos;
    int value = 0;
    size_t digits = 0;
    // Stopping after four digits keeps value at 9999 or below, so it cannot overflow. "0255" still
    // reads as 255, while "00255" leaves its last digit behind, which FromText then refuses as the
    // separator.
    while (pos < text.length() && text[pos] >= '0' && text[pos] <= '9' && digits < 4)
    {
        value = value * 10 + int(text[pos].GetValue() - '0');
        ++pos;
        ++digits;
    }
    while (pos < text.length() && text[pos] == ' ')
        ++pos;
    if (digits == 0 || value > 255)
        return false;
    out = (unsigned char)value;
    return true;
}
} // namespace

wxString ScopeColour::GetAsHtml() const
{
    return wxString::Format("#%02X%02X%02X", m_red, m_green, m_blue);
}

bool ScopeColour::FromText(const wxString& text)
{
    // The parts collect in a local array, so that a text failing at its second or third part
    // leaves the colour as it was.
    unsigned char rgb[3];
    if (text.length() == 7 && text[0] == '#')
    {
        for (int i = 0; i < 3; ++i)
        {
            const int high = HexValue(text[1 + 2 * i]);
            const int low = HexValue(text[2 + 2 * i]);
            if (high < 0 || low < 0)
                return false;
            // "1A" gives 1 * 16 + 10 = 26.
            rgb[i] = (unsigned char)(high * 16 + low);
        }
    }
    else if (text.Lower().StartsWith("rgb("))
    {
        size_t pos = 4;
        for (int i = 0; i < 3; ++i)
        {
            if (!ReadComponent(text, pos, rgb[i]))
                return false;
            const wxUniChar expected = i < 2 ? ',' : ')';
            if (pos >= text.length() || text[pos] != expected)
                return false;
            ++pos;
        }
        // Text after the closing bracket, even a blank, makes the whole text invalid.
        if (pos != text.length())
            return false;
    }
    else
    {
        return false;
    }
    m_red = rgb[0];
    m_green = rgb[1];
    m_blue = rgb[2];
    return true;
}
