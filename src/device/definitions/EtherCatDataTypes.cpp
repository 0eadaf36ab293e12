/*
 * Loads EtherCAT data-type names into one table per direction and attaches each table as text to a
 * fixed range of parameters. The short overloads only supply the resource path; the overloads with
 * a path do the work. Reading and applying are separate steps, so the tables can also be read
 * without changing any parameter object.
 */
#include "device/definitions/EtherCatDataTypes.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/formats/ValueTable.h"
#include "device/definitions/DefinitionFileReader.h"
#include "device/records/NativeID.h"
#include "device/params/PropertyKeyNames.h"

namespace
{
constexpr uint32_t kFirstInParameter = 134, kLastInParameter = 137;
constexpr uint32_t kFirstOutParameter = 112, kLastOutParameter = 119;

void SetDataTypes(qzx::ParameterObjectVector& vector, uint32_t first, uint32_t last, const wxString& text)
{
    // Both ends are included: 134 to 137 covers four parameters and 112 to 119 covers eight. Each
    // gets the same text, and missing objects are created.
    for (uint32_t index = first; index <= last; ++index)
        vector.CreateAndSetProperty(static_cast<int32_t>(ParameterIndexToNativeID(index)),
                                    PropertyKey::kEthercatDataTypes, wxVariant(text), SetMode::AssignOrAdd);
}
} // namespace

wxString GetEtherCatDataTypesPath()
{
    return GetResourceFilePath("EtherCatDataTypes.csv");
}

bool ReadEtherCatDataTypes(wxWindow* parent, ValueTable& inTable, ValueTable& outTable)
{
    return ReadEtherCatDataTypes(parent, inTable, outTable, GetEtherCatDataTypesPath());
}

bool ReadEtherCatDataTypes(wxWindow* parent, ValueTable& inTable, ValueTable& outTable, const wxString& path)
{
    DefinitionFileReader reader(path);
    if (reader.Open(parent) != DefinitionFileReader::OpenResult::kOpened)
        return false;

    wxArrayString fields;
    // The three fields are the direction, the decimal code and the type name.
    while (reader.NextLine(fields, 3))
    {
        ValueTable* table = nullptr;
        if (fields[0].IsSameAs("Prozessda In", false))
            table = &inTable;
        else if (fields[0].IsSameAs("Prozessda Out", false))
            table = &outTable;
        else
        {
            reader.UnknownKey(fields[0]);
            continue;
        }
        int32_t key = 0;
        // Text that is not a number and negative codes are reported the same way; the line is
        // skipped and the rest of the file is still read.
        if (!StringToInt32(fields[1], 10, key) || key < 0)
        {
            reader.InvalidFormat();
            continue;
        }
        table->SetText(key, fields[2]);
    }
    // Line errors do not make the result false, so the valid lines are still applied.
    reader.ShowErrors(parent);
    return true;
}

void ApplyEtherCatDataTypes(wxWindow* parent, qzx::ParameterObjectVector& vector)
{
    ApplyEtherCatDataTypes(parent, vector, GetEtherCatDataTypesPath());
}

void ApplyEtherCatDataTypes(wxWindow* parent, qzx::ParameterObjectVector& vector, const wxString& path)
{
    ValueTable inTable, outTable;
    // If the file cannot be opened, the function returns before touching the vector, and existing
    // properties stay as they are.
    if (!ReadEtherCatDataTypes(parent, inTable, outTable, path))
        return;
    SetDataTypes(vector, kFirstInParameter, kLastInParameter, inTable.ToString());
    SetDataTypes(vector, kFirstOutParameter, kLastOutParameter, outTable.ToString());
}
