/*
 * Holds one request for the oscilloscope: the mode decides whether Execute starts or stops it, and
 * the remaining settings matter only for a start.
 */
#pragma once
// Starts (mode 0) or stops (mode 1) the online oscilloscope; other modes change nothing.
#include "device/commands/DrevanCommandProcessor.h"

#include <cstdint>

class DrevanOscilloscopeCommand : public DrevanCommandProcessor
{
public:
    static constexpr int32_t kStart = 0;
    static constexpr int32_t kStop = 1;

    DrevanOscilloscopeCommand(int32_t mode, uint32_t lengthMs, uint32_t periodMs, bool rollMode,
                              bool stopOnError, bool stopOnVirtualOutput);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    // Compared with kStart and kStop in Execute; the constructor accepts other values unchecked.
    int32_t m_mode;
    uint32_t m_lengthMs;
    uint32_t m_periodMs;
    bool m_rollMode;
    bool m_stopOnError;
    bool m_stopOnVirtualOutput;
};
