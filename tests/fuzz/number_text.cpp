// Number and value texts: every number parser, the version and colour parsers, and a text converted
// into each value kind the parameter lists know and read back from it. A number that parses must
// parse to the same value from its own decimal text.
#include "common.wx/base/values/ColourValue.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/records/FirmwareVersion.h"
#include "support/FuzzEnvironment.h"

namespace
{
// Type names handed to MakeVariantFromText; the last loop runs once for each, so a name added here
// goes through all the conversions there.
const wxChar* const kTypeNames[] = {wxS("null"),     wxS("bool"), wxS("long"),   wxS("ulong"),
                                    wxS("double"),   wxS("char"), wxS("string"), wxS("datetime"),
                                    wxS("wxColour"), wxS("list")};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = fuzzsupport::BytesAsUtf8Text(data, size);

    // The base applies just to the first reading. The read-back uses base 10 throughout because %u
    // and %d write decimal: "ff" taken in base 16 as 255 becomes "255", which base 16 would read
    // as 597.
    for (int base : {0, 10, 16})
    {
        uint32_t u = 0;
        if (StringToUInt32(text, base, u))
        {
            uint32_t back = 0;
            // A refusal counts as a failure just as a different number does, so the parser has to
            // accept the plain decimal form of whatever it returned.
            if (!StringToUInt32(wxString::Format("%u", u), 10, back) || back != u)
                fuzzsupport::Fail(wxS("StringToUInt32 does not read its own number back: ") + text);
        }
        int32_t i = 0;
        if (StringToInt32(text, base, i))
        {
            int32_t back = 0;
            if (!StringToInt32(wxString::Format("%d", i), 10, back) || back != i)
                fuzzsupport::Fail(wxS("StringToInt32 does not read its own number back: ") + text);
        }
        ParseLeadingUInt32(text, base);
    }
    // From here to the colour parser the results and both flags go unread; these calls just have
    // to get through arbitrary text.
    bool error = false;
    DetectNumberBase(text);
    ParseULong(text, 7, &error);
    ParseUInt16(text, &error);
    ParseDouble(text, 0.5);
    bool ok = false;
    ParseDoubleSpecial(text, ok);
    ParseFloatSpecial(text, ok);
    ParseDoubleText(text);
    ParseVersionText(text);
    ColourValue::FromString(text);

    for (const wxChar* type : kTypeNames)
    {
        const wxVariant value = MakeVariantFromText(text, type);
        const wxString written = VariantToString(value);
        VariantToBool(value, false);
        VariantToLong(value, 0);
        VariantToULong(value, 0);
        VariantToDouble(value, 0.0);
        VariantToFloat(value, 0.0f);
        VariantToColour(value, ColourValue());
        // The conversion works on a copy, as the comparison below still needs value in its own
        // kind.
        wxVariant copy = value;
        ConvertVariantType(copy, wxS("string"));
        // The result is dropped, so an unequal read-back does not fail the input.
        AreVariantsEqual(value, MakeVariantFromText(written, type));
    }
    return 0;
}
