#pragma once
// Helpers of the headless device-document tests: reply events, listeners that keep what they are
// told, and a document whose device type and MMI run a test may set.
#include "app/document/ControlWarning.h"
#include "app/document/InverterDocument.h"
#include "device/commands/ComThreadFactory.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/records/ParameterRecord.h"
#include "support/ScriptedSession.h"

#include <wx/app.h>
#include <wx/event.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace documenttest
{
// Handles the queued events of every handler.
inline void Drain()
{
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

// Handles the queued events until pred holds (at most 10 s).
template <class Pred>
bool PumpUntil(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Drain();
        if (!pred())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Real documents reach this scripted drive for the lifetime of the object.
class ScriptedDriveThreads
{
public:
    ScriptedDriveThreads() : drive(testsupport::ScriptedSession::MakeDrive())
    {
        m_previous = InstallComThreadFactory(
            [d = drive](bool) -> DrevanComThread*
            { return new DrevanComThread(std::make_unique<testsupport::ScriptedSession>(d)); });
    }
    ~ScriptedDriveThreads() { InstallComThreadFactory(m_previous); }

    std::shared_ptr<testsupport::ScriptedDrive> drive;

private:
    ComThreadFactory m_previous;
};

// Keeps the command-enter notifications it is given.
class Listener : public wxEvtHandler
{
public:
    struct Got
    {
        int eventId;
        uint32_t nativeId;
        long code;
    };

    Listener()
    {
        Bind(wxEVT_COMMAND_ENTER,
             [this](wxCommandEvent& e) {
                 got.push_back({e.GetId(), static_cast<uint32_t>(e.GetInt()), e.GetExtraLong()});
             });
    }
    size_t CountOf(uint32_t nativeId) const
    {
        size_t n = 0;
        for (const Got& g : got)
            n += g.nativeId == nativeId ? 1 : 0;
        return n;
    }

    std::vector<Got> got;
};

// The document with the protected state a test sets.
class TestDocument : public InverterDocument
{
public:
    TestDocument() { SetPort("COM7"); }
    void SetDeviceType(int type) { m_deviceType = type; }
    void SetMMIReadIndex(int32_t index) { m_mmiReadIndex = index; }
    int32_t GetMMIReadIndex() const { return m_mmiReadIndex; }
    void SetFirmware(int32_t version) { m_firmwareVersion = version; }
};

// Answers the manual-control warning and counts the questions for its lifetime.
class ControlWarningAnswer
{
public:
    explicit ControlWarningAnswer(int answer)
    {
        m_previous = InstallControlWarning(
            [this, answer](wxWindow*)
            {
                ++asked;
                return answer;
            });
    }
    ~ControlWarningAnswer() { InstallControlWarning(m_previous); }
    int asked = 0;

private:
    ControlWarningFunction m_previous;
};

inline DrevanValueWxEvent ValueReply(uint32_t id, int result = 0)
{
    DrevanValueWxEvent event;
    event.GetValue().nativeId = id;
    event.GetValue().result = result;
    return event;
}

inline DrevanValueWxEvent FloatReply(uint32_t id, double value)
{
    DrevanValueWxEvent event = ValueReply(id);
    event.GetValue().SetDouble(value);
    return event;
}

inline ParameterRecord MakeParameterRecord(uint16_t index, float value, float value2 = 0)
{
    ParameterRecord record;
    record.SetIndex(index);
    record.SetName("P");
    record.SetFloat(ParameterRecord::kValue, value);
    record.SetFloat(ParameterRecord::kValue2, value2);
    record.SetFloat(ParameterRecord::kLowerLimit, -100000);
    record.SetFloat(ParameterRecord::kUpperLimit, 100000);
    return record;
}

inline DrevanValueWxEvent ParameterReply(uint16_t index, float value, float value2 = 0)
{
    DrevanValueWxEvent event = ValueReply(0x20000u + index);
    const ParameterRecord record = MakeParameterRecord(index, value, value2);
    std::memcpy(event.GetValue().data, record.Data(), ParameterRecord::kSize);
    return event;
}
} // namespace documenttest
