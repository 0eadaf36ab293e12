/*
 * Adds actual values from a CSV file to the parameter objects. The two-argument overload checks
 * the access level and supplies the path; the other reads the file line by line. Each accepted
 * line creates or updates one object from its index, label, unit and precision. Lines with a bad
 * index are skipped, and the reader's errors are shown once after the loop.
 */
#include "device/definitions/ActualValuesFile.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/ScanNumber.h"
#include "device/definitions/DefinitionFileReader.h"
#include "device/DeviceServices.h"
#include "device/records/NativeID.h"
#include "device/params/PropertyKeyNames.h"

#include <cstdint>

namespace
{
constexpr int kDeveloperLevel = 4;
constexpr int32_t kFirstGroupIndex = 99; // plus the line number: the first data line gives 101

// The decimal number at the start of the text (blanks, a sign, digits), clamped to 32 bits; 0
// when the text starts with none.
int32_t LeadingDecimal(const wxString& text)
{
    // Only spaces and tabs count as blanks; "  12abc" gives 12 and "abc" gives 0.
    return ScanNumber(text.wc_str(), text.length(), 10, [](wxChar c) { return c == ' ' || c == '\t'; })
        .ToInt32();
}
} // namespace

void ReadActualValuesFile(wxWindow* parent, qzx::ParameterObjectVector& vector)
{
    DeviceServices& services = DeviceServices::Get();
    if (services.GetAccessLevel() >= kDeveloperLevel)
        ReadActualValuesFile(parent, vector, services.GetDeveloperFilePath("actualvalues.csv"));
}

void ReadActualValuesFile(wxWindow* parent, qzx::ParameterObjectVector& vector, const wxString& path)
{
    DefinitionFileReader reader(path);
    // Any outcome but kOpened ends the read here and leaves the vector unchanged.
    if (reader.Open(parent, true) != DefinitionFileReader::OpenResult::kOpened)
        return;

    wxArrayString fields;
    while (reader.NextLine(fields, 4))
    {
        uint16_t index = 0;
        if (!reader.ParseIndex(fields[0], index))
            continue;
        const int32_t id = static_cast<int32_t>(MakeNativeID(IDKind::kTableFloat, index));
        // An object that already exists loses its version limits, so limits from an earlier
        // definition do not stay attached to the entry from this file.
        if (vector.HasObject(id))
        {
            vector.RemoveProperty(id, PropertyKey::kMaxVersionNumber);
            vector.RemoveProperty(id, PropertyKey::kMinVersionNumber);
        }
        vector.CreateAndSetProperty(id, "label", wxVariant(fields[1]), SetMode::AssignOrAdd);
        vector.SetProperty(id, "unit", wxVariant(fields[2]), SetMode::AssignOrAdd);
        vector.SetProperty(id, "prec", MakeLongVariant(LeadingDecimal(fields[3])), SetMode::AssignOrAdd);
        vector.SetProperty(id, PropertyKey::kGroupIndex,
                           MakeLongVariant(kFirstGroupIndex + static_cast<int32_t>(reader.GetLineNumber())),
                           SetMode::AssignOrAdd);
        // The same level that the first overload demands; with an explicit path the file is read
        // at lower levels too, but the objects still carry this read level.
        vector.SetProperty(id, PropertyKey::kPwlRd, MakeLongVariant(kDeveloperLevel), SetMode::AssignOrAdd);
    }
    reader.ShowErrors(parent);
}
