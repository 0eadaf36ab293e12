/*
 * Loads the parameter definitions on first use and answers questions about their texts. A load
 * fills one static object vector and the shared DeviceTextTables from several files, then adds the
 * EtherCAT types and the built-in definitions. Most of the query functions first make sure that a
 * load has taken place. LoadDeviceTexts can also fill a vector of the caller's, and in full mode
 * it then rewrites the shared tables too. CheckDefinitions reports missing items and labels and
 * puts default labels in place.
 */
#include "device/definitions/ParameterDefinitions.h"

#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "device/definitions/ActualValuesFile.h"
#include "device/definitions/BuiltInDefinitions.h"
#include "device/definitions/DefinitionErrorTexts.h"
#include "device/definitions/DefinitionFileReader.h"
#include "device/definitions/DefinitionRowNames.h"
#include "device/DeviceServices.h"
#include "device/definitions/DeviceTextTables.h"
#include "device/definitions/EtherCatDataTypes.h"
#include "device/records/NativeIDList.h"
#include "device/definitions/ValueInfoFile.h"

#include <algorithm>
#include <array>

namespace
{
const wxString kDeviceTextsFile = "devicetexts.csv";
const wxString kCustomDeviceTextsFile = "customdevicetexts.csv";
const wxString kDefaultLabelKey = "iptv default label";

// Set when a load begins, not when it has succeeded.
bool loaded = false;

qzx::ParameterObjectVector& DefinitionTemplate()
{
    static qzx::ParameterObjectVector definitions;
    return definitions;
}

// The kinds whose values every device-texts file must name, in the order they are checked.
const std::vector<uint32_t> kRequiredKinds = {
    IDKind::kTable188,       IDKind::kStatusControl, IDKind::kOperatingData,
    IDKind::kIdentification, IDKind::kStatusWord,    IDKind::kTable115,
    IDKind::kTable84,        IDKind::kVersion,       IDKind::kProgramSide};

bool NeedsLabel(NativeID id)
{
    // Wider than the required kinds: the three table value kinds may lack items, but an item that
    // exists must have a label.
    const uint32_t kind = NativeIDKind(id);
    return std::find(kRequiredKinds.begin(), kRequiredKinds.end(), kind) != kRequiredKinds.end() ||
           kind == IDKind::kTableFloat || kind == IDKind::kTableInteger || kind == IDKind::kTableByte;
}

// The column and the path of a language entry "name|id|column|path"; column 0 when it has none.
struct LanguageColumn
{
    uint32_t column = 0;
    wxString path;
};

LanguageColumn ParseLanguageEntry(const wxString& entry)
{
    LanguageColumn result;
    result.path = GetLanguageFilePath(entry);
    // Dropping two fields and cutting at the next bar leaves the third one: "Deutsch|de|3|x.csv"
    // gives "3".
    const wxString columnText = entry.AfterFirst('|').AfterFirst('|').BeforeFirst('|');
    unsigned long column = 0;
    // The range check matters where unsigned long has 64 bits; a missing, unreadable or too large
    // column stays 0.
    if (columnText.ToULong(&column) && column <= UINT32_MAX)
        result.column = static_cast<uint32_t>(column);
    return result;
}

// Error numbers that users below a level do not see (they see the text of error 5).
constexpr uint32_t kHiddenError = 5;
// Hidden below level 3. Number 5 is replaced by itself, so listing it changes nothing.
constexpr std::array<uint32_t, 7> kLevel3Errors = {3, 4, 5, 8, 9, 12, 37};
// Hidden below level 4.
constexpr std::array<uint32_t, 6> kLevel4Errors = {7, 20, 28, 29, 30, 31};

template <size_t N>
bool Contains(const std::array<uint32_t, N>& numbers, uint32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}
} // namespace

bool EnsureParameterDefinitionsLoaded(wxWindow* parent)
{
    if (loaded)
        return true;
    return LoadParameterDefinitions(GetLanguageId(), parent);
}

bool ReloadParameterDefinitions(wxWindow* parent)
{
    // Clearing the flag forces a complete load with the current language.
    loaded = false;
    return EnsureParameterDefinitionsLoaded(parent);
}

bool LoadParameterDefinitions(const wxString& languageId, wxWindow* parent)
{
    // Has to be set first: LoadDeviceTexts calls EnsureParameterDefinitionsLoaded, which would
    // otherwise start this load again without end.
    loaded = true;
    qzx::ParameterObjectVector& definitions = DefinitionTemplate();
    definitions.Clear();
    DeviceTextTables::Get().ClearGroupNames();
    ReadValueInfoFile(parent, definitions);
    ReadActualValuesFile(parent, definitions);
    // CheckDefinitions runs inside this call, so it sees the value info and actual values read
    // above, but not the EtherCAT types and built-in definitions added below.
    LoadDeviceTexts(languageId, definitions, DeviceTextsMode::kFull, parent);
    ApplyEtherCatDataTypes(parent, definitions);
    AddBuiltInDefinitions(definitions);
    // The result is true even when a file could not be read; such errors are shown to the user by
    // the readers.
    return true;
}

qzx::ParameterObjectVector& GetParameterDefinitions()
{
    EnsureParameterDefinitionsLoaded();
    // The caller gets the shared vector itself, so changes to it last until the next load clears
    // it.
    return DefinitionTemplate();
}

bool LoadDeviceTexts(const wxString& languageId, qzx::ParameterObjectVector& vector, DeviceTextsMode mode,
                     wxWindow* parent)
{
    EnsureParameterDefinitionsLoaded();
    const bool full = mode == DeviceTextsMode::kFull;
    // Clears leftovers of another language. Labels-only mode leaves the shared tables alone.
    if (full)
        DeviceTextTables::Get().ResetTexts();

    const wxString entry = FindLanguage(languageId, kDeviceTextsFile, true);
    const LanguageColumn language = ParseLanguageEntry(entry);
    // Column 0 means no usable column, so the entry is rejected like a missing one.
    if (entry.empty() || language.path.empty() || language.column == 0)
    {
        // Without an entry only the requested id can be named; otherwise the message shows the
        // language's name.
        const wxString shownId = entry.empty() ? languageId : entry.BeforeFirst('|');
        DeviceServices::Get().ReportError(
            qzx::StandardTexts::ReadLanguageErrorResource.Format2(kDeviceTextsFile, shownId), parent);
        return false;
    }
    ReadDeviceTextsFile(parent, language.path, language.column, vector, mode);
    // Runs before the custom file is read, so the check and its message concern only the standard
    // file.
    CheckDefinitions(vector, parent, language.path);

    if (full)
    {
        const LanguageColumn custom =
            ParseLanguageEntry(FindLanguage(languageId, kCustomDeviceTextsFile, true));
        // The custom file is optional: no entry means no message. It is read second so that its
        // texts replace the standard ones.
        if (!custom.path.empty() && custom.column != 0)
            ReadDeviceTextsFile(parent, custom.path, custom.column, vector, DeviceTextsMode::kFull);
    }
    return true;
}

bool LoadDeviceTextLabels(wxWindow* parent, const wxString& languageId, qzx::ParameterObjectVector& vector)
{
    return LoadDeviceTexts(languageId, vector, DeviceTextsMode::kLabelsOnly, parent);
}

wxArrayString ListDeviceTextLanguages()
{
    EnsureParameterDefinitionsLoaded();
    return ListLanguages(kDeviceTextsFile);
}

wxString FormatDefinitionKey(NativeID id)
{
    const uint32_t index = NativeIDIndex(id);
    wxString number = DecimalText(index);
    // Up to 9 the decimal and hexadecimal digits are the same; index 12 becomes "12 (000CH)".
    if (index > 9)
        number << wxString::Format(" (%04XH)", index);
    return DefinitionErrorTexts::DefinitionKey.Format2(RowNameOfKind(NativeIDKind(id)), number);
}

void CheckDefinitions(qzx::ParameterObjectVector& vector, wxWindow* parent, const wxString& path)
{
    wxArrayString errors;
    NativeIDList required;
    AddIDsOfKinds(required, kRequiredKinds);
    // The first pass finds required ids that have no object at all; the second looks for missing
    // labels among the objects that exist.
    for (NativeID id : required)
        if (!vector.HasObject(static_cast<int32_t>(id)))
            errors.Add(DefinitionErrorTexts::ItemMissing.Format1(FormatDefinitionKey(id)));

    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const int32_t id = vector.GetIdAt(i);
        if (!NeedsLabel(static_cast<NativeID>(id)))
            continue;
        // A real label makes the default superfluous. Without one, the problem is reported and the
        // default label takes over the "label" name.
        if (vector.HasProperty(id, "label"))
            vector.RemoveProperty(id, kDefaultLabelKey);
        else
        {
            errors.Add(
                DefinitionErrorTexts::LabelMissing.Format1(FormatDefinitionKey(static_cast<NativeID>(id))));
            vector.RenameProperty(id, "label", kDefaultLabelKey);
        }
    }
    if (!errors.empty())
        ShowErrorMessage(parent, DefinitionErrorTexts::ErrorsInFile.Format1(path), MSG_ICON_ERROR | MSG_CLOSE,
                         &errors);
}

wxString GetErrorText(uint32_t number)
{
    EnsureParameterDefinitionsLoaded();
    // Valid numbers are 1 to 63; 0 and 64 or more give the unknown-error text with the number.
    if (number == 0 || number >= DeviceTextTables::kErrorCount)
        return DefinitionErrorTexts::UnknownError.Format1(DecimalText(number));
    const int level = DeviceServices::Get().GetAccessLevel();
    // At level 3, error 7 shows the text of error 5 while error 8 shows its own; at level 2 both
    // show that of error 5.
    if ((level < 3 && Contains(kLevel3Errors, number)) || (level < 4 && Contains(kLevel4Errors, number)))
        number = kHiddenError;
    return DeviceTextTables::Get().GetErrorText(number);
}

wxString GetActualStateText(uint32_t state)
{
    EnsureParameterDefinitionsLoaded();
    return DeviceTextTables::Get().GetStateText(state);
}

wxString GetDefinitionGroupName(uint32_t group)
{
    // This lookup does not start a load, so the result is empty until a group name has been set.
    return DeviceTextTables::Get().GetGroupName(group);
}

void SetDefinitionGroupName(uint32_t group, const wxString& name)
{
    // The name lasts until the next load of the definitions, which clears all group names.
    DeviceTextTables::Get().SetGroupName(group, name);
}
