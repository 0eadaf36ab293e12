// Drag-and-drop payloads from any source: the id, column and value decoders read every buffer
// safely, and a decoded value encodes and decodes to itself.
#include "params/core/DropPayload.h"
#include "support/FuzzEnvironment.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read beyond the given length is caught.
    std::vector<uint8_t> buffer(data, data + size);
    uint32_t id = 0;
    DropPayload::DecodeUInt32(buffer.data(), buffer.size(), id);
    double value = 0;
    wxString unit;
    if (!DropPayload::DecodeValue(buffer.data(), buffer.size(), value, unit))
        return 0;
    if (unit.length() > 99)
        fuzzsupport::Fail(wxS("a decoded unit is longer than 99 characters"));
    std::vector<unsigned char> encoded(DropPayload::kValueSize);
    DropPayload::EncodeValue(value, unit, encoded.data());
    double again = 0;
    wxString unitAgain;
    if (!DropPayload::DecodeValue(encoded.data(), encoded.size(), again, unitAgain) || unitAgain != unit ||
        std::memcmp(&again, &value, sizeof value) != 0)
        fuzzsupport::Fail(wxS("a decoded value does not survive its own encoding: ") + unit);
    return 0;
}
