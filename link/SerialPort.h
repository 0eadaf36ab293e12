#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace ZRP
{
// A serial port taken for exclusive use: raw, 8 data bits, no flow control.
class SerialPort
{
public:
    using Clock = std::chrono::steady_clock;

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens port number port (see ComPortPath). parity: 0 none, 1 odd, 2 even, 3 mark, 4 space;
    // stopBits: 0 one, 1 one and a half, 2 two; other values count as 0. A baud rate outside the
    // accepted list opens the port at 9600.
    bool Open(int port, int baud, int parity, int stopBits);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Writes count bytes; true when all were written.
    bool Write(const uint8_t* buffer, size_t count);

    // Takes one received byte, waiting for it up to waitMs (a negative wait counts as none). False when
    // none came or the port is closed.
    bool ReadByte(uint8_t& byte, int waitMs = 2);

    // Waits until input is waiting or the deadline has passed.
    void WaitForInput(Clock::time_point deadline);

    // Drops every byte received and not yet taken.
    void DropInput();

    // Reads and drops input for as long as some keeps arriving, for at most limit.
    void DrainInput(std::chrono::milliseconds limit);

    // The baud rate the port opens at for a requested rate.
    static int AcceptedBaudRate(int baud);

private:
    int m_fd = -1;
    uint8_t m_readBuffer[256] = {};
    size_t m_readHead = 0;
    size_t m_readTail = 0;
};
} // namespace ZRP
