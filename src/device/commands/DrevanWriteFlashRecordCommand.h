#pragma once
// Writes one record of flash memory at an address, optionally read back and compared.
#include "device/commands/DrevanCommandProcessor.h"
#include "device/protocol/Telegram.h"

#include <cstdint>

class DrevanWriteFlashRecordCommand : public DrevanCommandProcessor
{
public:
    DrevanWriteFlashRecordCommand(uint32_t address, const Telegram& data, bool verify);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    uint32_t m_address;
    bool m_verify;
    Telegram m_data;
};
