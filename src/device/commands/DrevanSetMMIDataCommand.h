#pragma once
// Writes an MMI record in a write mode.
#include "device/commands/DrevanCommandProcessor.h"
#include "device/records/ParameterRecord.h"

#include <cstdint>

class DrevanSetMMIDataCommand : public DrevanCommandProcessor
{
public:
    DrevanSetMMIDataCommand(const MMIRecord& record, int32_t mode);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    MMIRecord m_record;
    int32_t m_mode;
};
