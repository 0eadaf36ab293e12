/*
 * Carries a ColourValue inside a wxVariant, comparing it and turning it into text and back. The
 * casts test the actual class, so other data gives inequality or null.
 */
#include "common.wx/base/values/ColourVariantData.h"

bool ColourVariantData::Eq(wxVariantData& other) const
{
    const auto* o = dynamic_cast<const ColourVariantData*>(&other);
    return o && o->m_value == m_value;
}

bool ColourVariantData::Write(wxString& text) const
{
    text = m_value.GetAsString();
    return true;
}

bool ColourVariantData::Read(wxString& text)
{
    const ColourValue value = ColourValue::FromString(text);
    // An unreadable text leaves the old value in place; this includes the empty text that Write
    // produces for no colour.
    if (!value.IsOk())
        return false;
    m_value = value;
    return true;
}

const ColourVariantData* ColourVariantData::Of(const wxVariant& value)
{
    return dynamic_cast<const ColourVariantData*>(value.GetData());
}

wxVariant MakeColourVariant(const ColourValue& value)
{
    // The variant takes ownership of the new data.
    return wxVariant(new ColourVariantData(value));
}
