/*
 * Computes the display texts of parameter and MMI objects from their own properties, the loaded
 * definitions and the user's language. Both public functions end in ApplyTexts, which picks the
 * label first because the help text and the group names are built from it. The single-object
 * function changes one object, while the function for all objects first copies labels and value
 * tables from the definitions. Derived properties have their modified mark cleared, so they do not
 * look like user edits.
 */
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

wxString ChooseLabel(const DrevanParameterObjectVector& vector, const PropertyMap& properties,
                     const wxString& definitionLabel, const wxString& languageId)
{
    // Only the first two letters count, so "en-US" and "en" both select English.
    const wxString language = languageId.Left(2);
    if (language == wxS("en"))
        return properties.GetAsString(Keys().usrName, kUnknownName);
    // The vector's name text is compared as the device language. On a match the object's own
    // "def_name" wins over the label from the definition files.
    if (vector.GetNameText().IsSameAs(language, false))
        return properties.GetAsString(Keys().defName, kUnknownName);
    if (!definitionLabel.empty())
        return definitionLabel;
    return properties.GetAsString(Keys().usrName, kUnknownName);
}

// A text made from others: it does not count as a change of the object.
void SetDerived(PropertyMap& properties, const wxString& name, const wxVariant& value)
{
    // The order matters: the mark can only be cleared after the assignment that may set it.
    properties.Set(SetMode::AssignOrAdd, name, value);
    properties.ClearModified(name);
}

// The texts of one parameter or MMI object, with its definition (null when it has none) and the
// user's language.
void ApplyTexts(DrevanParameterObjectVector& vector, qzx::ParameterObject& object, uint32_t kind,
                const qzx::ParameterObject* definition, const wxString& languageId)
{
    PropertyMap& properties = object.GetProperties();
    const wxString definitionLabel =
        definition ? definition->GetProperties().GetAsString(kLabel, wxString()) : wxString();
    const wxString label = ChooseLabel(vector, properties, definitionLabel, languageId);
    properties.Set(SetMode::AssignOrAdd, kLabel, wxVariant(label));
    // MMI objects get a label only; the group, number and help texts below are for parameters.
    if (kind == IDKind::kMMI)
        return;

    const KeyTexts& keys = Keys();
    // A missing group counts as -1 and a missing "ucsel" as 2. The filter group is ucsel * 32 +
    // group: ucsel 2 and group 5 give 69, and with both missing it is 2 * 32 - 1 = 63.
    const int32_t group = properties.GetAsLong(keys.group, -1);
    // 32-bit arithmetic that wraps, whatever a file stored.
    const int32_t filterGroup = static_cast<int32_t>(
        static_cast<uint32_t>(properties.GetAsLong(keys.ucsel, 2)) * 32u + static_cast<uint32_t>(group));
    SetDerived(properties, keys.filterGroup, MakeLongVariant(filterGroup));

    // "%2d.%03d"
    wxString number = FormatPaddedInteger(filterGroup, 2, false);
    number += wxS('.');
    // Filter group 69 with group index 7 gives "69.007". The same string is then extended with a
    // space and the label to form the help text, so "drevan_id" has to be stored before that.
    number += FormatPaddedInteger(properties.GetAsLong(keys.groupIndex, -1), 3, true);
    SetDerived(properties, keys.drevanId, wxVariant(number));
    number += wxS(' ');
    number += label;
    SetDerived(properties, keys.helptext, wxVariant(number));

    if (group == 31)
    {
        // The value selects the filter group that this parameter names.
        const int32_t n = ClampToInt32(properties.GetAsDouble(kValue, 0.0) + 0.5);
        // Uses the same numbering as the filter group above: ucsel 2 and value 5 name slot 69, the
        // filter group of parameters with ucsel 2 and group 5.
        const uint32_t slot = properties.GetAsULong(keys.ucsel, 2) * 32 + static_cast<uint32_t>(n);
        vector.SetGroupName(slot, label);
    }
}

bool HasTexts(uint32_t kind)
{
    return kind == IDKind::kParameter || kind == IDKind::kMMI;
}
} // namespace

void ApplyDefinitionTexts(DrevanParameterObjectVector& vector, NativeID id)
{
    const uint32_t kind = NativeIDKind(id);
    if (!HasTexts(kind))
        return;
    const int32_t key = static_cast<int32_t>(id);
    qzx::ParameterObject* object = vector.FindObject(key);
    if (!object)
        return;
    DefinitionAccess& definitions = DefinitionAccess::Get();
    // The definition may be null here; ApplyTexts then works with an empty definition label and
    // falls back to "usr_name".
    ApplyTexts(vector, *object, kind, definitions.GetDefinitions().FindObject(key),
               definitions.GetLanguageId());
}

void ApplyDefinitionTextsToAll(DrevanParameterObjectVector& vector)
{
    DefinitionAccess& access = DefinitionAccess::Get();
    const qzx::ParameterObjectVector& definitions = access.GetDefinitions();
    const wxString languageId = access.GetLanguageId();
    const wxString valueTable = PropertyKey::kValueTable;
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const int32_t id = vector.GetIdAt(i);
        qzx::ParameterObject* object = vector.FindObject(id);
        if (!object)
            continue;
        PropertyMap& properties = object->GetProperties();
        const qzx::ParameterObject* definition = definitions.FindObject(id);
        // For kinds other than parameter and MMI this copied label is the final one. For those two
        // kinds ApplyTexts replaces it below.
        if (definition)
        {
            object->SetPropertyFrom(definition->GetProperties(), kLabel, kLabel);
            object->SetPropertyFrom(definition->GetProperties(), valueTable, valueTable);
            properties.ClearModified(valueTable);
        }
        const uint32_t kind = NativeIDKind(static_cast<uint32_t>(id));
        if (HasTexts(kind))
            ApplyTexts(vector, *object, kind, definition, languageId);
        // Has to come last, since both the copy and ApplyTexts write the label.
        properties.ClearModified(kLabel);
    }
}
