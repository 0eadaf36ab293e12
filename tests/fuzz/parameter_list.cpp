// Parameter lists in XML: the "parameterlist" of a file read into a parameter-object vector (ids,
// typed values, property maps), written out, read into a new vector and written again: the two
// written lists must be the same, unless a date lies outside the years 1 to 9999 (wxDateTime writes
// a five-digit year that it reads back with four digits). Each object's value is shown in the display
// format its properties give, as a number and in hexadecimal.
#include "common.wx/base/numbers/DisplayFormat.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/values/VariantConversion.h"
#include "support/FuzzEnvironment.h"

namespace
{
// A date whose text wxDateTime does not read back as the same date.
bool HasUnreadableDate(const qzx::ParameterObjectVector& vector)
{
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const PropertyMap& properties = vector.GetProperties(vector.GetIdAt(i));
        for (size_t k = 0; k < properties.GetCount(); ++k)
        {
            const wxVariant& value = properties.GetAt(k)->GetValue();
            if (GetVariantKind(value) != VariantKind::kDateTime || !value.GetDateTime().IsValid())
                continue;
            const int year = value.GetDateTime().GetYear();
            if (year < 1 || year > 9999)
                return true;
        }
    }
    return false;
}

wxString Written(const qzx::ParameterObjectVector& vector)
{
    XMLNode root = XMLNode::CreateRoot(wxS("Device"));
    qzx::WriteParameterObjectVectorXML(root, vector);
    return root.ToString();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const XMLNode root = fuzzsupport::ParseScratchFile("input.xml", data, size, wxS("Device"));
    if (root.IsEmpty())
        return 0;
    qzx::ParameterObjectVector vector;
    qzx::ReadParameterObjectVectorXML(root, vector);
    const wxString written = Written(vector);
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const int32_t id = vector.GetIdAt(i);
        const DisplayFormat format(vector.GetProperties(id));
        format.FormatDouble(vector.GetDouble(id, wxS("value"), 0.0));
        FormatHex64(vector.GetProperties(id).GetAsULong(wxS("value"), 0), format.intDigits, format.hexPrefix,
                    format.hexSuffix);
    }

    if (HasUnreadableDate(vector))
        return 0;
    qzx::ParameterObjectVector again;
    if (!qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(written, wxS("Device")), again) ||
        Written(again) != written)
    {
        fuzzsupport::Fail(wxS("a written parameter list reads back differently:\n") + written +
                          wxS("\n---\n") + Written(again));
    }
    return 0;
}
