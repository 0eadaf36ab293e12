#pragma once
// Writes a parameter record in a write mode, with the selector byte after it.
#include "device/commands/DrevanCommandProcessor.h"
#include "device/records/ParameterRecord.h"

#include <cstdint>

class DrevanSetParameterCommand : public DrevanCommandProcessor
{
public:
    DrevanSetParameterCommand(const ParameterRecord& record, int32_t mode, uint8_t selector);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    ParameterRecord m_record;
    int32_t m_mode;
    uint8_t m_selector;
};
