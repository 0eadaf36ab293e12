#pragma once
#include <wx/string.h>

#include <cstdint>

// A colour as named values hold it: red, green, blue and alpha, or no colour at all. It reads and
// writes the texts of wxWidgets' colours (the names of wxWidgets' colour database, "rgb(r, g, b)",
// "rgba(r, g, b, a)" and "#RRGGBB") without the GUI library; common.wx/gui/windows/ColourConvert.h
// turns it into a wxColour and back.
class ColourValue
{
public:
    // Text forms of GetAsString, as wxColour's wxC2S_* flags.
    enum
    {
        C2S_NAME = 1,
        C2S_CSS_SYNTAX = 2,
        C2S_HTML_SYNTAX = 4,
    };
    static constexpr uint8_t kOpaque = 255;

    ColourValue() = default; // no colour
    ColourValue(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = kOpaque)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha), m_ok(true)
    {
    }

    // A number read as 0xAARRGGBB.
    static ColourValue FromARGB(uint32_t argb);
    // The colour wxColour makes of a text; no colour when it cannot read it.
    static ColourValue FromString(const wxString& text);

    bool IsOk() const { return m_ok; }
    uint8_t Red() const { return m_red; }
    uint8_t Green() const { return m_green; }
    uint8_t Blue() const { return m_blue; }
    uint8_t Alpha() const { return m_alpha; }

    // An opaque colour of the database by its lower-case name, else "rgb(...)" (C2S_CSS_SYNTAX) or
    // "#RRGGBB" (C2S_HTML_SYNTAX); a translucent one as "rgba(r, g, b, a)". Empty for no colour.
    wxString GetAsString(long flags = C2S_NAME | C2S_CSS_SYNTAX) const;

    bool operator==(const ColourValue& other) const;
    bool operator!=(const ColourValue& other) const { return !(*this == other); }

private:
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t m_alpha = kOpaque;
    bool m_ok = false;
};
