#pragma once
#include <wx/string.h>

// A trace colour as red, green and blue, kept free of the GUI toolkit so that recordings can be
// held, saved and loaded without a display. Windows turn it into a wxColour with the three parts.
class ScopeColour
{
public:
    ScopeColour() = default;
    ScopeColour(unsigned char red, unsigned char green, unsigned char blue)
        : m_red(red), m_green(green), m_blue(blue)
    {
    }

    unsigned char Red() const { return m_red; }
    unsigned char Green() const { return m_green; }
    unsigned char Blue() const { return m_blue; }
    bool operator==(const ScopeColour& other) const = default;

    // "#RRGGBB" with upper-case hexadecimal digits.
    wxString GetAsHtml() const;
    // Reads "#RRGGBB" (either case) or "rgb(r, g, b)"; false, and the colour unchanged, otherwise.
    bool FromText(const wxString& text);

private:
    unsigned char m_red = 0;
    unsigned char m_green = 0;
    unsigned char m_blue = 0;
};
