/*
 * Builds the titles under which objects appear in messages and uses them to report objects that
 * have no label in the definitions. The title depends on the kind in the id and is filled from the
 * vector passed in. The label check looks in the shared definitions instead, so an object can
 * carry a label of its own and still be reported.
 */
#include "device/params/ObjectReportTexts.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextError.h"
#include "device/definitions/DefinitionAccess.h"
#include "device/params/PropertyKeyNames.h"

namespace ObjectReportTexts
{
qzx::ResText ParameterTitle("Application", "Parameter", "Parameter $1 $2:");
qzx::ResText MMITitle("Application", "MMI data", "MMI data $1:");
qzx::ResTextError MissingLanguageData("Application", "E541", "E541 Missing language data for $1!");
} // namespace ObjectReportTexts

namespace
{
const wxString kLabel = wxS("label");
constexpr uint32_t kHiddenReadLevel = 5;
} // namespace

wxString FormatObjectTitle(NativeID id, const qzx::ParameterObjectVector& vector)
{
    const int32_t key = static_cast<int32_t>(id);
    switch (NativeIDKind(id))
    {
    case IDKind::kParameter:
        return ObjectReportTexts::ParameterTitle.Format2(
            wxString::Format("%d :", int(int16_t(NativeIDIndex(id)))) +
                vector.GetString(key, PropertyKey::kDrevanId, wxString()),
            vector.GetString(key, kLabel, wxS("???")));
    case IDKind::kMMI:
        return ObjectReportTexts::MMITitle.Format1(wxString::Format("%d", int(NativeIDIndex(id))));
    default:
        return wxString::Format("#%08lX", static_cast<unsigned long>(id));
    }
}

void CollectMissingLabelErrors(const qzx::ParameterObjectVector& vector, wxArrayString& list)
{
    const qzx::ParameterObjectVector& definitions = DefinitionAccess::Get().GetDefinitions();
    const wxString readLevel = PropertyKey::kPwlRd;
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const qzx::ParameterObject& object = *vector.GetAt(i);
        const NativeID id = static_cast<NativeID>(object.GetId());
        const uint32_t kind = NativeIDKind(id);
        // An object without a read level counts as level 0 and is checked, while level 5 itself is
        // already skipped.
        if (object.GetProperties().GetAsULong(readLevel, 0) >= kHiddenReadLevel ||
            kind == IDKind::kErrorHistory || kind == 15 || kind == IDKind::kPage1Words)
            continue;
        // The title comes from the vector, so it can still show a label that the definition lacks.
        if (!definitions.HasProperty(object.GetId(), kLabel))
            list.Add(ObjectReportTexts::MissingLanguageData.Format1(FormatObjectTitle(id, vector)));
    }
}
