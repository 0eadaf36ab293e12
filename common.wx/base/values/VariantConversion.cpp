/*
 * Sorts variants into kinds and converts between them. GetVariantKind comes first nearly
 * everywhere: the TryTo functions switch on its answer and leave their output alone when they
 * return false, the VariantTo functions turn that false into a default, and
 * ConvertVariantTypeString replaces the variant in place on success. MakeVariantFromText builds a
 * value from a text and a type name, with a direct path for the common kinds and a null value when
 * the conversion fails.
 */
#include "common.wx/base/values/VariantConversion.h"

#include "common.wx/base/values/ColourVariantData.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/numbers/PlainNumberText.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common/DoubleToInteger.h"

#include <wx/any.h>
#include <wx/datetime.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
// The value of wxWidgets' own long or double data, read through wxAny: GetLong and GetDouble
// compare type names and make texts on every call. Other data with that kind's name take the
// conversion.
template <class T>
T DataValue(const wxVariant& v, T (wxVariant::*convert)() const)
{
    wxAny any;
    T value;
    // value has no content until GetAs succeeds, so it is returned only then. A null variant has
    // no data and goes to the conversion as well.
    if (v.GetData() && v.GetData()->GetAsAny(&any) && any.GetAs(&value))
        return value;
    return (v.*convert)();
}

long LongValue(const wxVariant& v)
{
    return DataValue<long>(v, &wxVariant::GetLong);
}

double DoubleValue(const wxVariant& v)
{
    return DataValue<double>(v, &wxVariant::GetDouble);
}

// Truncated toward zero through a 64-bit integer, low 32 bits kept.
uint32_t DoubleToUInt32(double x)
{
    // Casting NaN to an integer is undefined in C++, so it is answered before the cast.
    if (std::isnan(x))
        return 0;
    int64_t n;
    // As a double this constant is rounded to 2 to the power of 63, the first value that no longer
    // fits, hence the test with >=. The cast below sees only numbers in range.
    if (x >= 9223372036854775807.0)
        n = std::numeric_limits<int64_t>::max();
    else if (x <= -9223372036854775808.0)
        n = std::numeric_limits<int64_t>::min();
    else
        n = int64_t(x);
    // -1.0 gives 4294967295 and 4294967297.0 gives 1. Beyond the 64-bit range the limits decide:
    // 1e30 gives 4294967295 and -1e30 gives 0.
    return uint32_t(uint64_t(n));
}

float DoubleToFloat(double x)
{
    // Casting a double outside the float range is undefined, so 1e39 becomes infinity explicitly.
    // NaN fails both comparisons and passes through the cast.
    if (x > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (x < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return float(x);
}

bool TryToBool(const wxVariant& v, bool& out)
{
    switch (GetVariantKind(v))
    {
    case VariantKind::kBool:
        out = v.GetBool();
        return true;
    case VariantKind::kLong:
        // The narrowing makes the answer the same whether long has 32 or 64 bits: only the low 32
        // bits count.
        out = int32_t(LongValue(v)) != 0;
        return true;
    case VariantKind::kULong:
        out = ULongVariantData::Of(v)->GetValue() != 0;
        return true;
    case VariantKind::kDouble:
        // The fraction is dropped before the test, so 0.5 is false and -1.5 is true.
        out = ClampToInt32(std::trunc(DoubleValue(v))) != 0;
        return true;
    case VariantKind::kString:
    {
        // Lower-casing accepts "Yes" and "TRUE", but the whole text has to match: "2" or a word
        // with a blank around it is refused rather than taken as a number.
        const wxString s = v.GetString().Lower();
        if (s == wxS("true") || s == wxS("yes") || s == wxS("1"))
            out = true;
        else if (s == wxS("false") || s == wxS("no") || s == wxS("0"))
            out = false;
        else
            return false;
        return true;
    }
    default:
        return false;
    }
}

bool TryToLong(const wxVariant& v, int32_t& out)
{
    switch (GetVariantKind(v))
    {
    case VariantKind::kBool:
        out = v.GetBool() ? 1 : 0;
        return true;
    case VariantKind::kLong:
        out = int32_t(LongValue(v));
        return true;
    case VariantKind::kULong:
        // The bits are kept, not the value: 4294967295 becomes -1. Doubles, in contrast, are
        // clamped in the case below.
        out = int32_t(ULongVariantData::Of(v)->GetValue());
        return true;
    case VariantKind::kDouble:
        out = ClampToInt32(DoubleValue(v));
        return true;
    case VariantKind::kString:
        // A text is accepted whatever it holds, so VariantToLong does not return its default for
        // one.
        out = ParseLeadingInt32(v.GetString());
        return true;
    default:
        return false;
    }
}

bool TryToULong(const wxVariant& v, uint32_t& out)
{
    switch (GetVariantKind(v))
    {
    case VariantKind::kBool:
        out = v.GetBool() ? 1 : 0;
        return true;
    case VariantKind::kLong:
        // Narrowed to 32 bits with a sign first, then reinterpreted: -1 becomes 4294967295.
        out = uint32_t(int32_t(LongValue(v)));
        return true;
    case VariantKind::kULong:
        out = ULongVariantData::Of(v)->GetValue();
        return true;
    case VariantKind::kDouble:
        // Wraps where TryToLong clamps: -1.0 becomes 4294967295 here.
        out = DoubleToUInt32(DoubleValue(v));
        return true;
    case VariantKind::kString:
        out = ParseLeadingUInt32(v.GetString(), 0);
        return true;
    default:
        return false;
    }
}

// Numbers of the other kinds as a double; false for texts and the rest.
bool NumberToDouble(const wxVariant& v, double& out)
{
    switch (GetVariantKind(v))
    {
    case VariantKind::kBool:
        out = v.GetBool() ? 1.0 : 0.0;
        return true;
    case VariantKind::kLong:
        out = double(int32_t(LongValue(v)));
        return true;
    case VariantKind::kULong:
        out = double(ULongVariantData::Of(v)->GetValue());
        return true;
    case VariantKind::kDouble:
        out = DoubleValue(v);
        return true;
    default:
        return false;
    }
}

bool TryToDouble(const wxVariant& v, double& out)
{
    // Unlike the integer conversions, a text can be refused here; out then keeps its old content,
    // and VariantToDouble answers with the default.
    if (GetVariantKind(v) == VariantKind::kString)
    {
        bool ok = true;
        const double d = ParseDoubleSpecial(v.GetString(), ok);
        if (ok)
            out = d;
        return ok;
    }
    return NumberToDouble(v, out);
}

bool TryToChar(const wxVariant& v, wxUniChar& out)
{
    switch (GetVariantKind(v))
    {
    case VariantKind::kChar:
        out = v.GetChar();
        return true;
    case VariantKind::kBool:
    case VariantKind::kLong:
    case VariantKind::kULong:
    {
        uint32_t n = 0;
        // The result needs no test, because TryToULong accepts the three kinds that lead here.
        TryToULong(v, n);
        // Only the low 16 bits are used: 65601 is 0x10041 and becomes 0x41, the letter A.
        out = wxUniChar(n & 0xFFFF);
        return true;
    }
    default:
        return false;
    }
}

bool TryToDateTime(const wxVariant& v, wxDateTime& out)
{
    if (GetVariantKind(v) == VariantKind::kDateTime)
    {
        out = v.GetDateTime();
        return true;
    }
    // Other kinds are tried by their text form, so even a number is offered to the date parsers as
    // its digits.
    const wxString text = VariantToString(v);
    // The parsers want a place to report where they stopped. It is not read afterwards, so text
    // behind the parsed part does not lead to a refusal.
    wxString::const_iterator end;
    wxDateTime dt;
    // "%c" is the form that wxDateTime::Format writes and ParseDateTime does not read.
    if (dt.ParseDateTime(text, &end) || dt.ParseFormat(text, wxS("%c"), &end) || dt.ParseDate(text, &end) ||
        dt.ParseTime(text, &end))
    {
        out = dt;
        return true;
    }
    return false;
}
} // namespace

namespace
{
// Indexed by the number of the VariantKind, so the order has to follow the enumeration. The empty
// last text holds the place of kOther.
const wxString kTypeNames[] = {wxS("null"), wxS("bool"),   wxS("long"),     wxS("ulong"),    wxS("double"),
                               wxS("char"), wxS("string"), wxS("datetime"), wxS("wxColour"), wxString()};
} // namespace

VariantKind KindFromTypeName(const wxString& typeName)
{
    // The loop ends at kColour and so leaves out the placeholder for kOther. Case matters: "Long"
    // is kOther.
    for (int k = 0; k <= int(VariantKind::kColour); ++k)
        if (typeName == kTypeNames[k])
            return VariantKind(k);
    return VariantKind::kOther;
}

namespace
{
// The data classes of wxWidgets' own kinds, learnt once from sample values.
struct BuiltInKinds
{
    struct Entry
    {
        const std::type_info* type;
        VariantKind kind;
    };
    std::vector<Entry> entries;

    // Only the data classes of the samples count, not their values. The pointers stay usable after
    // the samples are gone, because type information lives as long as the program.
    BuiltInKinds()
    {
        const std::pair<wxVariant, VariantKind> samples[] = {
            {wxVariant(true), VariantKind::kBool},
            {wxVariant(0L), VariantKind::kLong},
            {wxVariant(0.0), VariantKind::kDouble},
            {wxVariant(wxUniChar('c')), VariantKind::kChar},
            {wxVariant(wxString()), VariantKind::kString},
            {wxVariant(wxDateTime()), VariantKind::kDateTime},
            {MakeULongVariant(0), VariantKind::kULong},
            {MakeColourVariant(ColourValue()), VariantKind::kColour},
        };
        for (const auto& [value, kind] : samples)
        {
            // typeid looks at the object behind a reference to a polymorphic class, so this yields
            // the derived class and not wxVariantData.
            const wxVariantData& data = *value.GetData();
            entries.push_back({&typeid(data), kind});
        }
    }
};
} // namespace

VariantKind GetVariantKind(const wxVariant& value)
{
    const wxVariantData* data = value.GetData();
    if (!data)
        return VariantKind::kNull;
    // Built on the first call with data. Nothing in its constructor may call GetVariantKind, since
    // entering the initialisation of a static again from within is undefined.
    static const BuiltInKinds builtIn;
    const std::type_info& type = typeid(*data);
    // The type information of a class is one object in the process; comparing names is the
    // fallback for a copy of it.
    for (const BuiltInKinds::Entry& e : builtIn.entries)
        if (e.type == &type)
            return e.kind;
    for (const BuiltInKinds::Entry& e : builtIn.entries)
        if (*e.type == type)
            return e.kind;
    // Another data class under a known name: only the kinds that need no data of ours count.
    const VariantKind kind = KindFromTypeName(value.GetType());
    // Code that meets kULong or kColour uses the result of Of without a null test. A different
    // class that merely bears the name "ulong" would give null there, so it has to be kOther.
    return kind == VariantKind::kULong || kind == VariantKind::kColour ? VariantKind::kOther : kind;
}

wxString GetVariantTypeName(const wxVariant& value)
{
    const VariantKind kind = GetVariantKind(value);
    // A class that only shares the name of a known kind still reports its own GetType text here.
    return kind == VariantKind::kOther ? value.GetType() : kTypeNames[int(kind)];
}

bool HaveSameType(const wxVariant& a, const wxVariant& b)
{
    const VariantKind ka = GetVariantKind(a);
    if (ka != GetVariantKind(b))
        return false;
    // kOther gathers unrelated classes, so for it the type names have to agree as well.
    return ka != VariantKind::kOther || a.GetType() == b.GetType();
}

// Multiplies by 65599 and adds the next 16-bit unit, wrapping at 32 bits: "ab" gives 97 * 65599 +
// 98 = 6363201, and the empty name gives 0.
uint32_t NameHash(const wxString& name)
{
    uint32_t h = 0;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
    {
        const uint32_t c = uint32_t((*it).GetValue());
        // Splits a character above 0xFFFF into its UTF-16 surrogates, so that the hash is the same
        // where wchar_t has 16 bits and where it has 32. U+1F600 is added as 0xD83D, then 0xDE00.
        if (c > 0xFFFF)
        {
            h = h * 65599u + (0xD800 + ((c - 0x10000) >> 10));
            h = h * 65599u + (0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            h = h * 65599u + c;
    }
    return h;
}

wxVariant MakeLongVariant(int32_t value)
{
    return wxVariant(long(value));
}

// The default is returned for kinds without a truth value, such as null or a date, and for texts
// other than the six accepted words.
bool VariantToBool(const wxVariant& value, bool defaultValue)
{
    bool out = defaultValue;
    return TryToBool(value, out) ? out : defaultValue;
}

int32_t VariantToLong(const wxVariant& value, int32_t defaultValue)
{
    int32_t out = defaultValue;
    return TryToLong(value, out) ? out : defaultValue;
}

uint32_t VariantToULong(const wxVariant& value, uint32_t defaultValue)
{
    uint32_t out = defaultValue;
    return TryToULong(value, out) ? out : defaultValue;
}

double VariantToDouble(const wxVariant& value, double defaultValue)
{
    double out = defaultValue;
    return TryToDouble(value, out) ? out : defaultValue;
}

float VariantToFloat(const wxVariant& value, float defaultValue)
{
    // Texts are parsed straight to float and can fail; numbers go through double and become
    // infinite when too large for a float.
    if (GetVariantKind(value) == VariantKind::kString)
    {
        bool ok = true;
        const float f = ParseFloatSpecial(value.GetString(), ok);
        return ok ? f : defaultValue;
    }
    double d = 0;
    return NumberToDouble(value, d) ? DoubleToFloat(d) : defaultValue;
}

ColourValue VariantToColour(const wxVariant& value, const ColourValue& defaultValue)
{
    switch (GetVariantKind(value))
    {
    case VariantKind::kColour:
        return ColourVariantData::Of(value)->GetValue();
    case VariantKind::kString:
    {
        const ColourValue c = ColourValue::FromString(value.GetString());
        // An unreadable colour text gives the default, unlike PropertyMap::GetColour, which passes
        // on what FromString returns.
        return c.IsOk() ? c : defaultValue;
    }
    case VariantKind::kLong:
    case VariantKind::kULong:
        // The long -1 becomes 0xFFFFFFFF, which is opaque white. Bools and doubles are not read as
        // colours and give the default.
        return ColourValue::FromARGB(VariantToULong(value, 0));
    default:
        return defaultValue;
    }
}

wxString VariantToString(const wxVariant& value)
{
    const VariantKind kind = GetVariantKind(value);
    switch (kind)
    {
    case VariantKind::kNull:
        return wxString();
    case VariantKind::kBool:
    case VariantKind::kLong:
    case VariantKind::kULong:
    case VariantKind::kDouble:
    {
        wxChar number[kPlainNumberTextSize];
        // A length of 0 falls through to a line that reads the value as a double, so the integer
        // kinds rely on getting their text here.
        if (const size_t length = VariantToNumberText(value, kind, number))
            return wxString(number, length);
        // A decimal point other than ".": only printf writes it.
        return FormatDouble14g(DoubleValue(value));
    }
    case VariantKind::kChar:
        return wxString(value.GetChar());
    case VariantKind::kString:
        return value.GetString();
    case VariantKind::kDateTime:
    {
        const wxDateTime dt = value.GetDateTime();
        // Formatting an invalid wxDateTime is an error in wxWidgets, so the validity test comes
        // first.
        return dt.IsValid() ? dt.Format() : wxString(wxS("Invalid"));
    }
    case VariantKind::kColour:
        return ColourVariantData::Of(value)->GetValue().GetAsString();
    case VariantKind::kOther:
        break;
    }
    return value.MakeString();
}

// kind has to be what GetVariantKind says of this value, because the kULong case uses the result
// of Of untested. out needs room for kPlainNumberTextSize characters; for kinds without a number
// text it is left unwritten and 0 is returned.
size_t VariantToNumberText(const wxVariant& value, VariantKind kind, wxChar* out)
{
    switch (kind)
    {
    case VariantKind::kBool:
        // Written as a digit, which TryToBool reads back.
        out[0] = value.GetBool() ? '1' : '0';
        out[1] = 0;
        return 1;
    case VariantKind::kLong:
        return FormatInteger(int32_t(LongValue(value)), out);
    case VariantKind::kULong:
        return FormatUnsigned(ULongVariantData::Of(value)->GetValue(), out);
    case VariantKind::kDouble:
        return FormatDouble14g(DoubleValue(value), out);
    default:
        return 0;
    }
}

// Changes value only when it returns true after a real conversion; on false the caller still holds
// what it passed in.
bool ConvertVariantTypeString(const wxString& typeName, wxVariant& value)
{
    const VariantKind target = KindFromTypeName(typeName);
    const VariantKind current = GetVariantKind(value);
    // There is no conversion into a type unknown here. The call succeeds only if the value already
    // has exactly that type name.
    if (target == VariantKind::kOther)
        return current == VariantKind::kOther && value.GetType() == typeName;
    if (target == current)
        return true;
    switch (target)
    {
    case VariantKind::kNull:
        // Turning into null succeeds from any kind and discards the content.
        value.MakeNull();
        return true;
    case VariantKind::kBool:
    {
        bool b;
        if (!TryToBool(value, b))
            return false;
        value = wxVariant(b);
        return true;
    }
    case VariantKind::kLong:
    {
        int32_t n;
        if (!TryToLong(value, n))
            return false;
        value = MakeLongVariant(n);
        return true;
    }
    case VariantKind::kULong:
    {
        uint32_t n;
        if (!TryToULong(value, n))
            return false;
        value = MakeULongVariant(n);
        return true;
    }
    case VariantKind::kChar:
    {
        wxUniChar c;
        if (!TryToChar(value, c))
            return false;
        value = wxVariant(c);
        return true;
    }
    case VariantKind::kDateTime:
    {
        wxDateTime dt;
        if (!TryToDateTime(value, dt))
            return false;
        value = wxVariant(dt);
        return true;
    }
    case VariantKind::kDouble:
    {
        double d = 0;
        // The text parser used here reports no failure, so text to "double" succeeds where
        // TryToDouble could refuse.
        if (current == VariantKind::kString)
            d = ParseDoubleText(value.GetString());
        else if (!NumberToDouble(value, d))
            return false;
        value = wxVariant(d);
        return true;
    }
    case VariantKind::kString:
        // Doubles take another formatter than in VariantToString, so the text stored by a
        // conversion may differ from the one written to XML for the same number.
        if (current == VariantKind::kDouble)
            value = wxVariant(FormatDoubleAuto(value.GetDouble()));
        else
            value = wxVariant(VariantToString(value));
        return true;
    case VariantKind::kColour:
    {
        // The default-constructed colour marks failure, which IsOk then tells apart from a real
        // result.
        const ColourValue c = VariantToColour(value, ColourValue());
        if (!c.IsOk())
            return false;
        value = MakeColourVariant(c);
        return true;
    }
    case VariantKind::kOther:
        break;
    }
    return false;
}

bool ConvertVariantType(wxVariant& value, const wxChar* typeName)
{
    // A null pointer names the type "null", so the value is emptied and the call returns true.
    return ConvertVariantTypeString(typeName ? wxString(typeName) : wxString(wxS("null")), value);
}

wxVariant MakeVariantFromText(const wxString& text, const wxString& typeName)
{
    return MakeVariantFromText(text, typeName, KindFromTypeName(typeName));
}

// kind has to belong to typeName: the switch goes by kind, while the remaining types are converted
// by name.
wxVariant MakeVariantFromText(const wxString& text, const wxString& typeName, VariantKind kind)
{
    // The kinds files hold most, read straight from the text as the conversion of a "string"
    // value reads them.
    switch (kind)
    {
    case VariantKind::kString:
        return wxVariant(text);
    case VariantKind::kLong:
        return MakeLongVariant(ParseLeadingInt32(text));
    case VariantKind::kULong:
        return MakeULongVariant(ParseLeadingUInt32(text, 0));
    case VariantKind::kDouble:
        return wxVariant(ParseDoubleText(text));
    default:
        break;
    }
    // The text starts as a "string" value and is converted: "yes" as "bool" gives true, while
    // "maybe" is refused and ends as a null value.
    wxVariant value(text);
    if (!ConvertVariantTypeString(typeName, value))
        value.MakeNull();
    return value;
}

bool AreVariantsEqual(const wxVariant& a, const wxVariant& b)
{
    // Two null values are equal, and a null differs from anything that has data, including an
    // empty text.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull();
    if (GetVariantKind(a) == VariantKind::kDouble && GetVariantKind(b) == VariantKind::kDouble)
    {
        const double x = DoubleValue(a);
        const double y = DoubleValue(b);
        // The comparison is exact, but NaN counts as equal to NaN, which == alone would deny.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    // wxVariant compares the types before the values, so the long 1 and the double 1.0 are
    // different.
    return a == b;
}
