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
    RowName = 0,
    Index = 1,
    DefaultLabel = 2,
    Unit = 3,
    Precision = 4,
    GroupIndex = 5,
    MinMajor = 6,
    MinMinor = 7,
    MaxMajor = 8,
    MaxMinor = 9,
};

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
    if (reader.Open(parent) != DefinitionFileReader::OpenResult::Opened)
        return false;

    wxArrayString fields;
    while (reader.NextLine(fields, 2))
    {
        uint16_t index = 0;
        if (!reader.ParseIndex(fields[Index], index))
            continue;
        if (fields.size() < 3 || fields[DefaultLabel].empty())
        {
            reader.TooFewFields();
            continue;
        }
        const wxString& rowName = fields[RowName];
        const NativeID nativeId = NativeIDFromRowName(rowName, index);
        if (nativeId == 0)
        {
            if (KindFromRowName(rowName) == 0)
                reader.UnknownKey(rowName);
            else
                reader.WrongIndex(index);
            continue;
        }
        const int32_t id = static_cast<int32_t>(nativeId);
        vector.CreateAndSetProperty(id, "iptv default label", wxVariant(fields[DefaultLabel]),
                                    SetMode::AssignOrAdd);
        if (rowName.IsSameAs("nodatasets", false))
        {
            vector.SetProperty(id, PropertyKey::NoDataSet, wxVariant(true), SetMode::AssignOrAdd);
            continue;
        }
        vector.SetProperty(id, PropertyKey::PwlRd, MakeLongVariant(2), SetMode::AssignOrAdd);
        const wxString unit = FieldOrEmpty(fields, Unit);
        if (!unit.empty())
            vector.SetProperty(id, "unit", wxVariant(unit), SetMode::AssignOrAdd);
        SetCountColumn(fields, Precision, reader, vector, id, "prec");
        SetCountColumn(fields, GroupIndex, reader, vector, id, PropertyKey::GroupIndex);
        ReadVersionColumns(fields, reader, MinMajor, MinMinor, 0, vector, nativeId,
                           PropertyKey::MinVersionNumber);
        ReadVersionColumns(fields, reader, MaxMajor, MaxMinor, kInvalidVersion, vector, nativeId,
                           PropertyKey::MaxVersionNumber);
    }
    reader.ShowErrors(parent);
    return true;
}
