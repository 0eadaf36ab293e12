/*
 * Loads a parameter list into the vector and converts older forms of its values. Normalising comes
 * directly after reading, then the device language is set, and the texts are derived last because
 * setting the language derives nothing by itself.
 */
#include "device/params/ParameterVectorFile.h"

#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "device/definitions/DefinitionTexts.h"
#include "device/records/DeviceNumbers.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/DrevanZRPParameterFilter.h"
#include "device/params/PropertyKeyNames.h"

namespace
{
constexpr NativeID kDeviceLanguageParameter = 0x20101;
} // namespace

bool ReadParameterVectorFile(DrevanParameterObjectVector& vector, const XMLNode& node)
{
    if (!qzx::ReadParameterObjectVectorXML(node, vector))
        return false;
    NormaliseLoadedVector(vector);
    vector.SetNameText(vector.GetString(kDeviceLanguageParameter, PropertyKey::kDefName, wxString()));
    ApplyDefinitionTextsToAll(vector);
    return true;
}

void NormaliseLoadedVector(DrevanParameterObjectVector& vector)
{
    NormaliseTimeText(vector, 0x40001, wxS("value"));
    NormaliseTimeText(vector, 0x40002, wxS("value"));
    const DrevanZRPParameterFilter parameters;
    // The filter limits the renaming to parameters; the new key is given first, then the old one.
    vector.RenamePropertyAll(&parameters, PropertyKey::kValue2, wxS("value_def"));
}

void NormaliseTimeText(DrevanParameterObjectVector& vector, NativeID id, const wxString& name)
{
    qzx::ParameterObject* object = vector.FindObject(static_cast<int32_t>(id));
    // A value that is already text is left alone, so a repeated pass does not convert it again.
    if (!object || object->GetProperties().GetTypeName(name) == wxS("string"))
        return;
    PropertyMap& properties = object->GetProperties();
    // 3725 seconds become 1:02:05.
    const wxString text = FormatDuration(properties.GetAsULong(name, 0));
    const bool wasModified = properties.IsModified(name);
    // The flag is raised only for the write that turns the number into text; the former setting is
    // kept and put back afterwards.
    const bool wasConvertible = object->SetConvertible(name, true);
    object->SetProperty(name, wxVariant(text), SetMode::AssignOrAdd, nullptr);
    object->SetConvertible(name, wasConvertible);
    // Without this, the conversion alone could make the object count as modified in queries such
    // as HasModifiedObjectOfKind.
    if (!wasModified)
        properties.ClearModified(name);
}
