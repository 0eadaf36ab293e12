#pragma once
#include "link/ComPortConfig.h"
#include "link/LinkTransport.h"
#include "link/SerialPort.h"

namespace ZRP
{
// Frames on the serial line: COBS-stuffed, each followed by the delimiter 0x00.
class SerialTransport final : public LinkTransport
{
public:
    explicit SerialTransport(const ComPortConfig& settings) : m_settings(settings) {}

    // Opens the port without parity and with one stop bit, then drains what the drive sent before.
    uint8_t Open() override;
    void Close() override { m_port.Close(); }
    bool IsOpen() const override { return m_port.IsOpen(); }
    void DropInput() override { m_port.DropInput(); }
    // A failed or short write closes the port.
    bool SendFrame(const uint8_t* frame, size_t length) override;
    // Reads byte by byte up to the next delimiter, for no longer than up to the deadline.
    uint8_t ReceiveFrame(ReceiveState& state, ReceivedFrame& frame, Clock::time_point deadline) override;
    void WaitForInput(Clock::time_point deadline) override { m_port.WaitForInput(deadline); }

    // Longest time the input waiting at an open is drained for.
    static constexpr std::chrono::seconds kDrainLimit{3};

private:
    ComPortConfig m_settings;
    SerialPort m_port;
};
} // namespace ZRP
