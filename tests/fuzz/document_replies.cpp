// Reply events with any id, result, layout and data into a device document whose objects have
// formulas (some reading each other) and listeners: no crash, no endless recursion, no read beyond
// the event's data. Links the windows library on a console application; the toolkit is never
// initialised.
#include "app/document/InverterDocument.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "support/FuzzEnvironment.h"

#include <wx/app.h>

#include <algorithm>
#include <cstring>

namespace
{
// Kinds an id is drawn from, so that most events reach a converter.
constexpr uint32_t kKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22};
constexpr int kResults[] = {0, 0, 0, 0, 4203, 4204, 30, 4205};
constexpr size_t kMaxEvents = 64;

// The document with the state a fuzz input chooses.
class FuzzDocument : public InverterDocument
{
public:
    void Choose(uint8_t deviceType, uint8_t mmiIndex)
    {
        m_deviceType = deviceType % 6 - 1;
        m_mmiReadIndex = mmiIndex == 0xFF ? -1 : mmiIndex;
    }
};

class Sink : public wxEvtHandler
{
public:
    Sink()
    {
        Bind(wxEVT_COMMAND_ENTER, [](wxCommandEvent&) {});
    }
};

void Prepare(FuzzDocument& document, Sink& sink)
{
    auto& objects = document.GetParameters();
    auto set = [&](int32_t id, const char* name, const wxVariant& value)
    { objects.CreateAndSetProperty(id, name, value, SetMode::AssignOrAdd); };
    for (int32_t id : {0x20000, 0x20001, 0x20019, 0x20022, 0x20146, 0x20147, 0x20149, 0x6004B, 0x60049,
                       0x90001, 0x90005, 0xD0001, 0xD005B, 0x110401})
        set(id, "value", wxVariant(1.0));
    set(0x110001, "formula", wxVariant("pushvar #6004B|push 100|*|pushvar #20146|/|popvar ##"));
    set(0x110002, "formula", wxVariant("pushvar #110003|push 1|+|popvar ##"));
    set(0x110003, "formula", wxVariant("pushvar #110002|pushvar #20001|+|popvar ##"));
    set(0x110004, "formula", wxVariant("pushvar #20001|popvar #20000"));
    set(0x110005, "formula", wxVariant("pushvar #20000|popvar #20001"));
    document.CompileFormulas();
    for (int32_t id : {0x20001, 0x6004B, 0x110001, 0x110401, 0x10006, 0x70058, 0x160001, 0xD0001})
        document.RegisterListener(&sink, 6001, static_cast<uint32_t>(id));
}

uint32_t Word(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

// Input: two bytes of document state, then events of a 9-byte head (what, kind, id index, result,
// layout, data length) and their data bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzDocument document;
    Sink sink;
    document.SetPort("COM7");
    document.Choose(data[0], data[1]);
    if (data[0] & 0x80)
        document.SetReady();
    Prepare(document, sink);
    size_t at = 2;
    for (size_t n = 0; n < kMaxEvents && at + 9 <= size; ++n)
    {
        const uint8_t what = data[at];
        const uint32_t kind = kKinds[data[at + 1] % std::size(kKinds)];
        const uint32_t raw = Word(data + at + 2);
        const uint32_t id = (what & 0x40) ? raw : kind << 16 | (raw & 0xFFFF);
        const int result = kResults[data[at + 6] % std::size(kResults)];
        const int16_t layout = static_cast<int16_t>(data[at + 7] % 4);
        const size_t length = std::min<size_t>(data[at + 8], size - at - 9);
        at += 9;
        DeviceValue value;
        value.nativeId = id;
        value.result = result;
        value.layout = layout;
        value.SetBytes(data + at, length);
        at += length;
        switch (what % 4)
        {
        case 0:
        case 1:
        {
            DrevanValueWxEvent event;
            event.GetValue() = value;
            document.ProcessEvent(event);
            break;
        }
        case 2:
        {
            DrevanParameterSetWxEvent event;
            event.GetValue() = value;
            document.ProcessEvent(event);
            break;
        }
        default:
        {
            DrevanSendSetpointReplyWxEvent event(result);
            document.ProcessEvent(event);
            break;
        }
        }
    }
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    return 0;
}
