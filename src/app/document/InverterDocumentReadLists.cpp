// The document's transfer lists: what a complete read and a device-information read cover, the
// MMI read run, writing to the device through the write dialog, and taking over objects.
#include "app/document/InverterDocument.h"

#include "app/document/DisconnectGuard.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "device/commands/DeviceCommands.h"
#include "device/definitions/DeviceRules.h"
#include "device/params/DrevanActualValuesFilter.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/records/FirmwareVersion.h"

#include <wx/defs.h>

#include <algorithm>

namespace
{
// The two kinds split a write: WriteToDevice collects parameters and MMI records by separate
// calls, and only its first two modes take both.
constexpr uint32_t kKindParameter = 2;
constexpr uint32_t kKindMMI = 14;
constexpr int kMMIProgressRange = 300;
constexpr int kMMIProgressStart = 20;
constexpr uint32_t kQuestionStyle = MSG_YES | MSG_NO;

// Write modes of WriteToDevice.
enum WriteMode : int
{
    kWriteAll = 0,
    kWriteModified = 1,
    kWriteAllParameters = 2,
    kWriteParameterValues = 3,
    kWriteParameterValuesOrAsk = 4,
    kWriteModifiedParametersOrAsk = 5,
    kWriteMMIOrAsk = 6,
};

// One runner serves the documents of the whole process. It starts empty, and the static inside the
// function is built on first use, so no other static object has to exist before it.
WriteDialogRunner& Runner()
{
    static WriteDialogRunner runner;
    return runner;
}

// Leaves out the ids the document holds.
void RemoveHeldIds(const InverterDocument& document, NativeIDList& ids)
{
    // Used while reconnecting, so that only ids without an object are requested again. The
    // remaining ids keep their order.
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](NativeID id) { return document.HasObject(id); }),
              ids.end());
}

NativeIDList WritableIds(const InverterDocument& document, uint8_t level, uint32_t kind, int selection)
{
    NativeIDList ids;
    CollectWritableIDs(document.GetParameters(), ids, level, kind, selection);
    return ids;
}

// MoveFrom takes a pointer to this list type, so callers hold the result in a named variable for
// the length of the call.
qzx::ParameterIdList ToObjectIds(const NativeIDList& ids)
{
    return qzx::ParameterIdList(ids.begin(), ids.end());
}
} // namespace

NativeIDList InverterDocument::GetParameterIdsToRead() const
{
    const auto version = static_cast<uint32_t>(m_firmwareVersion);
    NativeIDList ids;
    CollectActualValueDefinitions(ids, version);
    AddFullReadIDs(ids);
    // The odd-version mark (the fieldbus module).
    if (ReportsFieldbusModule(version))
        ids.push_back(kOddFirmwareMarkId);
    // The filter runs last, so the fieldbus mark added above is also dropped when the document
    // already holds it.
    if (m_state == kStateReconnecting)
        RemoveHeldIds(*this, ids);
    return ids;
}

NativeIDList InverterDocument::GetDeviceInfoIdsToRead() const
{
    NativeIDList ids;
    AddDeviceInfoIDs(ids);
    if (m_state == kStateReconnecting)
        RemoveHeldIds(*this, ids);
    return ids;
}

// Requests index 0 only. OnValue carries the run on: each accepted or reserved index leads to the
// request for the next one, until a reply calls the index invalid and EndMMIRead closes the run.
void InverterDocument::StartReadMMIData()
{
    if (IsSimulator())
    {
        // An index of -1 means that no run is active.
        m_mmiReadIndex = -1;
        return;
    }
    // The bar starts at 20 of 300 and OnValue moves it one step per accepted record, so 280
    // records would fill it.
    m_progressRange = kMMIProgressRange;
    m_progressPos = kMMIProgressStart;
    UpdateAllViews();
    // Set before the request, because OnValue takes an MMI reply as part of a run only while the
    // index is 0 or more.
    m_mmiReadIndex = 0;
    ::RequestValue(m_comThread, MMIIndexToNativeID(0));
}

// Hands back the previous runner, so a caller can put it back later. With an empty runner,
// WriteToDevice ends in wxID_CANCEL.
WriteDialogRunner InverterDocument::SetWriteDialogRunner(WriteDialogRunner runner)
{
    return std::exchange(Runner(), std::move(runner));
}

// Collects the ids for the mode, asks about writing everything if an asking mode finds none, then
// passes the request to the runner. The result is wxID_CANCEL when offline, for an unknown mode,
// without ids or without a runner; a refused question returns its own answer.
int InverterDocument::WriteToDevice(wxWindow* parent, int mode, NativeIDList* written)
{
    if (!IsOnline())
        return wxID_CANCEL;
    const int level = GetAccessLevel();
    // Clamping keeps the narrowing cast from wrapping: level 300 becomes 255, where a plain cast
    // would give 44. The request itself carries the unclamped level.
    const auto writeLevel = static_cast<uint8_t>(std::clamp(level, 0, 255));
    WriteDialogRequest request;
    request.parent = parent;
    request.port = m_port;
    request.parameters = &m_parameters;
    request.forwardTarget = this;
    request.driveBinding = m_driveBinding;
    request.accessLevel = level;
    // Default derived from the level; the value-writing cases below replace it with 0.
    request.writeMode = AccessLevelClass(level);
    // A reference into the request, so every assignment to ids fills what the runner receives.
    NativeIDList& ids = request.ids;
    const qzx::ResText* caption = nullptr;
    const qzx::ResText* question = nullptr;
    switch (mode)
    {
    case kWriteAll:
    case kWriteModified:
    {
        const int selection = mode == kWriteAll ? WritableSelection::kAll : WritableSelection::kAnyModified;
        CollectWritableIDs(m_parameters, ids, writeLevel, kKindParameter, selection);
        CollectWritableIDs(m_parameters, ids, writeLevel, kKindMMI, selection);
        break;
    }
    case kWriteAllParameters:
        ids = WritableIds(*this, writeLevel, kKindParameter, WritableSelection::kAll);
        request.writeMode = 0;
        break;
    case kWriteParameterValues:
        ids = WritableIds(*this, writeLevel, kKindParameter, WritableSelection::kValueModified);
        request.writeMode = 0;
        break;
    case kWriteParameterValuesOrAsk:
        ids = WritableIds(*this, writeLevel, kKindParameter, WritableSelection::kValueModified);
        request.writeMode = 0;
        caption = &CatalogueTexts::TitleWriteValuesQuestion;
        question = &CatalogueTexts::WriteValuesQuestion;
        break;
    case kWriteModifiedParametersOrAsk:
        // Parameter Administration: what the level may edit there reaches the drive, the access
        // levels from level 3 on, the whole record (texts, acceptance, limits) from level 5.
        ids = WritableIds(*this, writeLevel, kKindParameter, WritableSelection::kAnyModified);
        caption = &CatalogueTexts::TitleWriteParameterQuestion;
        question = &CatalogueTexts::WriteParameterQuestion;
        break;
    case kWriteMMIOrAsk:
        ids = WritableIds(*this, writeLevel, kKindMMI, WritableSelection::kAnyModified);
        caption = &CatalogueTexts::TitleWriteMMIQuestion;
        question = &CatalogueTexts::WriteMMIQuestion;
        break;
    default:
        ShowErrorMessage(GetDocumentWindow(),
                         qzx::SoftwareErrorTexts::FormatDefaultCase(mode, "inverterDocument", __LINE__));
        return wxID_CANCEL;
    }
    // Only the asking modes set a question, always with its caption. In the other modes an empty
    // list falls through to the cancel below.
    if (ids.empty() && question)
    {
        const int answer = ShowMessageDialog(parent, question->GetText(), caption->GetText(), kQuestionStyle);
        if (answer != wxID_YES)
            return answer;
        // Yes widens the selection from modified to all. For MMI the list comes from CollectMMIIds
        // over all groups, without the write level.
        ids = mode == kWriteMMIOrAsk
                  ? CollectMMIIds(kGroupAll, kKeyByGroup)
                  : WritableIds(*this, writeLevel, kKindParameter, WritableSelection::kAll);
        // Parameter Administration's Yes writes the values of all, not their whole records.
        if (mode == kWriteModifiedParametersOrAsk)
            request.writeMode = 0;
    }
    // Tested again because the wider selection may be empty too.
    if (ids.empty() || !Runner())
        return wxID_CANCEL;
    DisconnectGuard guard(this);
    const int result = Runner()(request);
    // Filled whatever the runner returned, so the caller must look at the result as well. On the
    // early returns the list is left untouched.
    if (written)
        *written = request.ids;
    guard.Release();
    return result;
}

bool InverterDocument::ImportParameters(InverterDocument* source, const NativeIDList* ids)
{
    if (!source)
        return false;
    // The ids are noted before the move, while the source still lists its objects.
    std::vector<uint32_t> taken;
    taken.reserve(source->m_parameters.GetCount());
    for (size_t i = 0; i < source->m_parameters.GetCount(); ++i)
        taken.push_back(static_cast<uint32_t>(source->m_parameters.GetIdAt(i)));
    // A null list takes over everything, while an empty list goes through the selective move.
    if (ids)
    {
        const qzx::ParameterIdList moved = ToObjectIds(*ids);
        m_parameters.MoveFrom(source->m_parameters, &moved);
    }
    else
        m_parameters.MoveFrom(source->m_parameters);
    // Runs only after the whole move, so derived values are worked out with all taken objects in
    // place. It covers every id the source had, not just the selected ones.
    for (const uint32_t id : taken)
        UpdateValue(id);
    return true;
}

// Works by a round trip: the listed objects go into a temporary vector, which is then moved back.
// No value update runs and no listener is told here.
void InverterDocument::KeepOnlyObjects(const NativeIDList& ids)
{
    const qzx::ParameterIdList kept = ToObjectIds(ids);
    DrevanParameterObjectVector keep;
    keep.MoveFrom(m_parameters, &kept);
    m_parameters.MoveFrom(keep);
}
