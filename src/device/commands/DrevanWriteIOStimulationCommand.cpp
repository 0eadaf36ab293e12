/*
 * Converts the stored 32-bit words into little-endian byte blocks, hands all three to the session
 * in one call and posts a single result for them.
 */
#include "device/commands/DrevanWriteIOStimulationCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/protocol/LittleEndian.h"

namespace
{
// N comes from the word array, and the byte array must then be exactly 4 * N long, so a wrong
// buffer size does not compile.
template <size_t N>
void StoreWords(const std::array<uint32_t, N>& words, uint8_t (&bytes)[4 * N])
{
    // Word 2 starts at byte 8; 0x01020304 is stored as 04 03 02 01.
    for (size_t i = 0; i < N; ++i)
        LittleEndian::StoreU32(bytes + 4 * i, words[i]);
}
} // namespace

DrevanWriteIOStimulationCommand::DrevanWriteIOStimulationCommand(const std::array<uint32_t, 6>& block,
                                                                 const std::array<uint32_t, 3>& values,
                                                                 uint32_t flags)
    : m_block(block), m_values(values), m_flags(flags)
{
}

ResultCode DrevanWriteIOStimulationCommand::Execute(DrevanComThread* thread)
{
    uint8_t block[24];
    uint8_t values[12];
    uint8_t flags[4];
    StoreWords(m_block, block);
    StoreWords(m_values, values);
    StoreWords(std::array<uint32_t, 1>{m_flags}, flags);
    const ResultCode result = thread->GetSession().WriteIOStimulation(block, values, flags);
    PostReply(thread, DrevanParameterSetWxEvent::ForIOStimulation(result));
    return result;
}
