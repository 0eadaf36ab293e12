/*
 * Loads and saves the device document as encoded XML files: all parameters, the motor subset, the
 * update subset, or a scope recording. Loading replaces the contents of m_parameters, reads a
 * scope recording if the file has one, and then refreshes what depends on the parameters, such as
 * the firmware version and the schematic. The parameter saves stamp the user level first, collect
 * the ids that belong in the file and stream those objects out. Motor and update files share a
 * path that can also ask the user about differing data sets, and the save stops there if the user
 * declines.
 */
#include "app/AppBusyCursor.h"
#include "app/document/DifferentDataSetsQuestion.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/FirmwareVersionText.h"
#include "app/core/MotorFilterGroup.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVectorXMLStreamWriter.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/ScopeRawData.h"
#include "device/DeviceServices.h"
#include "device/definitions/DeviceRules.h"
#include "device/params/ParameterGroupNameFilter.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/params/ParameterVectorFile.h"
#include "device/records/NativeID.h"
#include "device/records/NativeIDList.h"

#include <wx/filename.h>

#include <unordered_set>

namespace
{
qzx::ResText XmlErrorPosition("Document", "XmlErrorPosition", "Line $1, column $2");

const wxString kValue = wxS("value");
const wxString kPwlWr = wxS("pwl_wr");
const wxString kPwlUser = wxS("pwl_user");
const wxString kGroup = wxS("group");
const wxString kFilterGroup = wxS("filter_group");
constexpr uint32_t kVersionTextId = 0xC0001;
// Stands in for a missing "pwl_wr". Being above kMotorWriteLevel, it keeps such objects out of
// motor files, and out of update files for access levels below 10.
constexpr int32_t kDefaultWriteLevel = 10;
constexpr int32_t kNotifiedWriteLevel = 5;
constexpr int32_t kMotorWriteLevel = 3;
constexpr uint32_t kDefaultParameterGroup = 99;
// Lies above kHighestLowLevelMMIGroup, so an MMI object without a "group" is treated like one of
// the higher groups and left out of update files below level 5.
constexpr int32_t kDefaultMMIGroup = 10;
constexpr int32_t kHighestLowLevelMMIGroup = 1;
constexpr int kAllMMILevel = 5;
constexpr uint32_t kKindCustomVirtual = 17;

// The container's message; a text that is not XML adds the parser's line and column.
wxString FormatLoadResult(const EncodedFileResult& result, const qzxEncodedXMLFile& file,
                          const wxString& path)
{
    wxString message = FormatEncodedXMLFileResult(result, path);
    if (result.code == kEncodedFileXmlError)
        message += wxS("\n") + XmlErrorPosition.Format2(wxString::Format(wxS("%d"), file.errorLine),
                                                        wxString::Format(wxS("%d"), file.errorColumn));
    return message;
}

qzx::ParameterIdList ToIdList(const std::vector<uint32_t>& ids)
{
    return qzx::ParameterIdList(ids.begin(), ids.end());
}

// Appends, in vector order and without duplicates, the objects under a hidden filter group.
void AddHiddenGroupIds(const qzx::ParameterObjectVector& vector, std::vector<uint32_t>& ids)
{
    const ParameterGroupNameFilter hidden;
    qzx::ParameterIdList found;
    vector.GetIds(found, &hidden);
    // Holds the ids as they were before the loop; those appended are not entered, so the absence
    // of duplicates among them rests on GetIds naming an object once.
    const std::unordered_set<uint32_t> listed(ids.begin(), ids.end());
    for (int32_t id : found)
        if (listed.count(static_cast<uint32_t>(id)) == 0)
            ids.push_back(static_cast<uint32_t>(id));
}

// Writes the listed objects as the file's parameter list, straight to the file. False, with E1401
// shown and the file untouched, when the list cannot be written; otherwise the container's result.
bool SaveParameterList(InverterDocument& document, const wxString& path, const FileKind& kind,
                       const qzx::ParameterIdList& ids, EncodedFileResult& result)
{
    // Starts as true so that a failure before the callback runs, when the list was not even tried,
    // reaches the caller through the result instead of as E1401.
    bool written = true;
    result = qzxEncodedXMLFile::SaveStream(
        kind, path,
        [&](XMLStreamWriter& out)
        { return written = qzx::WriteParameterObjectVectorXML(out, document.GetParameters(), &ids); });
    if (!written)
        ShowErrorMessage(document.GetDialogParent(), CatalogueTexts::E1401.GetText());
    return written;
}

// Asks about differing data sets, adds the hidden-group objects and the stamp, writes the file.
bool SaveDataSetFile(InverterDocument& document, const wxString& path, const FileKind& kind,
                     std::vector<uint32_t> ids, bool askDifferent)
{
    if (askDifferent)
    {
        const std::vector<uint32_t> differing = document.CollectDifferingDataSetIds(
            ids, kValue, InverterDocument::kCompareRelative, InverterDocument::kCompareAbsolute);
        if (!differing.empty())
        {
            NativeIDList ordered;
            // The differing ids are put into group order for display in the question. Any answer
            // but OK ends the save without a message and before the file is opened.
            MergeIDsByGroupOrder(document.GetParameters(), ordered, differing);
            if (AskDifferentDataSets(document.GetDocumentWindow(), document, ordered) != wxID_OK)
                return false;
        }
    }
    // Added after the question, so that neither the hidden objects nor the stamp take part in the
    // comparison of the data sets.
    AddHiddenGroupIds(document.GetParameters(), ids);
    AddUniqueID(ids, InverterDocument::kFileStampId);
    EncodedFileResult result;
    if (!SaveParameterList(document, path, kind, ToIdList(ids), result))
        return false;
    if (result.code != kEncodedFileOk)
    {
        ShowErrorMessage(document.GetDocumentWindow(), FormatEncodedXMLFileResult(result, path));
        return false;
    }
    return true;
}

} // namespace

// The old parameters are dropped before the file is opened, so a failed load leaves the vector
// empty, while state, title and file name keep their earlier values. These are set at the end,
// once all parts have been read.
bool InverterDocument::LoadParameterFile(const wxString& path, const FileKind& kind)
{
    AppBusyCursor busy;
    m_parameters.Clear();
    qzxEncodedXMLFile file(kind);
    const EncodedFileResult result = file.Load(path);
    if (result.code != kEncodedFileOk)
    {
        ShowErrorMessage(GetDocumentWindow(), FormatLoadResult(result, file, path));
        return false;
    }
    if (!ReadParameterVectorFile(m_parameters, file.root))
    {
        m_parameters.Clear();
        ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E1301.GetText());
        return false;
    }
    // The recording is an optional part of the file. If it is there but cannot be read, the
    // parameters already loaded are discarded too, so that no half-loaded document remains.
    if (IsScopeFile(file.root))
    {
        ScopeDisplayData* scope = GetFileScope();
        if (!scope || !ReadScopeFile(*scope, file.root))
        {
            m_parameters.Clear();
            ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E1302.GetText());
            return false;
        }
    }
    AnnotateStatusTexts(m_parameters, nullptr);
    ChooseSchematicFile();
    ParseFirmwareVersion();
    UpdateDefaultFileName();
    m_state = kStateReady;
    // Set ahead of SetFilename, whose second argument makes it notify the views, and these show
    // the title.
    SetTitle(wxFileName(path).GetFullName());
    SetFilename(path, true);
    SetDocumentSaved(true);
    return true;
}

ScopeDisplayData* InverterDocument::GetFileScope()
{
    return GetScope(0, 0);
}

void InverterDocument::ParseFirmwareVersion()
{
    const wxString text = m_parameters.GetString(static_cast<int32_t>(kVersionTextId), kValue, wxString());
    m_firmwareVersion =
        static_cast<int32_t>(ParseFirmwareVersionText(text, static_cast<uint32_t>(m_firmwareVersion)));
}

// Records the access level in "pwl_user" of the stamp object. The creating call comes first, so
// that the object exists when its value is set to 0. The saves call this before writing, as the
// stamp is read from m_parameters like the other objects.
void InverterDocument::StampUserLevel()
{
    const auto id = static_cast<int32_t>(kFileStampId);
    m_parameters.CreateAndSetProperty(id, kPwlUser, MakeLongVariant(GetAccessLevel()), SetMode::AssignOrAdd);
    m_parameters.SetProperty(id, kValue, MakeLongVariant(0), SetMode::AssignOrAdd);
}

// Clears the flags of all objects before the first listener is told, so that a listener looking at
// other objects finds them cleared as well. Objects with a write level above 5 are not announced;
// a missing "pwl_wr" counts as 255 and falls among them.
void InverterDocument::MarkSaved()
{
    m_parameters.ClearModifiedByIds(nullptr);
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        if (m_parameters.GetLong(id, kPwlWr, 255) <= kNotifiedWriteLevel)
            NotifyListeners(static_cast<uint32_t>(id));
    }
}

std::vector<uint32_t> InverterDocument::CollectParameterFileIds() const
{
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(m_parameters.GetIdAt(i));
        const uint32_t kind = NativeIDKind(id);
        if (kind != IDKind::kProgramSide && kind != kKindCustomVirtual)
            ids.push_back(id);
    }
    // The loop may have listed the stamp already, hence the call that adds it just once.
    AddUniqueID(ids, kFileStampId);
    return ids;
}

std::vector<uint32_t> InverterDocument::CollectMotorParameterIds() const
{
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        if (NativeIDKind(static_cast<uint32_t>(id)) != IDKind::kParameter)
            continue;
        const uint32_t group = m_parameters.GetULong(id, kFilterGroup, 0);
        // The bound keeps the cast to int from turning a large group number negative. A missing
        // "filter_group" reads as 0 and is tested as group 0.
        if (group <= 0x7FFFFFFFu && IsMotorFilterGroup(static_cast<int>(group)) &&
            m_parameters.GetLong(id, kPwlWr, kDefaultWriteLevel) <= kMotorWriteLevel)
            ids.push_back(static_cast<uint32_t>(id));
    }
    return ids;
}

// Takes the parameter and MMI objects the current access level may write, so two users can get
// different update files from the same document.
std::vector<uint32_t> InverterDocument::CollectUpdateFileIds() const
{
    const int level = GetAccessLevel();
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        const uint32_t kind = NativeIDKind(static_cast<uint32_t>(id));
        if (kind != IDKind::kParameter && kind != IDKind::kMMI)
            continue;
        if (m_parameters.GetLong(id, kPwlWr, kDefaultWriteLevel) > level)
            continue;
        // The two kinds have their own group rule. Parameters are left out when their group is
        // hidden. MMI objects are left out below level 5 if their group is above 1: group 2 is
        // skipped at level 4 and kept at level 5.
        if (kind == IDKind::kParameter
                ? IsHiddenGroup(m_parameters.GetULong(id, kGroup, kDefaultParameterGroup))
                : level < kAllMMILevel &&
                      m_parameters.GetLong(id, kGroup, kDefaultMMIGroup) > kHighestLowLevelMMIGroup)
            continue;
        ids.push_back(static_cast<uint32_t>(id));
    }
    return ids;
}

// Saves without asking about data sets. MarkSaved is not called here, so a successful return does
// not by itself clear the modified flags.
bool InverterDocument::SaveParameterFile(const wxString& path)
{
    AppBusyCursor busy;
    ClearCompareValues();
    StampUserLevel();
    FileKind kind;
    InitParameterFileKind(kind);
    EncodedFileResult result;
    if (!SaveParameterList(*this, path, kind, ToIdList(CollectParameterFileIds()), result))
        return false;
    if (result.code != kEncodedFileOk)
    {
        DeviceServices::Get().ReportError(FormatEncodedXMLFileResult(result, path), GetDialogParent());
        return false;
    }
    return true;
}

bool InverterDocument::SaveMotorFile(const wxString& path)
{
    AppBusyCursor busy;
    ClearCompareValues();
    StampUserLevel();
    FileKind kind;
    InitMotorFileKind(kind);
    return SaveDataSetFile(*this, path, kind, CollectMotorParameterIds(), true);
}

bool InverterDocument::SaveUpdateFile(const wxString& path)
{
    AppBusyCursor busy;
    StampUserLevel();
    FileKind kind;
    InitUpdateFileKind(kind);
    // In batch mode the question is skipped and differing data sets are written without asking; a
    // motor file asks in either mode.
    return SaveDataSetFile(*this, path, kind, CollectUpdateFileIds(), !DeviceServices::Get().IsBatch());
}

bool InverterDocument::SaveScopeFile(const wxString& path)
{
    AppBusyCursor busy;
    FileKind kind;
    InitScopeFileKind(kind);
    qzxEncodedXMLFile file(kind);
    // Without scope data the file is still saved, with nothing added to its root.
    if (m_scopeDisplayData && !WriteScopeFile(*m_scopeDisplayData, file.root))
    {
        ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E1401.GetText());
        return false;
    }
    const EncodedFileResult result = file.Save(path);
    if (result.code != kEncodedFileOk)
    {
        ShowErrorMessage(GetDocumentWindow(), FormatEncodedXMLFileResult(result, path));
        return false;
    }
    // Reached after a successful save; a failed one leaves the recording marked as unsaved.
    m_recordingUnsaved = false;
    return true;
}
