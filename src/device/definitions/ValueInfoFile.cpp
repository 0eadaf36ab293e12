/*
 * Turns the rows of valueinfo.csv into properties of the objects in the parameter vector.
 * ReadValueInfoFile takes the rows one by one, forms an object id from row name and index, stores
 * the default label and then the optional columns through SetCountColumn and ReadVersionColumns. A
 * row without a usable id or label is skipped whole, while a bad number or version loses only its
 * own property. Errors gather in the reader and are shown after the last row.
 */
#include "device/definitions/ValueInfoFile.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "device/definitions/DefinitionFileReader.h"
#include "device/definitions/DefinitionRowNames.h"
#include "device/records/FirmwareVersion.h"
#include "device/params/PropertyKeyNames.h"

namespace
{
enum Column : size_t
{
    kRowName = 0,
    kIndex = 1,
    kDefaultLabel = 2,
    kUnit = 3,
    kPrecision = 4,
    kGroupIndex = 5,
    kMinMajor = 6,
    kMinMinor = 7,
    kMaxMajor = 8,
    kMaxMinor = 9,
};

// Rows may end before the later columns, so a column past the end reads the same as a blank one.
wxString FieldOrEmpty(const wxArrayString& fields, size_t column)
{
    return column < fields.size() ? fields[column] : wxString();
}

// A non-empty column as a decimal number that is not negative, stored as a long.
void SetCountColumn(const wxArrayString& fields, size_t column, DefinitionFileReader& reader,
                    qzx::ParameterObjectVector& vector, int32_t id, const wxString& key)
{
    const wxString text = FieldOrEmpty(fields, column);
    if (text.empty())
        return;
    int32_t number = 0;
    // Zero is stored, while text such as "-1" or "abc" is reported and the property is left as it
    // was.
    if (!StringToInt32(text, 10, number) || number < 0)
    {
        reader.InvalidFormat();
        return;
    }
    vector.SetProperty(id, key, MakeLongVariant(number), SetMode::AssignOrAdd);
}
} // namespace

void ReadVersionColumns(const wxArrayString& fields, DefinitionFileReader& reader, size_t majorColumn,
                        size_t minorColumn, uint32_t minorDefault, qzx::ParameterObjectVector& vector,
                        NativeID id, const wxString& key)
{
    const wxString majorText = FieldOrEmpty(fields, majorColumn);
    const wxString minorText = FieldOrEmpty(fields, minorColumn);
    if (majorText.empty())
    {
        if (!minorText.empty())
            reader.InvalidFormat();
        return;
    }
    const uint32_t major = ParseULong(majorText, kInvalidVersion);
    // Major 2 with a blank minor and a default of 0 is stored as MakeVersion(2, 0).
    const uint32_t minor = ParseULong(minorText, minorDefault);
    const uint32_t version = MakeVersion(major, minor);
    if (version == kInvalidVersion)
    {
        reader.InvalidFormat();
        return;
    }
    vector.SetProperty(static_cast<int32_t>(id), key, MakeULongVariant(version), SetMode::AssignOrAdd);
}

bool ReadValueInfoFile(wxWindow* parent, qzx::ParameterObjectVector& vector)
{
    return ReadValueInfoFile(parent, vector, GetResourceFilePath("valueinfo.csv"));
}

bool ReadValueInfoFile(wxWindow* parent, qzx::ParameterObjectVector& vector, const wxString& path)
{
    DefinitionFileReader reader(path);
    if (reader.Open(parent) != DefinitionFileReader::OpenResult::kOpened)
        return false;

    wxArrayString fields;
    while (reader.NextLine(fields, 2))
    {
        uint16_t index = 0;
        if (!reader.ParseIndex(fields[kIndex], index))
            continue;
        // NextLine was asked for two fields only, so the size has to be checked before the label
        // is read.
        if (fields.size() < 3 || fields[kDefaultLabel].empty())
        {
            reader.TooFewFields();
            continue;
        }
        const wxString& rowName = fields[kRowName];
        const NativeID nativeId = NativeIDFromRowName(rowName, index);
        if (nativeId == 0)
        {
            // Both failures give id 0: a name without a kind is unknown, otherwise the index does
            // not fit the name.
            if (KindFromRowName(rowName) == 0)
                reader.UnknownKey(rowName);
            else
                reader.WrongIndex(index);
            continue;
        }
        const int32_t id = static_cast<int32_t>(nativeId);
        // Creates the object that the SetProperty calls below write to, so it comes first. When an
        // id occurs twice, the later label wins.
        vector.CreateAndSetProperty(id, "iptv default label", wxVariant(fields[kDefaultLabel]),
                                    SetMode::AssignOrAdd);
        // The name is compared without regard to case. Such a row ends here, so its unit,
        // precision, group and version columns are not read.
        if (rowName.IsSameAs("nodatasets", false))
        {
            vector.SetProperty(id, PropertyKey::kNoDataSet, wxVariant(true), SetMode::AssignOrAdd);
            continue;
        }
        vector.SetProperty(id, PropertyKey::kPwlRd, MakeLongVariant(2), SetMode::AssignOrAdd);
        const wxString unit = FieldOrEmpty(fields, kUnit);
        // A blank unit sets nothing, so one from an earlier row with the same id stays.
        if (!unit.empty())
            vector.SetProperty(id, "unit", wxVariant(unit), SetMode::AssignOrAdd);
        SetCountColumn(fields, kPrecision, reader, vector, id, "prec");
        SetCountColumn(fields, kGroupIndex, reader, vector, id, PropertyKey::kGroupIndex);
        ReadVersionColumns(fields, reader, kMinMajor, kMinMinor, 0, vector, nativeId,
                           PropertyKey::kMinVersionNumber);
        ReadVersionColumns(fields, reader, kMaxMajor, kMaxMinor, kInvalidVersion, vector, nativeId,
                           PropertyKey::kMaxVersionNumber);
    }
    reader.ShowErrors(parent);
    // Rows in error do not change the result; false is left to a file that did not open.
    return true;
}
