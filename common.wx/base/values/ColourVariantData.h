#pragma once
#include "common.wx/base/values/ColourValue.h"

#include <wx/variant.h>

// The "wxColour" kind of wxVariant, held as a ColourValue so that headless code needs no GUI
// library. Its text is ColourValue::GetAsString (name, else CSS syntax).
class ColourVariantData : public wxVariantData
{
public:
    explicit ColourVariantData(const ColourValue& value = ColourValue()) : m_value(value) {}

    const ColourValue& GetValue() const { return m_value; }

    bool Eq(wxVariantData& other) const override;
    bool Write(wxString& text) const override;
    bool Read(wxString& text) override;
    wxString GetType() const override { return wxS("wxColour"); }
    wxVariantData* Clone() const override { return new ColourVariantData(m_value); }

    // The variant's value when it is of this kind, else null.
    static const ColourVariantData* Of(const wxVariant& value);

private:
    ColourValue m_value;
};

// A variant of kind "wxColour".
wxVariant MakeColourVariant(const ColourValue& value);
