#pragma once
// Writes the input stimulation: six values to table 154, three to table 155, one to table 153, in
// this order, stopping at the first failure.
#include "device/commands/DrevanCommandProcessor.h"

#include <array>
#include <cstdint>

class DrevanWriteIOStimulationCommand : public DrevanCommandProcessor
{
public:
    DrevanWriteIOStimulationCommand(const std::array<uint32_t, 6>& block,
                                    const std::array<uint32_t, 3>& values, uint32_t flags);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    std::array<uint32_t, 6> m_block;
    std::array<uint32_t, 3> m_values;
    uint32_t m_flags;
};
