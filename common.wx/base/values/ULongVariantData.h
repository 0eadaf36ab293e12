#pragma once
#include <wx/variant.h>

#include <cstdint>

// The "ulong" kind of wxVariant: a 32-bit unsigned number. Its text is "%lu"; it reads a text
// back with automatic base (decimal, "0x" hexadecimal, leading "0" octal).
class ULongVariantData : public wxVariantData
{
public:
    explicit ULongVariantData(uint32_t value = 0) : m_value(value) {}

    uint32_t GetValue() const { return m_value; }

    bool Eq(wxVariantData& other) const override;
    bool Write(wxString& text) const override;
    bool Read(wxString& text) override;
    wxString GetType() const override { return wxS("ulong"); }
    wxVariantData* Clone() const override { return new ULongVariantData(m_value); }

    // The variant's value when it is of this kind, else null.
    static const ULongVariantData* Of(const wxVariant& value);

private:
    uint32_t m_value;
};

// A variant of kind "ulong".
wxVariant MakeULongVariant(uint32_t value);
