// The device document's value writes: SetValue, the write of a changed value to the drive, the
// manual-control senders and the analog-input objects.
#include "app/document/InverterDocument.h"

#include "app/document/ControlWarning.h"
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/ApproxCompare.h"
#include "common/DoubleToInteger.h"
#include "device/DeviceServices.h"
#include "device/commands/DeviceCommands.h"
#include "device/definitions/DefinitionTexts.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/protocol/LittleEndian.h"
#include "device/records/IOStimulation.h"
#include "device/records/NativeID.h"
#include "device/records/NativeIDList.h"
#include "device/records/ParameterRecordProperties.h"
#include "device/simulator/DrevanSimulator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr uint32_t kDeviceLanguage = 0x20101;
constexpr uint32_t kDataSetInUse = 0x2008A;
constexpr int32_t kNameGroup = 31;
constexpr uint32_t kProfinetNameId = 0x160001;
constexpr uint32_t kVirtualKind = 17;
constexpr double kIpv4High = 4294967295.0;
constexpr int32_t kCurrentInputType = 2;
constexpr int32_t kMaxPrecision = 15;

// Parameters of one analog input's physical scaling.
struct AnalogScaling
{
    // The ids of the objects ApplyAnalogInputScaling reads and writes for one input. The result
    // goes to physicalValue; the other five are only its sources, except that the two physical end
    // points also receive the unit.
    uint32_t physicalValue;
    uint32_t unitChoice;
    uint32_t rawLow;
    uint32_t rawHigh;
    uint32_t physicalLow;
    uint32_t physicalHigh;
};
// Each row follows the field order of AnalogScaling, and a row is found by its first id. A further
// input needs a new row and a larger array size.
constexpr AnalogScaling kScalings[2] = {
    {0x90005, 0x20067, 0x2001A, 0x2001B, 0x20068, 0x20069},
    {0x90006, 0x2006A, 0x20023, 0x20024, 0x2006B, 0x2006C},
};

// Sorts out the ids that have a sender of their own in WriteChangedValue.
bool IsManualControlId(uint32_t id)
{
    return id == InverterDocument::kRemoteSetpointId || id == InverterDocument::kSetpointId ||
           id == InverterDocument::kEnableId;
}

// Packs a byte block into 32-bit words, lowest byte first: 01 02 00 00 becomes 0x201. N should be
// a multiple of 4, since N / 4 rounds down and would drop trailing bytes.
template <size_t N>
std::array<uint32_t, N / 4> Words(const uint8_t (&bytes)[N])
{
    std::array<uint32_t, N / 4> words{};
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = LittleEndian::LoadU32(bytes + 4 * i);
    return words;
}

// The number of decimals that show the physical value of an analog input to about half a percent
// of its upper point; 0 to 15.
int32_t AnalogPrecision(double x1, double y1)
{
    // With x1 = 10 and y1 = 10 the step is 0.05, -log10 gives 1.3 and ceil makes it 2 decimals.
    // With y1 = 1000 the step is 5 and the result is 0.
    const double digits = std::ceil(-std::log10(y1 * 10 / x1 * 0.005));
    // A zero x1 or y1 gives an infinity and a negative ratio gives NaN. Neither may reach the
    // integer conversion, so they show no decimals.
    if (!std::isfinite(digits))
        return 0;
    return std::clamp(ClampToInt32(digits), 0, kMaxPrecision);
}
} // namespace

// Stores a property, carries out what follows from the change, tells the listeners and optionally
// sends it. Returns 0 when done or when the user declined, 1 when the store refused the value,
// otherwise the result of WriteChangedValue.
int InverterDocument::SetValue(uint32_t nativeId, const wxString& name, const wxVariant& value, bool write,
                               wxEvtHandler* replyWindow, int32_t eventId)
{
    const auto id = static_cast<int32_t>(nativeId);
    const uint32_t kind = NativeIDKind(nativeId);
    // Only switching the override on needs the confirmation; switching it off passes without a
    // question. Once accepted, the flag spares later switches the question.
    if (name == "manual override" && !m_manualControlConfirmed)
    {
        bool on = false;
        if (value.Convert(&on) && on)
        {
            if (AskControlWarning(GetMessageParent()) != kControlWarningAccepted)
            {
                NotifyListeners(nativeId); // the control shows the old state again
                return 0;
            }
            m_manualControlConfirmed = true;
        }
    }
    if (!m_parameters.SetProperty(id, name, value, SetMode::ConvertExisting))
        return 1;
    // Where data sets do not apply, to this object or to the whole drive, the second value has to
    // follow the first. Otherwise the two would differ for a parameter that really has just one
    // value.
    if (name == "value" && m_parameters.HasProperty(id, "value_2") &&
        (m_parameters.GetBool(id, "no_data_set", false) || !HasDataSets()) &&
        !m_parameters.SetProperty(id, "value_2", value, SetMode::ConvertExisting))
        return 1;
    // An address is a full unsigned 32-bit number, so the limits are widened to 0 through
    // 4294967295, which is 2^32 - 1.
    if (name == "unit" && value.MakeString() == "ipv4")
    {
        m_parameters.SetProperty(id, "limit_lo", wxVariant(0.0), SetMode::AssignOrAdd);
        m_parameters.SetProperty(id, "limit_hi", wxVariant(kIpv4High), SetMode::AssignOrAdd);
    }

    // Setting a property to what it already was skips all the follow-up work and the
    // notifications, but not the write further down.
    if (m_parameters.IsPropertyModified(id, name))
    {
        // Values changed on the simulator do not make the document count as modified, and neither
        // do changes to objects of other kinds, such as manual controls.
        if (!IsSimulator() &&
            (kind == IDKind::kParameter || kind == IDKind::kMMI || kind == IDKind::kProfinetName))
            Modify(true);
        // These switches alter what is sent for the value, so the value counts as changed although
        // its number stayed the same.
        if (name == "manual override" || name == "spc is started")
            m_parameters.MarkPropertyModified(id, "value");
        ::ApplyDefinitionTexts(m_parameters, nativeId);
        // A new device language changes the names of all objects, so the name text is switched
        // first and the definition texts are applied to the whole store afterwards, before anyone
        // is notified.
        if (nativeId == kDeviceLanguage && name == "def_name")
        {
            m_parameters.SetNameText(m_parameters.GetString(id, "def_name", wxString()));
            ApplyDefinitionTexts();
            NotifyParameterListeners();
            NotifyListeners(kNamesChangedId);
        }
        if (m_parameters.GetLong(id, "group", -1) == kNameGroup &&
            m_parameters.IsPropertyModified(id, "label"))
            NotifyListeners(kNamesChangedId);
        // Must come after the label check above, which reads this flag.
        m_parameters.ClearPropertyModified(id, "label");
        if (kind == kVirtualKind)
        {
            m_parameters.ClearPropertyModified(id, "value");
            if (nativeId == kTextObjectId && name == "value")
                WriteTextToCharacterParameters(write, replyWindow, eventId);
        }
        // UpdateValue runs before the listeners are notified, so that they find the follow-up
        // state already in place.
        if (name == "value")
        {
            UpdateValue(nativeId);
            if (nativeId == kDataSetInUse)
                NotifyListeners(kCompareValuesId);
        }
        NotifyListeners(nativeId);
    }

    // Stands outside the block for modified properties, so a repeated value is sent to the drive
    // again when the caller asks for a write.
    if (write && IsOnline())
        return WriteChangedValue(nativeId, name, replyWindow, eventId);
    return 0;
}

bool InverterDocument::IsPropertyModified(uint32_t nativeId, const wxString& name) const
{
    return m_parameters.IsPropertyModified(static_cast<int32_t>(nativeId), name);
}

// Looks at parameters and MMI objects only; a changed object of another kind does not count here.
bool InverterDocument::HasModifiedData() const
{
    return HasModifiedObjectOfKind(m_parameters, IDKind::kParameter) ||
           HasModifiedObjectOfKind(m_parameters, IDKind::kMMI);
}

// Affects later parameter writes only. Values changed while it was off are not sent by switching
// it on.
void InverterDocument::SetAutoWrite(bool on)
{
    m_autoWrite = on;
    UpdateAllViews();
}

// Chooses the command by the object's kind. Returns 0 when a command was sent or nothing had to be
// sent, 3 when a manual-control object is absent and 4 when there is no thread or the command was
// not accepted. A 0 therefore does not prove that anything reached the drive.
int InverterDocument::WriteChangedValue(uint32_t nativeId, const wxString& name, wxEvtHandler* replyWindow,
                                        int32_t eventId)
{
    constexpr int kNoThread = 4;
    if (!m_comThread)
        return kNoThread;
    const auto id = static_cast<int32_t>(nativeId);
    const uint32_t kind = NativeIDKind(nativeId);
    const bool overrideChanged = name == "manual override";
    // Registers the reply window only after a successful send; after a failure no reply would come
    // for it to wait for.
    auto answerLater = [&](int result)
    {
        if (result == 0 && replyWindow)
            AddRequestListener(replyWindow, eventId, nativeId);
        return result;
    };

    // The id that ends manual control is excluded here because it has its own branch below.
    if (IsManualControlId(nativeId) || (kind == IDKind::kProgramSide && nativeId != kManualControlOffId))
    {
        // Without the override a changed value stays local. A change of the override itself always
        // passes, since switching it off must reach the drive too.
        if (!overrideChanged && !m_parameters.GetBool(id, "manual override", false))
            return 0;
        int result = 0;
        if (nativeId == kRemoteSetpointId)
            result = SendRemoteSetpoint();
        else if (nativeId == kSetpointId)
            result = SendSetpoint();
        else if (nativeId == kEnableId)
            result = SendEnable();
        else
            result = WriteIOStimulation();
        answerLater(result);
        if (overrideChanged)
            UpdateAllViews();
        return result;
    }
    if (nativeId == kManualControlOffId)
    {
        ResetManualControl();
        return 0;
    }
    if (name != "value" && name != "value_2")
        return 0;
    if (kind == IDKind::kParameter)
    {
        // Without automatic writing the new value stays in the document, and the caller still gets
        // 0.
        if (!m_autoWrite)
            return 0;
        ParameterRecord record;
        BuildParameterRecord(record, m_parameters, nativeId);
        // The access level travels in a single byte. Clamping turns 300 into 255, where a plain
        // cast would wrap it to 44.
        const auto selector =
            static_cast<uint8_t>(std::clamp(DeviceServices::Get().GetAccessLevel(), 0, 255));
        if (!SendSetParameterCommand(m_comThread, record, selector, 0))
            return kNoThread;
        return answerLater(0);
    }
    if (kind == IDKind::kProfinetName)
    {
        if (!SendSetNameCommand(m_comThread, kProfinetNameId, m_parameters.GetString(id, name, wxString())))
            return kNoThread;
        return answerLater(0);
    }
    return 0;
}

// Sends the setpoint as a percentage of the upper limit. Unless both the override and the start
// switch are on, it sends 0, so ending either one takes the setpoint back.
int InverterDocument::SendRemoteSetpoint()
{
    const auto id = static_cast<int32_t>(kRemoteSetpointId);
    if (!m_parameters.HasObject(id))
        return 3;
    const bool remote = m_parameters.GetBool(id, "manual override", false);
    const bool started = m_parameters.GetBool(id, "spc is started", false);
    double percent = 0;
    if (remote && started)
    {
        const double limit = m_parameters.GetDouble(id, "limit_hi", 0);
        // A value of 25 with a limit of 50 gives 50 percent; a value of 80 gives 160 and is cut to
        // 100. A zero limit leaves 0 instead of dividing by it.
        if (limit != 0)
            percent = std::clamp(m_parameters.GetDouble(id, "value", 0) * 100 / limit, -100.0, 100.0);
        // Clamping limits infinities but lets NaN through, so this check has to follow it.
        if (!std::isfinite(percent))
            percent = 0;
    }
    if (IsSimulator())
    {
        DrevanSimulator::GetInstance().SetRemote(remote);
        DrevanSimulator::GetInstance().SetEnable(started);
    }
    if (!SendSetpointCommand(m_comThread, percent))
    {
        // Keeps the value marked as changed, because the drive did not get it.
        m_parameters.MarkPropertyModified(id, "value");
        return 4;
    }
    return 0;
}

// Computes the percentage as SendRemoteSetpoint does, but depends on the override alone and leaves
// the simulator's switches untouched.
int InverterDocument::SendSetpoint()
{
    const auto id = static_cast<int32_t>(kSetpointId);
    if (!m_parameters.HasObject(id))
        return 3;
    double percent = 0;
    if (m_parameters.GetBool(id, "manual override", false))
    {
        const double limit = m_parameters.GetDouble(id, "limit_hi", 0);
        if (limit != 0)
            percent = std::clamp(m_parameters.GetDouble(id, "value", 0) * 100 / limit, -100.0, 100.0);
        if (!std::isfinite(percent))
            percent = 0;
    }
    if (!SendSetpointCommand(m_comThread, percent))
    {
        m_parameters.MarkPropertyModified(id, "value");
        return 4;
    }
    return 0;
}

// Sends the enable state together with the override state, so the drive gets both in one command
// even if just one of them changed.
int InverterDocument::SendEnable()
{
    const auto id = static_cast<int32_t>(kEnableId);
    if (!m_parameters.HasObject(id))
        return 3;
    const bool enable = m_parameters.GetBool(id, "value", false);
    const bool remote = m_parameters.GetBool(id, "manual override", false);
    if (IsSimulator())
    {
        DrevanSimulator::GetInstance().SetRemote(remote);
        DrevanSimulator::GetInstance().SetEnable(enable);
    }
    if (!SendRemoteOnOffCommand(m_comThread, enable, remote))
    {
        m_parameters.MarkPropertyModified(id, "value");
        return 4;
    }
    return 0;
}

// Sends the state of all stimulated inputs and outputs at once, whichever one changed: six words
// of inputs, three of outputs and one mask word.
int InverterDocument::WriteIOStimulation()
{
    uint8_t mask[4];
    uint8_t inputs[24];
    uint8_t outputs[12];
    BuildIOStimulation(m_parameters, mask, inputs, outputs);
    return SendWriteIOStimulationCommand(m_comThread, Words(inputs), Words(outputs), Words(mask)[0]) ? 0 : 4;
}

// Prefers kSetpointId. The fallback id is returned without a check, so the caller cannot take it
// as proof that the object exists.
uint32_t InverterDocument::GetSetpointObjectId() const
{
    return HasObject(kSetpointId) ? kSetpointId : kRemoteSetpointId;
}

// Switches off the override of the collected objects, then sends the resulting state. The loop
// must come first, because the senders read the overrides from the store.
void InverterDocument::ResetManualControl()
{
    NativeIDList ids;
    CollectKind13NativeIDs(m_parameters, ids);
    for (NativeID nativeId : ids)
    {
        const auto id = static_cast<int32_t>(nativeId);
        m_parameters.SetProperty(id, "manual override", wxVariant(false), SetMode::ConvertExisting);
        if (m_parameters.IsPropertyModified(id, "manual override"))
            m_parameters.MarkPropertyModified(id, "value");
        NotifyListeners(nativeId);
    }
    // Without a confirmed override there is nothing to take back from the drive, so only the
    // document and its views are updated.
    if (m_manualControlConfirmed)
    {
        if (HasObject(kRemoteSetpointId))
            SendRemoteSetpoint();
        if (HasObject(kSetpointId))
            SendSetpoint();
        if (HasObject(kEnableId))
            SendEnable();
        WriteIOStimulation();
    }
    UpdateAllViews();
}

// Adapts an analog input's objects to its selected signal type. Returns false for a parameter that
// selects no such type, and true otherwise, even when nothing had to change.
bool InverterDocument::ApplyAnalogInputType(uint32_t parameterId, qzx::ParameterObjectObserver* observer)
{
    uint32_t ioId = 0;
    uint32_t analogId = 0;
    if (parameterId == 0x20019)
    {
        ioId = 0xD0001;
        analogId = 0x90001;
    }
    else if (parameterId == 0x20022)
    {
        ioId = 0xD0002;
        analogId = 0x90002;
    }
    else
        return false;
    const auto io = static_cast<int32_t>(ioId);
    const auto analog = static_cast<int32_t>(analogId);
    const int32_t type =
        ClampToInt32(m_parameters.GetDouble(static_cast<int32_t>(parameterId), "value", 1.0));
    // Leaves early when the type is unchanged; going on would reset the input's value to 0 and end
    // its override.
    if (m_parameters.GetLong(io, "analog input type", 0) == type)
        return true;
    m_parameters.CreateObject(analog, observer);
    if (m_parameters.HasObject(io))
    {
        // Ends the override through SetValue, so that the change is also written when online,
        // before the value and limits of the old type are replaced.
        if (m_manualControlConfirmed)
            SetValue(ioId, "manual override", wxVariant(false), true, nullptr, -1);
        m_parameters.SetProperty(io, "value", wxVariant(0.0), SetMode::AssignOrAdd);
        m_parameters.SetProperty(io, "analog input type", MakeLongVariant(type), SetMode::AssignOrAdd);
    }
    // Type 2 means 0 to 20 mA with one decimal and a slope of 2; any other type is handled as -10
    // to 10 V with two decimals and a slope of 1.
    const bool current = type == kCurrentInputType;
    const wxString unit = current ? "mA" : "V";
    const int32_t precision = current ? 1 : 2;
    if (m_parameters.HasObject(io))
    {
        m_parameters.SetProperty(io, "limit_lo", wxVariant(current ? 0.0 : -10.0), SetMode::AssignOrAdd,
                                 observer);
        m_parameters.SetProperty(io, "limit_hi", wxVariant(current ? 20.0 : 10.0), SetMode::AssignOrAdd,
                                 observer);
        m_parameters.SetProperty(io, "unit", wxVariant(unit), SetMode::AssignOrAdd, observer);
        m_parameters.SetProperty(io, "prec", MakeLongVariant(precision), SetMode::AssignOrAdd, observer);
    }
    m_parameters.SetProperty(analog, "unit", wxVariant(unit), SetMode::AssignOrAdd, observer);
    m_parameters.SetProperty(analog, "prec", MakeLongVariant(precision), SetMode::AssignOrAdd, observer);
    m_parameters.SetProperty(analog, "phys slop", wxVariant(current ? 2.0 : 1.0), SetMode::AssignOrAdd,
                             observer);
    m_parameters.SetProperty(analog, "phys yintercept", wxVariant(0.0), SetMode::AssignOrAdd, observer);
    return true;
}

// Derives the straight line from raw to physical value through two points set by parameters.
// Returns false when the id is not in kScalings.
bool InverterDocument::ApplyAnalogInputScaling(uint32_t physicalId, qzx::ParameterObjectObserver* observer)
{
    const AnalogScaling* scaling = nullptr;
    for (const AnalogScaling& candidate : kScalings)
        if (candidate.physicalValue == physicalId)
            scaling = &candidate;
    if (!scaling)
        return false;
    auto valueOf = [this](uint32_t parameter, double defaultValue)
    { return m_parameters.GetDouble(static_cast<int32_t>(parameter), "value", defaultValue); };
    const wxString unit = FormatValueTableText(scaling->unitChoice, m_parameters, wxString());
    const double y0 = valueOf(scaling->physicalLow, 0.0);
    const double y1 = valueOf(scaling->physicalHigh, 10.0);
    // The raw points are stored in tenths, so the default of 100 becomes 10.
    const double x0 = 0.1 * valueOf(scaling->rawLow, 0.0);
    const double x1 = 0.1 * valueOf(scaling->rawHigh, 100.0);
    // For x from 2 to 10 and y from 0 to 50 the slope is 50 / 8 = 6.25 and the intercept 50 - 62.5
    // = -12.5, so x = 2 gives 0 again. If both x are about equal, a slope of 1 avoids the division
    // and the line still passes through the upper point.
    const double slope = IsApproxEqual(x0, x1) ? 1.0 : (y1 - y0) / (x1 - x0);
    const double intercept = y1 - slope * x1;

    const auto physical = static_cast<int32_t>(physicalId);
    m_parameters.CreateObject(physical, observer);
    m_parameters.SetProperty(physical, "unit", wxVariant(unit), SetMode::AssignOrAdd, observer);
    m_parameters.SetProperty(physical, "prec", MakeLongVariant(AnalogPrecision(x1, y1)), SetMode::AssignOrAdd,
                             observer);
    m_parameters.SetProperty(physical, "phys slop", wxVariant(slope), SetMode::AssignOrAdd, observer);
    m_parameters.SetProperty(physical, "phys yintercept", wxVariant(intercept), SetMode::AssignOrAdd,
                             observer);
    m_parameters.SetProperty(physical, "limit_lo", wxVariant(x0), SetMode::AssignOrAdd, observer);
    // The end points are entered in the physical unit, so they have to show the same one.
    for (uint32_t parameter : {scaling->physicalLow, scaling->physicalHigh})
        m_parameters.SetProperty(static_cast<int32_t>(parameter), "unit", wxVariant(unit),
                                 SetMode::AssignOrAdd, observer);
    return true;
}

// Renews the status texts when one of the fixed parameters changed; other ids are ignored. The
// collector gathers the touched ids, so listeners are told only after all the texts are in place.
void InverterDocument::UpdateStatusTexts(uint32_t nativeId)
{
    NativeIDList fixed;
    AddFixedParameterIDs(fixed);
    if (!ContainsID(fixed, nativeId))
        return;
    qzx::ModifiedOrCreatedCollector collector;
    AnnotateStatusTexts(m_parameters, &collector);
    NotifyListenersOfIds(std::vector<uint32_t>(collector.GetIds().begin(), collector.GetIds().end()));
}
