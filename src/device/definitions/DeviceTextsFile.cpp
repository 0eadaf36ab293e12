/*
 * Reads a device-texts CSV file and sends each row to its destination by row name. Labels and
 * value tables go into the object vector; error, state and group texts go into the shared
 * DeviceTextTables. Value tables span several rows, so PendingValueTable collects their entries
 * and writes them when the id changes, before a table is copied, and at the end of the file. Bad
 * rows are collected in the reader and skipped, and reading goes on.
 */
#include "device/definitions/DeviceTextsFile.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/definitions/DefinitionFileReader.h"
#include "device/definitions/DefinitionRowNames.h"
#include "device/definitions/DeviceTextTables.h"
#include "device/params/PropertyKeyNames.h"

namespace
{
constexpr size_t kMaxRecordLabel = 16; // the drive's name field of parameters and MMI items
constexpr uint32_t kErrorsPerRow = 31; // "apperror" and "pwrerror" indexes 1 to 31

// The value table that "pvalue" and "actvalint_tab" rows build, one row per entry, until the
// rows turn to another id.
class PendingValueTable
{
public:
    explicit PendingValueTable(qzx::ParameterObjectVector& vector) : m_vector(vector) {}

    void Append(NativeID id, const wxString& value, const wxString& text)
    {
        // Stores under the old id, so this has to run before m_id changes. The rows of one id must
        // follow each other: if an id returns after another one, its new table is stored over the
        // earlier one.
        if (id != m_id && !m_text.empty())
            Store();
        m_id = id;
        // Id 0 marks an index that has no native id; its entry is dropped, but the previous table
        // has already been stored.
        if (id == 0)
            return;
        if (!m_text.empty())
            m_text += ',';
        wxString entryText = text;
        // Commas separate the entries, so a comma inside a text becomes a semicolon. The rows 0
        // "Off" and 1 "On, slow" give "0:Off,1:On; slow".
        entryText.Replace(",", ";");
        m_text << value << ':' << entryText;
    }

    void Store()
    {
        // The text is cleared afterwards, so a second call without new entries does nothing.
        if (!m_text.empty())
            m_vector.CreateAndSetProperty(static_cast<int32_t>(m_id), PropertyKey::kValueTable,
                                          wxVariant(m_text), SetMode::AssignOrAdd);
        m_text.clear();
    }

private:
    qzx::ParameterObjectVector& m_vector;
    NativeID m_id = 0;
    wxString m_text;
};

bool IsRow(const wxString& name, const char* rowName)
{
    return name.IsSameAs(rowName, false);
}

// "copypvalues": the value table of the parameter in field 2 becomes that of the row's parameter.
void CopyValueTable(DefinitionFileReader& reader, const wxArrayString& fields, uint32_t index,
                    qzx::ParameterObjectVector& vector)
{
    uint16_t source = 0;
    if (!reader.ParseIndex(fields[2], source))
        return;
    const NativeID target = ParameterIndexToNativeID(index);
    if (target == 0)
    {
        reader.WrongIndex(index);
        return;
    }
    // SetProperty below, unlike CreateAndSetProperty, is given an object that was created
    // beforehand. The object is created even when the source has no value table.
    vector.CreateObject(static_cast<int32_t>(target));
    const NativeID sourceId = ParameterIndexToNativeID(source);
    const PropertyMap& sourceProperties = vector.GetProperties(static_cast<int32_t>(sourceId));
    if (sourceProperties.Has(PropertyKey::kValueTable))
        vector.SetProperty(static_cast<int32_t>(target), PropertyKey::kValueTable,
                           sourceProperties.GetVariant(PropertyKey::kValueTable), SetMode::AssignOrAdd);
}

void SetLabel(DefinitionFileReader& reader, const wxString& rowName, uint32_t index, NativeID id,
              const wxString& text, qzx::ParameterObjectVector& vector)
{
    wxString label = text;
    // Only these two kinds are limited. A longer label is reported but still stored, cut to its
    // first 16 characters.
    if ((IsRow(rowName, "parameter") || IsRow(rowName, "mmi")) && label.length() > kMaxRecordLabel)
    {
        reader.TextTooLong(rowName, index);
        label.Truncate(kMaxRecordLabel);
    }
    vector.CreateAndSetProperty(static_cast<int32_t>(id), "label", wxVariant(label), SetMode::AssignOrAdd);
}

// The rows of the full mode that are neither labels nor value tables.
void ApplyTextRow(DefinitionFileReader& reader, const wxString& rowName, uint32_t index, const wxString& text)
{
    DeviceTextTables& tables = DeviceTextTables::Get();
    if (IsRow(rowName, "group"))
        tables.SetGroupName(index, text);
    else if (IsRow(rowName, "apperror") || IsRow(rowName, "pwrerror"))
    {
        // Both row kinds share one error table: "apperror" 1 to 31 keeps its number, while
        // "pwrerror" 1 to 31 becomes 32 to 62, which stays below kErrorCount.
        if (index < 1 || index > kErrorsPerRow)
            reader.WrongIndex(index);
        else
            tables.SetErrorText(IsRow(rowName, "apperror") ? index : index + kErrorsPerRow, text);
    }
    else if (IsRow(rowName, "actstate"))
    {
        if (index >= DeviceTextTables::kStateCount)
            reader.WrongIndex(index);
        else
            tables.SetStateText(index, text);
    }
    else
        reader.UnknownKey(rowName);
}
} // namespace

bool ReadDeviceTextsFile(wxWindow* parent, const wxString& path, uint32_t column,
                         qzx::ParameterObjectVector& vector, DeviceTextsMode mode)
{
    DefinitionFileReader reader(path);
    if (reader.Open(parent) != DefinitionFileReader::OpenResult::kOpened)
        return false;

    const bool full = mode == DeviceTextsMode::kFull;
    PendingValueTable pending(vector);
    wxArrayString fields;
    while (reader.NextLine(fields, 2))
    {
        uint16_t index = 0;
        if (!reader.ParseIndex(fields[1], index))
            continue;
        const wxString& rowName = fields[0];

        if (IsRow(rowName, "copypvalues"))
        {
            // This row needs its third field whatever the language column is, so it is handled
            // before the column check.
            if (fields.size() < 3)
                reader.TooFewFields();
            else if (full)
            {
                // The source table may be the one still being collected, so it has to be in the
                // vector before it is copied.
                pending.Store();
                CopyValueTable(reader, fields, index, vector);
            }
            continue;
        }
        // The column is a zero-based field index, so column 3 needs at least four fields.
        if (fields.size() <= column)
        {
            reader.TooFewFields();
            continue;
        }
        const wxString& text = fields[column];

        if (IsRow(rowName, "pvalue") || IsRow(rowName, "actvalint_tab"))
        {
            // In labels-only mode these rows are skipped without an error, as are the other
            // non-label rows below.
            if (full)
            {
                const NativeID id = IsRow(rowName, "pvalue") ? (IDKind::kParameter << 16) + index
                                                             : MakeNativeID(IDKind::kTableInteger, index);
                // Field 2 is the numeric value and the language column its text; the size is
                // checked because column 1 passes with only two fields.
                pending.Append(id, fields.size() > 2 ? fields[2] : wxString(), text);
            }
        }
        else if (const NativeID id = NativeIDFromRowName(rowName, index); id != 0)
            SetLabel(reader, rowName, index, id, text, vector);
        else if (full)
            ApplyTextRow(reader, rowName, index, text);
    }
    // No further row follows to trigger the store of the last table.
    pending.Store();
    reader.ShowErrors(parent);
    return true;
}
