// The device document's reply handlers and value update: received records become object values,
// derived values follow, and the listeners of every changed object are told.
#include "app/document/InverterDocument.h"

#include "app/core/MessageCodes.h"
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/RPNCalculator.h"
#include "device/commands/DeviceCommands.h"
#include "device/definitions/DeviceRules.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/protocol/ProtocolSession.h"
#include "device/records/DeviceRecord.h"
#include "device/records/DeviceValueProperties.h"
#include "device/records/NativeID.h"
#include "device/records/NativeIDList.h"
#include "device/records/ParameterRecordProperties.h"
#include "device/records/RecordTexts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kDriveState = 0x70058;
constexpr uint32_t kDriveStateReady = 5;
constexpr uint32_t kControlStatus = 0x70075;
constexpr uint32_t kRemoteDroppedBit = 0x100000;
constexpr uint32_t kDataSetInUse = 0x2008A;
constexpr uint32_t kDeviceLanguage = 0x20101;
constexpr int32_t kNameGroup = 31;
constexpr uint32_t kMinimumSpeed = 0x20000;
constexpr uint32_t kMaximumSpeed = 0x20001;
constexpr uint32_t kSetpointSelection = 0x20007;
constexpr uint32_t kFrequencyChoice = 0x20170;
constexpr uint32_t kFrequencyTarget = 0x2016F;
constexpr uint32_t kRatedPower = 0x20147;
constexpr uint32_t kRatedSpeed = 0x20149;
constexpr uint32_t kRatedCurrent = 0x20146;
constexpr uint32_t kVoltageLimit = 0x20144;
constexpr uint32_t kSpeedValue = 0x60049;
constexpr uint32_t kCurrentValue = 0x6004B;
constexpr uint32_t kSecondCurrentValue = 0x60062;
constexpr uint32_t kVoltageValue = 0x6004A;
constexpr uint32_t kPowerValue = 0x60061;
constexpr uint32_t kSecondPowerValue = 0x60064;
constexpr uint32_t kTorqueValue = 0x60065;
// Bit n stands for device type n: 0x19 is 1 + 8 + 16, so bits 0, 3 and 4 are set.
constexpr uint32_t kSecondInputDeviceTypes = 0x19; // device types 0, 3 and 4
constexpr int32_t kCurrentInputType = 2;
constexpr double kDefaultSpeedLimit = 50.0;
constexpr double kDefaultPowerScale = 10.0;
constexpr double kDefaultTorqueScale = 50.0;
constexpr double kDefaultCurrentScale = 10.0;
constexpr double kVoltageScale = 500.0;
constexpr double kTwoPi = 6.28; // the drive's own constant, not 2 pi
constexpr int kViewUpdateStep = 10;

// The parameters, values and stimulation object of one analog input.
struct AnalogInput
{
    // The order matters: UpdateValue and CreateManualControlObjects read entry 0 as the input
    // type. A change to any of the six refreshes the whole input.
    std::array<uint32_t, 6> parameters; // type, raw low, raw high, unit, physical low, physical high
    uint32_t analogValue;
    uint32_t physicalValue;
};
// The position matters as well: UpdateValue drops the second entry on device types outside
// kSecondInputDeviceTypes.
constexpr AnalogInput kAnalogInputs[2] = {
    {{0x20019, 0x2001A, 0x2001B, 0x20067, 0x20068, 0x20069}, 0x90001, 0x90005},
    {{0x20022, 0x20023, 0x20024, 0x2006A, 0x2006B, 0x2006C}, 0x90002, 0x90006},
};

// The first N data bytes of the reply as a record with the reply's layout.
template <class Record>
Record RecordOf(const DeviceValue& value)
{
    // Stops the build for a record larger than the reply's data, which the copy below would
    // otherwise read past.
    static_assert(Record::kSize <= DeviceValue::kDataSize);
    Record record;
    std::memcpy(record.Data(), value.data, Record::kSize);
    // The layout travels beside the data bytes, not in them, so it has to be set separately.
    record.SetLayout(value.layout);
    return record;
}

// The data of a name reply: a zero-terminated text in at most the data bytes.
wxString NameText(const DeviceValue& value)
{
    return ExtractRecordText(DeviceValue::kDataSize, value.data);
}

bool Contains(const uint32_t* begin, const uint32_t* end, uint32_t id)
{
    return std::find(begin, end, id) != end;
}

std::vector<uint32_t> ToNativeIds(const std::vector<int32_t>& ids)
{
    return std::vector<uint32_t>(ids.begin(), ids.end());
}

// Ends one value update: leaves the path however the update returns.
class UpdatePathEntry
{
public:
    // The destructor removes the last entry, not a particular id, so entries must end in the
    // reverse order of their creation. Copying is deleted because a copy would remove a second
    // entry.
    UpdatePathEntry(std::vector<uint32_t>& path, uint32_t id) : m_path(path) { m_path.push_back(id); }
    ~UpdatePathEntry() { m_path.pop_back(); }
    UpdatePathEntry(const UpdatePathEntry&) = delete;
    UpdatePathEntry& operator=(const UpdatePathEntry&) = delete;

private:
    std::vector<uint32_t>& m_path;
};
} // namespace

// Handles three cases in turn: the marker that ends a complete read, a failed reply, and a record
// to store. Stored records report the touched ids to the collector; the code after the switch then
// clears modified marks, updates derived values and tells listeners.
void InverterDocument::OnValue(DrevanValueWxEvent& event)
{
    if (!IsOnline())
        return;
    const DeviceValue& value = event.GetValue();
    const NativeID id = value.nativeId;
    const auto objectId = static_cast<int32_t>(id);
    qzx::ModifiedOrCreatedCollector collector;

    // This id carries no value; it says that the complete read is through.
    if (id == kAllParametersReadId)
    {
        AnnotateStatusTexts(m_parameters, nullptr);
        CreateManualControlObjects();
        LoadCustomParameters(nullptr, "resources/customParameter.xml");
        LoadCustomParameters(nullptr, "resources/customParameter.online.xml");
        // Formulas are compiled once the manual control objects and both custom parameter files
        // are in, so they can refer to all of these.
        CompileFormulas();
        EndReadAll();
        // Runs when a connect or reconnect completes. A further complete read in the ready state
        // skips it and goes straight on to the MMI run.
        if (m_state != kStateReady)
        {
            ChooseSchematicFile();
            m_state = kStateReady;
            SetDocumentSaved(false);
            Modify(true);
            UpdateAllViews();
            UpdateDefaultFileName();
        }
        StartReadMMIData();
        return;
    }

    const uint32_t kind = NativeIDKind(id);
    if (value.result != Result::kOk)
    {
        // A lost connection aborts a connect that is still under way. Once the document is ready,
        // it only reports the drive state and the failed reply is handled further.
        if (!IsConnected())
        {
            if (m_state != kStateReady)
            {
                AbortConnect();
                return;
            }
            NotifyDriveState();
        }
        if (kind == IDKind::kMMI && m_mmiReadIndex >= 0)
        {
            // A reserved index is a gap in the numbering: the run steps over it without moving the
            // progress bar. An invalid index marks the end of the list.
            if (value.result == Result::kMMIReserved)
            {
                ++m_mmiReadIndex;
                ::RequestValue(m_comThread,
                               IDKind::kMMI << 16 | (static_cast<uint32_t>(m_mmiReadIndex) & 0xFFFF));
            }
            else if (value.result == Result::kMMIInvalid)
            {
                EndMMIRead();
                UpdateAllViews();
            }
        }
        else if (kind == IDKind::kProfinetName)
        {
            // A failed name reply still stores its text, and the listeners receive the translated
            // result along with the id.
            SetStringValue(m_parameters, id, NameText(value), nullptr);
            NotifyListeners(id, TranslateResultCode(value.result));
        }
        return;
    }

    // Most branches write to the objects and leave notification to the code after the switch. The
    // PROFINET name bypasses the collector and therefore tells its listeners itself.
    switch (kind)
    {
    case IDKind::kTableDword:
        // No value is stored here; the id is merely reported, so that its listeners are told.
        collector.OnObjectCreated(objectId, nullptr);
        break;
    case IDKind::kParameter:
        ApplyParameterRecord(m_parameters, ParameterRecord::FromBytes(value.data), &collector);
        break;
    case IDKind::kStatusControl:
        ApplyKind3StatusBits(&collector, m_parameters, RecordOf<StatusControlRecord>(value),
                             GetFirmwareVersion(), m_deviceType);
        break;
    case IDKind::kOperatingData:
        ApplyTable85Record(&collector, m_parameters, RecordOf<OperatingDataRecord>(value), value.layout);
        break;
    case IDKind::kIdentification:
        ApplyIdentificationRecord(m_parameters, &collector, RecordOf<IdentificationRecord>(value));
        break;
    case IDKind::kTableFloat:
        ApplyFloatValue(m_parameters, id, value.GetDouble(), &collector);
        UpdateValue(id);
        break;
    case IDKind::kTableInteger:
        if (id == kDriveState)
        {
            // Reported by hand so that listeners hear of every drive state reply, even one that
            // repeats the stored value. Only the first data byte is used, unlike the full dword of
            // the other integers.
            collector.OnObjectCreated(objectId, nullptr);
            ApplyIntValue(m_parameters, id, value.data[0], &collector);
            // Entering the ready state prompts a read of the control status, whose reply is
            // evaluated below.
            if (value.data[0] == kDriveStateReady)
                RequestValue(kControlStatus);
        }
        else
            ApplyIntValue(m_parameters, id, value.GetDword(), &collector);
        // Reads the value just stored. With bit 20 set, as in 0x100005, the manual override of
        // both setpoints and of the enable object is switched off; 0x5 leaves them alone.
        if (id == kControlStatus && (m_parameters.GetULong(objectId, "value", 0) & kRemoteDroppedBit) != 0)
            for (uint32_t control : {kRemoteSetpointId, kSetpointId, kEnableId})
                SetValue(control, "manual override", wxVariant(false), true, nullptr, -1);
        break;
    case IDKind::kStatusWord:
        ApplyKind8StatusBits(&collector, m_parameters, value.GetDword(), GetFirmwareVersion(), m_deviceType);
        break;
    case IDKind::kTable115:
        ApplyTable115Record(&collector, m_parameters, RecordOf<Table115Record>(value), value.layout,
                            m_deviceType);
        // One record can change several objects, so derived values are updated for each reported
        // id rather than for the record's own id.
        for (int32_t changed : std::vector<int32_t>(collector.GetIds()))
            UpdateValue(static_cast<uint32_t>(changed));
        break;
    case IDKind::kTable84:
        ApplyTable84Record(&collector, m_parameters, RecordOf<Table84Record>(value));
        break;
    case IDKind::kErrorHistory:
        ApplyErrorHistoryEntry(id, m_parameters, RecordOf<ErrorHistoryEntry>(value), &collector);
        break;
    case IDKind::kVersion:
        ApplyVersionRecord(m_parameters, RecordOf<VersionRecord>(value), &collector);
        break;
    case IDKind::kMMI:
        ApplyMMIRecord(m_parameters, ParameterRecord::FromBytes(value.data), &collector);
        break;
    case IDKind::kPage1Words:
        ApplyErrorCounters(m_parameters, RecordOf<ErrorCounterRecord>(value), &collector);
        break;
    case IDKind::kTableByte:
        ApplyIntValue(m_parameters, id, value.GetDword(), &collector);
        break;
    case IDKind::kTable188:
        ApplyKind21Bits(&collector, m_parameters, RecordOf<Table188Record>(value), m_deviceType);
        break;
    case IDKind::kProfinetName:
        SetStringValue(m_parameters, id, NameText(value), nullptr);
        NotifyListeners(id);
        break;
    default:
        break;
    }

    // Taken before UpdateValue runs below. Objects changed by that call are not in this list;
    // UpdateValue notifies their listeners itself.
    std::vector<uint32_t> changed = ToNativeIds(collector.GetIds());
    if (kind == IDKind::kParameter)
    {
        if (id == kDataSetInUse)
            NotifyListeners(kCompareValuesId);
        // A new device language matters only if it changed the default names. This has to be
        // tested before the marks are cleared below.
        if (id == kDeviceLanguage && m_parameters.IsPropertyModified(objectId, "def_name"))
        {
            NotifyParameterListeners();
            NotifyListeners(kNamesChangedId);
        }
        if (m_parameters.GetLong(objectId, "group", -1) == kNameGroup &&
            m_parameters.IsPropertyModified(objectId, "label"))
            NotifyListeners(kNamesChangedId);
        m_parameters.ClearPropertyModified(objectId, "label");
        // Must come before UpdateValue, which takes a modified value for a pending edit and then
        // leaves scales and limits as they are.
        m_parameters.ClearModified(objectId);
        UpdateValue(id);
    }
    if (kind == IDKind::kParameter || kind == IDKind::kMMI)
    {
        // Data that differ from what the document held make it modified; an unchanged record
        // still clears the marks of a pending edit.
        if (!changed.empty())
            Modify(true);
        else if (m_parameters.IsModified(objectId))
            changed.push_back(id);
    }
    if (kind == IDKind::kMMI && m_mmiReadIndex >= 0)
    {
        // The next request goes out only after this record is stored, so one MMI request of the
        // run is open at a time. The mask keeps the index in the low 16 bits, away from the kind
        // above them.
        ++m_mmiReadIndex;
        ::RequestValue(m_comThread, IDKind::kMMI << 16 | (static_cast<uint32_t>(m_mmiReadIndex) & 0xFFFF));
        ++m_progressPos;
        // Redraws at every tenth step: starting from 20, the first redraw comes at 30.
        if (m_progressPos % kViewUpdateStep == 0)
            UpdateAllViews();
    }

    // Values from the drive are not edits, so their marks go before the listeners look at the
    // objects.
    for (uint32_t changedId : changed)
        m_parameters.ClearModified(static_cast<int32_t>(changedId));
    NotifyListenersOfIds(changed);
    // The windows' commands follow the fieldbus module (the PROFINET Name), also when it comes on
    // its own after a connect that the drive answered.
    if (id == kOddFirmwareMarkId && m_state == kStateReady)
        UpdateAllViews();
}

void InverterDocument::EndMMIRead()
{
    // From here on OnValue no longer continues the run. The progress position stays as it is,
    // since StartReadMMIData sets it anew.
    m_mmiReadIndex = -1;
    m_progressRange = 0;
    NotifyListeners(kMMIReadEndedId);
}

// Takes the answer to a write. On success the written data become the object's state and its
// modified marks are cleared; on failure the marks stay and the edit remains pending. Waiting
// requests get the result in both cases.
void InverterDocument::OnParameterSet(DrevanParameterSetWxEvent& event)
{
    const DeviceValue& value = event.GetValue();
    const ResultCode result = value.result;
    const NativeID id = value.nativeId;
    const auto objectId = static_cast<int32_t>(id);
    NativeIDList ids;
    // One reply with this id answers for the whole group of kind 13 objects, so each of them is
    // treated as answered in the loop below.
    if (id == DrevanParameterSetWxEvent::kIOStimulationID)
        AddKind13IDs(ids);
    else
        ids.push_back(id);

    if (result == Result::kOk)
    {
        const uint32_t kind = NativeIDKind(id);
        if (kind == IDKind::kParameter)
        {
            // A write of the values (and levels) that sent the record as it was given (the
            // simulated drive takes it so) changes nothing else: the object keeps what the
            // document knows of it. The drive's own record with the new values is taken whole.
            const ParameterRecord written = ParameterRecord::FromBytes(value.data);
            const int32_t mode = event.GetMode();
            const bool withLevels = mode == ProtocolSession::kWriteValuesAndLevels;
            const bool valuesOnly =
                (withLevels || mode == ProtocolSession::kWriteValues) && event.IsRecordAsGiven();
            // The short path applies only to value writes returned as given. If it reports false,
            // the whole record is applied instead.
            if (!valuesOnly || !ApplyWrittenParameterValues(m_parameters, written, withLevels))
                ApplyWrittenParameterRecord(m_parameters, written);
            // The document becomes modified here only when names or labels change; the write of a
            // plain value does not call Modify in this method.
            if (id == kDeviceLanguage && m_parameters.IsPropertyModified(objectId, "def_name"))
            {
                NotifyParameterListeners();
                NotifyListeners(kNamesChangedId);
                Modify(true);
            }
            if (m_parameters.GetLong(objectId, "group", -1) == kNameGroup &&
                m_parameters.IsPropertyModified(objectId, "label"))
            {
                NotifyListeners(kNamesChangedId);
                Modify(true);
            }
            m_parameters.ClearPropertyModified(objectId, "label");
            // As in OnValue, the marks are read first, then cleared, and only then does
            // UpdateValue run, so that it treats the value as settled.
            m_parameters.ClearModified(objectId);
            UpdateValue(id);
        }
        else if (kind == IDKind::kMMI)
            ApplyMMIRecord(m_parameters, ParameterRecord::FromBytes(value.data), nullptr);
    }

    // Listeners are told only of a success, but requests are answered for every id, otherwise a
    // failed write would leave them waiting.
    for (NativeID answered : ids)
    {
        if (result == Result::kOk)
        {
            m_parameters.ClearModified(static_cast<int32_t>(answered));
            NotifyListeners(answered);
        }
        AnswerRequestsWithResult(result, answered);
    }
}

// The reply carries no object id, so the setpoint object in use is looked up. As with parameters,
// a failure keeps its modified mark.
void InverterDocument::OnSendSetpointReply(DrevanSendSetpointReplyWxEvent& event)
{
    const uint32_t id = GetSetpointObjectId();
    if (event.GetResult() == Result::kOk)
    {
        m_parameters.ClearModified(static_cast<int32_t>(id));
        NotifyListeners(id);
    }
    AnswerRequestsWithResult(event.GetResult(), id);
}

// Same pattern as the setpoint reply, but always for the enable object.
void InverterDocument::OnSendRemoteOnOffReply(DrevanSendRemoteOnOffReplyWxEvent& event)
{
    if (event.GetResult() == Result::kOk)
    {
        m_parameters.ClearModified(static_cast<int32_t>(kEnableId));
        NotifyListeners(kEnableId);
    }
    AnswerRequestsWithResult(event.GetResult(), kEnableId);
}

void InverterDocument::CreateManualControlObject(uint32_t templateId, uint32_t nativeId,
                                                 const wxVariant& defaultValue)
{
    // Template 0 means no condition. Otherwise the manual object is made only if the drive
    // delivered the object it belongs to.
    if (templateId != 0 && !HasObject(templateId))
        return;
    const auto id = static_cast<int32_t>(nativeId);
    m_parameters.CreateObject(id);
    // This runs after each complete read. Adding only what is absent keeps a value or override
    // that was set earlier.
    m_parameters.SetProperty(id, "value", defaultValue, SetMode::AddIfAbsent);
    m_parameters.SetProperty(id, "manual override", wxVariant(false), SetMode::AddIfAbsent);
}

// Creates the objects through which inputs and setpoints are controlled by hand, according to what
// the read delivered, then refreshes the values that depend on them. OnValue calls it before the
// formulas are compiled.
void InverterDocument::CreateManualControlObjects()
{
    struct Entry
    {
        uint32_t templateId;
        uint32_t id;
        bool analog;
    };
    // Each row ties a manual object to the object that must exist first. Analog rows start with
    // 0.0, the others with false.
    static constexpr Entry kEntries[] = {
        {0x30001, 0xD000B, false}, {0x30002, 0xD000C, false}, {0x30003, 0xD000D, false},
        {0x30004, 0xD000E, false}, {0x80001, 0xD001F, false}, {0x80002, 0xD0020, false},
        {0x80003, 0xD0029, false}, {0x80004, 0xD002A, false}, {0x90001, 0xD0001, true},
        {0x90002, 0xD0002, true},  {0x90003, 0xD0015, true},
    };
    for (const Entry& entry : kEntries)
        CreateManualControlObject(entry.templateId, entry.id,
                                  entry.analog ? wxVariant(0.0) : wxVariant(false));

    constexpr int32_t kSetpointFromSelection = 14;
    // The upper limit of the selection parameter tells which setpoint the drive supports. From 14
    // on it gets a setpoint and an enable object; below that, or when the limit is missing and
    // reads as 0, it gets the remote setpoint object.
    if (m_parameters.GetLong(static_cast<int32_t>(kSetpointSelection), "limit_hi", 0) >=
        kSetpointFromSelection)
    {
        CreateManualControlObject(0, kSetpointId, wxVariant(0.0));
        CreateManualControlObject(0, kEnableId, wxVariant(false));
    }
    else
        CreateManualControlObject(0, kRemoteSetpointId, wxVariant(0.0));
    CreateManualControlObject(0, kManualControlOffId, wxVariant(false));

    // The speed limits write to the setpoint object, which may not have existed when these
    // parameters arrived, so they are applied again. One parameter per analog input is enough,
    // because any of its six refreshes the whole input.
    for (uint32_t id :
         {kMinimumSpeed, kMaximumSpeed, kAnalogInputs[0].parameters[0], kAnalogInputs[1].parameters[0]})
        UpdateValue(id);
}

// Brings everything that depends on one object up to date: status texts first, then fixed rules
// for scales and limits, then the formulas that read it. Targets are updated by recursive calls,
// so a change spreads along the chain. A value still marked as modified is a pending edit and
// skips most of the fixed rules.
void InverterDocument::UpdateValue(uint32_t nativeId)
{
    // An id whose update is running is not entered again: formulas that read each other end.
    if (std::find(m_updatePath.begin(), m_updatePath.end(), nativeId) != m_updatePath.end() ||
        m_updatePath.size() >= kMaxUpdateDepth)
        return;
    // Stays on the path until the method returns, formulas included. If A's formula writes B and
    // B's writes A, the second call for A returns at once.
    UpdatePathEntry entry(m_updatePath, nativeId);

    const auto id = static_cast<int32_t>(nativeId);
    // Sampled once at the start, so that later writes and nested updates cannot change which
    // branch is taken.
    const bool valueModified = m_parameters.IsPropertyModified(id, "value");
    // Every scale change goes through here, so the target's own dependents and listeners follow
    // it. The properties are added if the target lacks them.
    auto setScale = [this](uint32_t target, double low, double high)
    {
        const auto targetId = static_cast<int32_t>(target);
        m_parameters.SetProperty(targetId, "scale_lo", wxVariant(low), SetMode::AssignOrAdd);
        m_parameters.SetProperty(targetId, "scale_hi", wxVariant(high), SetMode::AssignOrAdd);
        UpdateValue(target);
        NotifyListeners(target);
    };
    auto torqueScale = [&]()
    {
        // Converts revolutions per minute to an angular speed: 1500 * 6.28 / 60 gives 157.
        const double speed =
            m_parameters.GetDouble(static_cast<int32_t>(kRatedSpeed), "value", 1.0) * kTwoPi / 60;
        const double power = m_parameters.GetDouble(static_cast<int32_t>(kRatedPower), "value", 1.0);
        // One and a half times rated torque: power 314 at 157 gives 1.5 * 314 / 157 = 3, so a
        // scale from -3 to 3. Without a positive speed there is no division and the default of 50
        // applies; a power of 0 ends at the same default.
        double torque = speed > 0 ? 1.5 * power / speed : kDefaultTorqueScale;
        if (torque == 0)
            torque = kDefaultTorqueScale;
        setScale(kTorqueValue, -torque, torque);
    };

    UpdateStatusTexts(nativeId);

    // Two blocks of ten ids each hold one text. A change to any of them reads the text anew as a
    // whole.
    const bool characterParameter =
        (nativeId >= 0x20046 && nativeId <= 0x2004F) || (nativeId >= 0x20090 && nativeId <= 0x20099);
    const AnalogInput* input = nullptr;
    for (const AnalogInput& candidate : kAnalogInputs)
        if (Contains(candidate.parameters.data(), candidate.parameters.data() + candidate.parameters.size(),
                     nativeId))
            input = &candidate;
    // On a device type without the second input its parameters match no rule below; status texts
    // and formulas still run.
    if (input == &kAnalogInputs[1] && !IsSupportedByDeviceType(m_deviceType, kSecondInputDeviceTypes))
        input = nullptr;

    if (characterParameter)
        ReadTextFromCharacterParameters();
    else if (nativeId == kMinimumSpeed)
    {
        if (!valueModified)
        {
            // The minimum applies in both directions: a value of 5 stores -5 and 5 on the setpoint
            // object.
            const double speed = m_parameters.GetDouble(id, "value", 0);
            const uint32_t setpoint = GetSetpointObjectId();
            m_parameters.SetProperty(static_cast<int32_t>(setpoint), "min value neg", wxVariant(-speed),
                                     SetMode::AssignOrAdd);
            m_parameters.SetProperty(static_cast<int32_t>(setpoint), "min value pos", wxVariant(speed),
                                     SetMode::AssignOrAdd);
            UpdateValue(setpoint);
            NotifyListeners(setpoint);
        }
    }
    else if (nativeId == kMaximumSpeed)
    {
        if (!valueModified)
        {
            double limit = m_parameters.GetDouble(id, "value", kDefaultSpeedLimit);
            // A limit of 0 would leave a scale without width, so 0 counts as 50, the same as a
            // missing value.
            if (limit == 0)
                limit = kDefaultSpeedLimit;
            const uint32_t setpoint = GetSetpointObjectId();
            const auto setpointId = static_cast<int32_t>(setpoint);
            m_parameters.SetProperty(setpointId, "limit_lo", wxVariant(-limit), SetMode::AssignOrAdd);
            m_parameters.SetProperty(setpointId, "limit_hi", wxVariant(limit), SetMode::AssignOrAdd);
            // A setpoint outside the new limits is pulled to the nearer one: with a limit of 40,
            // 45 becomes 40 and -45 becomes -40.
            const double current = m_parameters.GetDouble(setpointId, "value", 0);
            if (current < -limit)
                m_parameters.SetProperty(setpointId, "value", wxVariant(-limit), SetMode::AssignOrAdd);
            else if (current > limit)
                m_parameters.SetProperty(setpointId, "value", wxVariant(limit), SetMode::AssignOrAdd);
            UpdateValue(setpoint);
            NotifyListeners(setpoint);
            setScale(kSpeedValue, -limit, limit);
        }
    }
    else if (input)
    {
        if (!valueModified)
        {
            qzx::ModifiedOrCreatedCollector collector;
            // Type and scaling come first, because the rescaling and the ranges below use what
            // they store.
            ApplyAnalogInputType(nativeId, &collector);
            ApplyAnalogInputScaling(input->physicalValue, &collector);
            const auto analogId = static_cast<int32_t>(input->analogValue);
            // Puts the last raw reading through the new scaling at once, without waiting for the
            // next one. Before any reading there is nothing to convert.
            if (m_parameters.HasProperty(analogId, "unscaled_value"))
                UpdateScaledValue(m_parameters, &collector, input->analogValue,
                                  m_parameters.GetDouble(analogId, "unscaled_value", 0));
            const std::vector<uint32_t> changed = ToNativeIds(collector.GetIds());
            NotifyListenersOfIds(changed);
            for (uint32_t changedId : changed)
                m_parameters.ClearModified(static_cast<int32_t>(changedId));
            NotifyListeners(kAnalogScalingId);

            // Type 2 gives a scale from 0 to 20, every other type one from -10 to 10.
            const bool current = m_parameters.GetLong(static_cast<int32_t>(input->parameters[0]), "value",
                                                      0) == kCurrentInputType;
            setScale(input->analogValue, current ? 0.0 : -10.0, current ? 20.0 : 10.0);

            const auto physicalId = static_cast<int32_t>(input->physicalValue);
            const double slope = m_parameters.GetDouble(physicalId, "phys slop", 0);
            const double intercept = m_parameters.GetDouble(physicalId, "phys yintercept", 0);
            // The range is the scaling line taken at -10 and +10: slope 5 and intercept 20 give
            // -30 to 70. If the object's lower limit is above 0, a negative low end is raised to
            // 0.
            double low = intercept - 10 * slope;
            if (m_parameters.GetDouble(physicalId, "limit_lo", 0) > 0 && low < 0)
                low = 0;
            setScale(input->physicalValue, low, intercept + 10 * slope);
        }
    }
    else if (nativeId == kFrequencyChoice)
    {
        // The reverse of the other rules: this one acts only on a pending edit, not on a value
        // read from the drive. Choice 1 writes 100 to the target and choice 2 writes 200; other
        // choices leave it unchanged.
        if (valueModified)
        {
            const int32_t choice = m_parameters.GetLong(id, "value", 0);
            if (choice == 1 || choice == 2)
                SetValue(kFrequencyTarget, "value", MakeLongVariant(choice * 100), true, nullptr, -1);
        }
    }
    else if (nativeId == kRatedPower)
    {
        if (!valueModified)
        {
            // Twice the rated power in both directions: 7.5 gives -15 to 15, and 0 falls back to
            // 10.
            double scale = 2 * m_parameters.GetDouble(id, "value", 1.0);
            if (scale == 0)
                scale = kDefaultPowerScale;
            setScale(kPowerValue, -scale, scale);
            setScale(kSecondPowerValue, -scale, scale);
            // Torque is derived from power and speed, so a change of either one recalculates it.
            torqueScale();
        }
    }
    else if (nativeId == kRatedSpeed)
    {
        if (!valueModified)
            torqueScale();
    }
    else if (nativeId == kRatedCurrent)
    {
        if (!valueModified)
        {
            // One and a half times the rated current, from 0 upwards: 10 gives 0 to 15, and 0
            // falls back to 10.
            double scale = m_parameters.GetDouble(id, "value", 1.0) * 1.5;
            if (scale == 0)
                scale = kDefaultCurrentScale;
            setScale(kCurrentValue, 0.0, scale);
            setScale(kSecondCurrentValue, 0.0, scale);
        }
    }
    else if (nativeId == kVoltageLimit)
    {
        // The voltage scale is fixed at 0 to 500; the parameter's value only triggers it and does
        // not enter it.
        if (!valueModified)
            setScale(kVoltageValue, 0.0, kVoltageScale);
    }

    // The flag spares objects that no formula reads the search below. Formulas also run for
    // pending edits, as valueModified is not tested here.
    if (!m_parameters.GetBool(id, "has_dependent", false))
        return;
    // The list may change while formulas run (a formula's write may reach a write of the text
    // object); the entries of this id are taken first.
    std::vector<std::shared_ptr<RPNCalculator::Handle>> calculators;
    // Copying the shared pointers keeps each calculator alive through its evaluation, even if
    // m_formulas is rebuilt meanwhile.
    for (const Formula& formula : m_formulas)
        if (formula.first == nativeId)
            calculators.push_back(formula.second);
    for (const auto& calculator : calculators)
    {
        // Evaluation works directly on the document's variables, so results are already stored
        // when it returns; the calculator then names the variables it wrote.
        RPNCalculator::Evaluate(calculator.get(), &m_parameters.GetCalcVar(), &m_curves);
        std::vector<int> written;
        RPNCalculator::GetWrittenVariables(calculator.get(), written);
        for (int variable : written)
        {
            // Calculators know variables by index, while marks and listeners go by object id.
            const uint32_t writtenId = m_parameters.GetCalcVar().GetIdAt(variable);
            const auto writtenObject = static_cast<int32_t>(writtenId);
            // A calculated result is not an edit. Its mark is cleared before the nested update,
            // which would otherwise treat it as pending and skip the scale rules.
            m_parameters.ClearModified(writtenObject);
            NotifyListeners(writtenId);
            // Only results that feed further formulas are followed; the update path ends any
            // circle among them.
            if (m_parameters.GetBool(writtenObject, "has_dependent", false))
                UpdateValue(writtenId);
        }
    }
}
