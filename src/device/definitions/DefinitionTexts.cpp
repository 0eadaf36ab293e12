#include "device/definitions/DefinitionTexts.h"

#include "common/DoubleToInteger.h"
#include "common.wx/base/params/ParameterObject.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/definitions/DefinitionAccess.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/PropertyKeyNames.h"

namespace
{
const wxString kLabel = wxS("label");
const wxString kValue = wxS("value");
const wxString kUnknownName = wxS("???");

wxString ChooseLabel(const DrevanParameterObjectVector& vector, NativeID id, const wxString& definitionLabel,
                     const wxString& languageId)
{
    const wxString language = languageId.Left(2);
    if (language == wxS("en"))
        return vector.GetString(id, PropertyKey::kUsrName, kUnknownName);
    if (vector.GetNameText().Lower() == language.Lower())
        return vector.GetString(id, PropertyKey::kDefName, kUnknownName);
    if (!definitionLabel.empty())
        return definitionLabel;
    return vector.GetString(id, PropertyKey::kUsrName, kUnknownName);
}
} // namespace

void ApplyDefinitionTexts(DrevanParameterObjectVector& vector, NativeID id)
{
    const uint32_t kind = NativeIDKind(id);
    if (kind != IDKind::kParameter && kind != IDKind::kMMI)
        return;
    const int32_t key = static_cast<int32_t>(id);
    if (!vector.HasObject(key))
        return;
    DefinitionAccess& definitions = DefinitionAccess::Get();
    const wxString definitionLabel = definitions.GetDefinitions().GetString(key, kLabel, wxString());
    const wxString label = ChooseLabel(vector, id, definitionLabel, definitions.GetLanguageId());
    vector.SetProperty(key, kLabel, wxVariant(label), SetMode::AssignOrAdd);
    if (kind == IDKind::kMMI)
        return;

    const int32_t group = vector.GetLong(key, PropertyKey::kGroup, -1);
    // 32-bit arithmetic that wraps, whatever a file stored.
    const int32_t filterGroup =
        static_cast<int32_t>(static_cast<uint32_t>(vector.GetLong(key, PropertyKey::kUcsel, 2)) * 32u +
                             static_cast<uint32_t>(group));
    vector.SetProperty(key, PropertyKey::kFilterGroup, MakeLongVariant(filterGroup), SetMode::AssignOrAdd);
    vector.ClearPropertyModified(key, PropertyKey::kFilterGroup);

    const wxString number = wxString::Format("%2d.%03d", int(filterGroup),
                                             int(vector.GetLong(key, PropertyKey::kGroupIndex, -1)));
    vector.SetProperty(key, PropertyKey::kDrevanId, wxVariant(number), SetMode::AssignOrAdd);
    vector.ClearPropertyModified(key, PropertyKey::kDrevanId);
    vector.SetProperty(key, PropertyKey::kHelptext, wxVariant(number + wxS(" ") + label),
                       SetMode::AssignOrAdd);
    vector.ClearPropertyModified(key, PropertyKey::kHelptext);

    if (group == 31)
    {
        // The value selects the filter group that this parameter names.
        const int32_t n = ClampToInt32(vector.GetDouble(key, kValue, 0.0) + 0.5);
        const uint32_t slot = vector.GetULong(key, PropertyKey::kUcsel, 2) * 32 + static_cast<uint32_t>(n);
        vector.SetGroupName(slot, label);
    }
}

void ApplyDefinitionTextsToAll(DrevanParameterObjectVector& vector)
{
    const qzx::ParameterObjectVector& definitions = DefinitionAccess::Get().GetDefinitions();
    const wxString valueTable = PropertyKey::kValueTable;
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const int32_t id = vector.GetIdAt(i);
        if (const qzx::ParameterObject* definition = definitions.FindObject(id))
        {
            vector.SetPropertyFrom(id, definition->GetProperties(), kLabel);
            vector.SetPropertyFrom(id, definition->GetProperties(), valueTable);
            vector.ClearPropertyModified(id, valueTable);
        }
        ApplyDefinitionTexts(vector, static_cast<uint32_t>(id));
        vector.ClearPropertyModified(id, kLabel);
    }
}
