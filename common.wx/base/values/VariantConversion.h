#pragma once
#include "common.wx/base/values/ColourValue.h"

#include <wx/variant.h>

#include <cstddef>
#include <cstdint>

// The value kinds of named values and the conversions between them. A kind is known by the type
// name its variant reports: "null", "bool", "long" (32-bit signed), "ulong" (32-bit unsigned),
// "double", "char", "string", "datetime", "wxColour".

enum class VariantKind
{
    kNull,
    kBool,
    kLong,
    kULong,
    kDouble,
    kChar,
    kString,
    kDateTime,
    kColour,
    kOther,
};

VariantKind GetVariantKind(const wxVariant& value);
// The variant's type name ("null" for a null value).
wxString GetVariantTypeName(const wxVariant& value);
// Both values report the same type name.
bool HaveSameType(const wxVariant& a, const wxVariant& b);

// Over the UTF-16 code units c of the name: h = h * 65599 + c, from 0, modulo 2^32.
uint32_t NameHash(const wxString& name);

wxVariant MakeLongVariant(int32_t value);

// Converts the value in place to the kind of that type name (null: "null"); true when it now has it.
bool ConvertVariantType(wxVariant& value, const wxChar* typeName);
bool ConvertVariantTypeString(const wxString& typeName, wxVariant& value);
// The text as a "string" value converted to the type; a null value when that fails.
wxVariant MakeVariantFromText(const wxString& text, const wxString& typeName);
// The same when the kind that the type name stands for is known (kOther for a name of no kind).
wxVariant MakeVariantFromText(const wxString& text, const wxString& typeName, VariantKind kind);
// The kind a type name stands for; kOther for any other name.
VariantKind KindFromTypeName(const wxString& typeName);

// Converting reads: the converted value, or the default when the kind does not convert.
bool VariantToBool(const wxVariant& value, bool defaultValue);
int32_t VariantToLong(const wxVariant& value, int32_t defaultValue);
uint32_t VariantToULong(const wxVariant& value, uint32_t defaultValue);
double VariantToDouble(const wxVariant& value, double defaultValue);
float VariantToFloat(const wxVariant& value, float defaultValue);
ColourValue VariantToColour(const wxVariant& value, const ColourValue& defaultValue);
// The text form of every kind ("%ld", "%lu", "%.14g", "0"/"1", ...); a null value gives "".
wxString VariantToString(const wxVariant& value);
// The same text of a truth or number value of that kind, zero-terminated into a buffer of
// kPlainNumberTextSize characters; its length. 0 for the other kinds and for a number text that
// only printf makes: take VariantToString.
size_t VariantToNumberText(const wxVariant& value, VariantKind kind, wxChar* out);

// Equal kinds and values; doubles compare exactly, two NaNs count as equal.
bool AreVariantsEqual(const wxVariant& a, const wxVariant& b);
