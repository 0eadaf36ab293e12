#include "device/definitions/DefinitionTexts.h"

#include "common/DoubleToInteger.h"
#include "common.wx/base/numbers/PlainNumberText.h"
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

// The keys as texts, converted once rather than on every use.
struct KeyTexts
{
    wxString usrName{PropertyKey::kUsrName};
    wxString defName{PropertyKey::kDefName};
    wxString group{PropertyKey::kGroup};
    wxString ucsel{PropertyKey::kUcsel};
    wxString groupIndex{PropertyKey::kGroupIndex};
    wxString filterGroup{PropertyKey::kFilterGroup};
    wxString drevanId{PropertyKey::kDrevanId};
    wxString helptext{PropertyKey::kHelptext};
};

const KeyTexts& Keys()
{
    static const KeyTexts keys;
    return keys;
}

wxString ChooseLabel(const DrevanParameterObjectVector& vector, NativeID id, const wxString& definitionLabel,
                     const wxString& languageId)
{
    const wxString language = languageId.Left(2);
    if (language == wxS("en"))
        return vector.GetString(id, Keys().usrName, kUnknownName);
    if (vector.GetNameText().IsSameAs(language, false))
        return vector.GetString(id, Keys().defName, kUnknownName);
    if (!definitionLabel.empty())
        return definitionLabel;
    return vector.GetString(id, Keys().usrName, kUnknownName);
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

    const KeyTexts& keys = Keys();
    const int32_t group = vector.GetLong(key, keys.group, -1);
    // 32-bit arithmetic that wraps, whatever a file stored.
    const int32_t filterGroup = static_cast<int32_t>(
        static_cast<uint32_t>(vector.GetLong(key, keys.ucsel, 2)) * 32u + static_cast<uint32_t>(group));
    vector.SetProperty(key, keys.filterGroup, MakeLongVariant(filterGroup), SetMode::AssignOrAdd);
    vector.ClearPropertyModified(key, keys.filterGroup);

    // "%2d.%03d"
    const wxString number = FormatPaddedInteger(filterGroup, 2, false) + wxS(".") +
                            FormatPaddedInteger(vector.GetLong(key, keys.groupIndex, -1), 3, true);
    vector.SetProperty(key, keys.drevanId, wxVariant(number), SetMode::AssignOrAdd);
    vector.ClearPropertyModified(key, keys.drevanId);
    vector.SetProperty(key, keys.helptext, wxVariant(number + wxS(" ") + label), SetMode::AssignOrAdd);
    vector.ClearPropertyModified(key, keys.helptext);

    if (group == 31)
    {
        // The value selects the filter group that this parameter names.
        const int32_t n = ClampToInt32(vector.GetDouble(key, kValue, 0.0) + 0.5);
        const uint32_t slot = vector.GetULong(key, keys.ucsel, 2) * 32 + static_cast<uint32_t>(n);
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
