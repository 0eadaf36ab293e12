/*
 * Implements the comparison and the text forms of a 32-bit unsigned wxVariant kind, recognising
 * the kind by its C++ class rather than by its type name.
 */
#include "common.wx/base/values/ULongVariantData.h"

#include "common.wx/base/numbers/NumberText.h"

bool ULongVariantData::Eq(wxVariantData& other) const
{
    const auto* o = dynamic_cast<const ULongVariantData*>(&other);
    return o && o->m_value == m_value;
}

bool ULongVariantData::Write(wxString& text) const
{
    text = wxString::Format(wxS("%lu"), static_cast<unsigned long>(m_value));
    return true;
}

bool ULongVariantData::Read(wxString& text)
{
    uint32_t value = 0;
    // A text that is refused leaves the old number in place.
    if (!StringToUInt32(text, 0, value))
        return false;
    m_value = value;
    return true;
}

const ULongVariantData* ULongVariantData::Of(const wxVariant& value)
{
    // Casting a null pointer gives null, so a null variant needs no test.
    return dynamic_cast<const ULongVariantData*>(value.GetData());
}

wxVariant MakeULongVariant(uint32_t value)
{
    // The variant takes ownership of the new data.
    return wxVariant(new ULongVariantData(value));
}
