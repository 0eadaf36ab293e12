/*
 * Fills a parameter vector through a fixed sequence of overridable steps. Read calls Begin, takes
 * one object reader after another from NextObject, hands each back to EndObject, and finishes with
 * End. The id, type, value and properties all come from the object reader. The base steps succeed
 * but supply no object, so a subclass has to override NextObject for anything to be read.
 */
#include "common.wx/base/params/ParameterObjectVectorReader.h"

#include "common.wx/base/params/ParameterObjectReader.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/CLocaleGuard.h"

namespace qzx
{
ParameterObjectVectorReader::~ParameterObjectVectorReader() = default;

bool ParameterObjectVectorReader::Read(ParameterObjectVector& vector)
{
    CLocaleGuard numeric(LC_NUMERIC);
    if (!Begin())
        return false;
    bool result = true;
    while (ParameterObjectReader* reader = NextObject())
    {
        result = reader->Begin();
        if (result)
        {
            wxString idText;
            reader->ReadId(idText);
            if (!idText.StartsWith(wxS("#")))
            {
                // The break skips the EndObject call further down, so the object is handed back
                // here; End still runs after the loop.
                EndObject(reader);
                result = false;
                break;
            }
            // Drops the "#" and reads the rest as hexadecimal: "#0000001f" gives 31, and
            // "#ffffffff" becomes -1 through the cast.
            const int32_t id = int32_t(ParseLeadingUInt32(idText.Mid(1), 16));
            vector.CreateObject(id, nullptr);
            wxString typeText;
            reader->ReadType(typeText);
            if (!typeText.empty())
            {
                wxString valueText;
                reader->ReadValue(valueText);
                vector.SetProperty(id, wxS("value"), MakeVariantFromText(valueText, typeText),
                                   SetMode::AssignOrAdd);
            }
            // An object that a subclass did not create has nowhere to take its properties.
            if (PropertyMap* properties = vector.FindProperties(id))
                reader->ReadProperties(*properties);
            if (!reader->End())
                result = false;
        }
        if (!EndObject(reader))
        {
            result = false;
            break;
        }
        if (!result)
            break;
    }
    if (!End())
        return false;
    return result;
}

bool ParameterObjectVectorReader::Begin()
{
    return true;
}

ParameterObjectReader* ParameterObjectVectorReader::NextObject()
{
    return nullptr;
}

bool ParameterObjectVectorReader::EndObject(ParameterObjectReader*)
{
    return true;
}

bool ParameterObjectVectorReader::End()
{
    return true;
}
} // namespace qzx
