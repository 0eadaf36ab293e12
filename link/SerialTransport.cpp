#include "link/SerialTransport.h"

#include "link/Cobs.h"
#include "link/ExtractFrame.h"
#include "link/LinkResult.h"

namespace ZRP
{
uint8_t SerialTransport::Open()
{
    if (!m_port.Open(m_settings.port, m_settings.baud, 0, 0))
        return LinkResult::kPortNotAvailable;
    m_port.DrainInput(kDrainLimit);
    return LinkResult::kOk;
}

bool SerialTransport::SendFrame(const uint8_t* frame, size_t length)
{
    uint8_t stuffed[kMaxFrameBytes + 2];
    const size_t count = CobsEncode(frame, length, stuffed);
    if (count == 0 || !m_port.Write(stuffed, count))
    {
        m_port.Close();
        return false;
    }
    return true;
}

uint8_t SerialTransport::ReceiveFrame(ReceiveState& state, ReceivedFrame& frame, Clock::time_point deadline)
{
    uint8_t byte;
    // The deadline bounds the loop: an endless stream of bytes must not hold the caller.
    while (Clock::now() < deadline && m_port.ReadByte(byte))
    {
        if (state.overflow)
        {
            if (byte == 0)
                state.ResetAccumulator(); // the overlong frame is dropped without a result
            continue;
        }
        state.serialBuffer[state.position++] = byte;
        if (byte != 0)
        {
            if (state.position == static_cast<int>(sizeof state.serialBuffer))
                state.overflow = true;
            continue;
        }
        const int stuffed = state.position - 1; // without the delimiter
        state.position = 0;
        if (stuffed + 1 < 4)
            continue; // empty or one-byte frame: discarded
        const int total = CobsDecode(state.serialBuffer, static_cast<size_t>(stuffed), state.decodeBuffer);
        if (total < 0)
            return LinkResult::kMalformed;
        return ExtractFrame(state.decodeBuffer, total, frame);
    }
    return LinkResult::kNoAnswer;
}
} // namespace ZRP
