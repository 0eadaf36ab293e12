/*
 * Turns colour texts into red, green, blue and alpha and back. FromString picks the form by the
 * start of the text: "RGB" leads to the number scanners, "#" with six more characters to
 * hexadecimal, and the rest to the name table. The scanners move a shared pointer forward and stop
 * at the first mismatch, which yields no colour. GetAsString tries the name first, then CSS, then
 * HTML syntax, as far as the flags allow.
 */
#include "common.wx/base/values/ColourValue.h"

#include "common/CLocaleGuard.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>

namespace
{
struct NamedColour
{
    // Upper case and spelled GREY, because FromString compares exactly, after upper-casing the
    // text.
    const wxChar* name;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// wxWidgets' colour database.
const NamedColour kColours[] = {
    {L"AQUAMARINE", 112, 219, 147},
    {L"BLACK", 0, 0, 0},
    {L"BLUE", 0, 0, 255},
    {L"BLUE VIOLET", 159, 95, 159},
    {L"BROWN", 165, 42, 42},
    {L"CADET BLUE", 95, 159, 159},
    {L"CORAL", 255, 127, 0},
    {L"CORNFLOWER BLUE", 66, 66, 111},
    {L"CYAN", 0, 255, 255},
    {L"DARK GREY", 47, 47, 47},
    {L"DARK GREEN", 47, 79, 47},
    {L"DARK OLIVE GREEN", 79, 79, 47},
    {L"DARK ORCHID", 153, 50, 204},
    {L"DARK SLATE BLUE", 107, 35, 142},
    {L"DARK SLATE GREY", 47, 79, 79},
    {L"DARK TURQUOISE", 112, 147, 219},
    {L"DIM GREY", 84, 84, 84},
    {L"FIREBRICK", 142, 35, 35},
    {L"FOREST GREEN", 35, 142, 35},
    {L"GOLD", 204, 127, 50},
    {L"GOLDENROD", 219, 219, 112},
    {L"GREY", 128, 128, 128},
    {L"GREEN", 0, 255, 0},
    {L"GREEN YELLOW", 147, 219, 112},
    {L"INDIAN RED", 79, 47, 47},
    {L"KHAKI", 159, 159, 95},
    {L"LIGHT BLUE", 191, 216, 216},
    {L"LIGHT GREY", 192, 192, 192},
    {L"LIGHT STEEL BLUE", 143, 143, 188},
    {L"LIME GREEN", 50, 204, 50},
    {L"LIGHT MAGENTA", 255, 119, 255},
    {L"MAGENTA", 255, 0, 255},
    {L"MAROON", 142, 35, 107},
    {L"MEDIUM AQUAMARINE", 50, 204, 153},
    {L"MEDIUM GREY", 100, 100, 100},
    {L"MEDIUM BLUE", 50, 50, 204},
    {L"MEDIUM FOREST GREEN", 107, 142, 35},
    {L"MEDIUM GOLDENROD", 234, 234, 173},
    {L"MEDIUM ORCHID", 147, 112, 219},
    {L"MEDIUM SEA GREEN", 66, 111, 66},
    {L"MEDIUM SLATE BLUE", 127, 0, 255},
    {L"MEDIUM SPRING GREEN", 127, 255, 0},
    {L"MEDIUM TURQUOISE", 112, 219, 219},
    {L"MEDIUM VIOLET RED", 219, 112, 147},
    {L"MIDNIGHT BLUE", 47, 47, 79},
    {L"NAVY", 35, 35, 142},
    {L"ORANGE", 204, 50, 50},
    {L"ORANGE RED", 255, 0, 127},
    {L"ORCHID", 219, 112, 219},
    {L"PALE GREEN", 143, 188, 143},
    {L"PINK", 255, 192, 203},
    {L"PLUM", 234, 173, 234},
    {L"PURPLE", 176, 0, 255},
    {L"RED", 255, 0, 0},
    {L"SALMON", 111, 66, 66},
    {L"SEA GREEN", 35, 142, 107},
    {L"SIENNA", 142, 107, 35},
    {L"SKY BLUE", 50, 153, 204},
    {L"SLATE BLUE", 0, 127, 255},
    {L"SPRING GREEN", 0, 255, 127},
    {L"STEEL BLUE", 35, 107, 142},
    {L"TAN", 219, 147, 112},
    {L"THISTLE", 216, 191, 216},
    {L"TURQUOISE", 173, 234, 234},
    {L"VIOLET", 79, 47, 79},
    {L"VIOLET RED", 204, 50, 153},
    {L"WHEAT", 216, 216, 191},
    {L"WHITE", 255, 255, 255},
    {L"YELLOW", 255, 255, 0},
    {L"YELLOW GREEN", 153, 204, 50},
};

// Limits a number to 0..255 before the cast, which would otherwise wrap: 300 becomes 255 and -5
// becomes 0.
uint8_t Clip(long v)
{
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Reads "%d" as sscanf does: blanks, a sign, digits. False when there is no digit.
bool ScanInt(const wxChar*& p, long& value)
{
    while (std::iswspace(wint_t(*p)))
        ++p;
    const wxChar* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    if (*p < '0' || *p > '9')
    {
        p = start;
        return false;
    }
    wchar_t* end = nullptr;
    // Parsing begins at the sign, which wcstol reads itself; the digit check above guarantees that
    // end moves past a number.
    value = std::wcstol(start, &end, 10);
    p = end;
    return true;
}

// Matches a literal character of a scanf format after optional blanks.
bool ScanChar(const wxChar*& p, wxChar c)
{
    while (std::iswspace(wint_t(*p)))
        ++p;
    if (*p != c)
        return false;
    ++p;
    return true;
}

// The rest of "rgba(r, g, b, a)" after the third comma: a number in C notation and ")".
bool ScanAlpha(const wxChar* p, long& alpha)
{
    while (std::iswspace(wint_t(*p)))
        ++p;
    wxString tail(p);
    // The emptiness test comes first because Last needs a character. The parenthesis must be the
    // very last one, so a blank after it makes the text unreadable.
    if (tail.empty() || tail.Last() != ')')
        return false;
    tail.RemoveLast();
    tail.Trim();
    double a = 0;
    if (!tail.ToCDouble(&a))
        return false;
    // Capped at 1 before scaling, so 0.5 gives 127.5, rounded to 128, and 7 gives 255. Negative
    // numbers and NaN fail the comparison and give 0.
    alpha = a > 0 ? std::lround(std::fmin(a, 1.0) * 255) : 0;
    return true;
}

wxString FormatCDouble(double value, int decimals)
{
    // The fraction needs a decimal point whatever the user's locale: a decimal comma would look
    // like another separator in "rgba(...)", and ToCDouble could not read it back.
    CLocaleGuard c(LC_NUMERIC);
    return wxString::Format("%.*f", decimals, value);
}
} // namespace

ColourValue ColourValue::FromARGB(uint32_t argb)
{
    // The casts keep the low eight bits of each shift: 0x80FF0000 gives alpha 128, red 255, green
    // 0 and blue 0. A number without its top byte, such as 0x00FF0000, is therefore fully
    // transparent.
    return ColourValue(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
}

ColourValue ColourValue::FromString(const wxString& text)
{
    if (text.empty())
        return ColourValue();
    if (text.Left(3).CmpNoCase("RGB") == 0)
    {
        const bool withAlpha = text.length() > 3 && (text[3] == 'a' || text[3] == 'A');
        const wxChar* p = text.wc_str() + (withAlpha ? 4 : 3);
        // Alpha starts opaque, so the three-number form yields 255.
        long red = 0, green = 0, blue = 0, alpha = kOpaque;
        // For a bare "RGB" p points at the terminator, and the failed '(' test ends the chain
        // before anything beyond it is read. Text after the blue number is not examined in the
        // form without alpha.
        if (*p++ != '(' || !ScanInt(p, red) || !ScanChar(p, ',') || !ScanInt(p, green) || !ScanChar(p, ',') ||
            !ScanInt(p, blue))
            return ColourValue();
        if (withAlpha && (!ScanChar(p, ',') || !ScanAlpha(p, alpha)))
            return ColourValue();
        return ColourValue(Clip(red), Clip(green), Clip(blue), Clip(alpha));
    }
    if (text[0] == '#' && text.length() == 7)
    {
        // "%lx": hexadecimal digits up to the first other character.
        const wxChar* p = text.wc_str() + 1;
        while (std::iswspace(wint_t(*p)))
            ++p;
        wchar_t* end = nullptr;
        // "#0000FG" stops at the G with n = 15, which gives blue 15 and leaves red and green at 0.
        const unsigned long n = std::wcstoul(p, &end, 16);
        if (end == p)
            return ColourValue();
        return ColourValue(uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n));
    }
    wxString name = text.Upper();
    // The second pass retries with the other spelling: "Light Gray" misses as "LIGHT GRAY", then
    // matches "LIGHT GREY" and gives 192, 192, 192. A name without GRAY ends after the first pass.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const NamedColour& c : kColours)
            if (name == c.name)
                return ColourValue(c.red, c.green, c.blue);
        if (!name.Replace("GRAY", "GREY"))
            break;
    }
    return ColourValue();
}

wxString ColourValue::GetAsString(long flags) const
{
    if (!m_ok)
        return wxString();
    const bool opaque = m_alpha == kOpaque;
    // The table has no alpha, so a name for a translucent colour would lose it.
    if ((flags & C2S_NAME) && opaque)
        for (const NamedColour& c : kColours)
            if (c.red == m_red && c.green == m_green && c.blue == m_blue)
                return wxString(c.name).Lower();
    if (flags & C2S_CSS_SYNTAX)
    {
        if (opaque)
            return wxString::Format("rgb(%d, %d, %d)", m_red, m_green, m_blue);
        // Three decimals are enough to read the same alpha back: 128 is written as 0.502, and
        // 0.502 * 255 = 128.01 rounds to 128. The error is at most 0.0005 * 255, about 0.13, well
        // under one half.
        return wxString::Format("rgba(%d, %d, %d, %s)", m_red, m_green, m_blue,
                                FormatCDouble(m_alpha / 255.0, 3));
    }
    if (flags & C2S_HTML_SYNTAX)
    {
        if (opaque)
            return wxString::Format("#%02X%02X%02X", m_red, m_green, m_blue);
        return wxString::Format("#%02X%02X%02X%02X", m_red, m_green, m_blue, m_alpha);
    }
    // Reached when neither syntax flag is set, for instance with C2S_NAME alone and a colour that
    // has no name in the table.
    return wxString();
}

bool ColourValue::operator==(const ColourValue& other) const
{
    // Two values without a colour are equal, and one without never equals one with a colour,
    // whatever the components hold.
    if (!m_ok || !other.m_ok)
        return m_ok == other.m_ok;
    return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue &&
           m_alpha == other.m_alpha;
}
