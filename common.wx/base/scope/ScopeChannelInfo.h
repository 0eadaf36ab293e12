#pragma once
#include "common.wx/base/values/ColourValue.h"

#include <wx/string.h>

// The description of one oscilloscope channel: name, unit, decimals shown, units per division as
// text, and trace colour (black by default; windows draw it through ToWxColour).
class ScopeChannelInfo
{
public:
    ScopeChannelInfo() = default;
    ScopeChannelInfo(const wxString& name, const wxString& unit, int precision, const ColourValue& colour)
        : m_name(name), m_unit(unit), m_precision(precision), m_colour(colour)
    {
    }

    const wxString& GetName() const { return m_name; }
    const wxString& GetUnit() const { return m_unit; }
    int GetPrecision() const { return m_precision; }
    const wxString& GetPerDiv() const { return m_perDiv; }
    void SetPerDiv(const wxString& text) { m_perDiv = text; }
    const ColourValue& GetColour() const { return m_colour; }

private:
    wxString m_name;
    wxString m_unit;
    int m_precision = 0;
    wxString m_perDiv;
    ColourValue m_colour{0, 0, 0};
};
