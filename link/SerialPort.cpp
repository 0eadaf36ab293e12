/*
 * Drives a serial device through a non-blocking descriptor, so each wait for the line is a poll
 * with a time limit. Open takes an exclusive lock and sets the line up before the descriptor
 * becomes the member that the other methods test. Received bytes come from the kernel in chunks
 * into a small buffer, and ReadByte hands them out singly. Waiting and dropping must therefore
 * consider that buffer as well as the kernel's queue.
 */
#include "link/SerialPort.h"

#include "link/ComPortPath.h"
#include "link/LineSpeed.h"
#include "link/MillisecondsUntil.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace ZRP
{
namespace
{
struct BaudRate
{
    int baud;
    speed_t constant; // 0: no B constant, set through termios2
};

constexpr BaudRate kAcceptedRates[] = {
    {110, B110},   {300, B300},     {600, B600},       {1200, B1200},   {2400, B2400},
    {4800, B4800}, {9600, B9600},   {14400, 0},        {19200, B19200}, {38400, B38400},
    {56000, 0},    {57600, B57600}, {115200, B115200}, {128000, 0},     {256000, 0},
};

// Falls back to the 9600 entry for a rate outside the table: 100000 matches nothing in the first
// loop, so the second one picks 9600.
const BaudRate& FindRate(int baud)
{
    for (const BaudRate& rate : kAcceptedRates)
        if (rate.baud == baud)
            return rate;
    for (const BaudRate& rate : kAcceptedRates)
        if (rate.baud == 9600)
            return rate;
    return kAcceptedRates[0];
}

// Rates without a B constant are first set to 9600 through termios; SetLineSpeed must come after
// tcsetattr, which would otherwise put 9600 back.
bool Configure(int fd, int baud, int parity, int stopBits)
{
    termios tio;
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    // Frames are binary, so bytes equal to XON or XOFF must arrive as data and not act as flow
    // control.
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    switch (parity)
    {
    case 1:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case 2:
        tio.c_cflag |= PARENB;
        break;
    // CMSPAR makes the parity bit constant: with PARODD it is 1 (mark), without it 0 (space).
    case 3:
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 4:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    if (stopBits == 1 || stopBits == 2)
        tio.c_cflag |= CSTOPB; // one and a half stop bits exist only with 5 data bits
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const BaudRate& rate = FindRate(baud);
    const speed_t speed = rate.constant ? rate.constant : B9600;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    return rate.constant || SetLineSpeed(fd, static_cast<uint32_t>(rate.baud));
}
} // namespace

SerialPort::~SerialPort()
{
    Close();
}

int SerialPort::AcceptedBaudRate(int baud)
{
    return FindRate(baud).baud;
}

bool SerialPort::Open(int port, int baud, int parity, int stopBits)
{
    Close();
    const std::string path = ComPortPath(port);
    if (path.empty())
        return false;
    const int handle = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0)
        return false;
    // LOCK_NB makes a port locked elsewhere fail at once instead of blocking. The lock goes away
    // with the descriptor, so closing is enough to release it.
    if (!isatty(handle) || flock(handle, LOCK_EX | LOCK_NB) != 0 ||
        !Configure(handle, baud, parity, stopBits))
    {
        ::close(handle);
        return false;
    }
    m_fd = handle;
    m_readHead = m_readTail = 0;
    return true;
}

void SerialPort::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_readHead = m_readTail = 0;
}

bool SerialPort::Write(const uint8_t* buffer, size_t count)
{
    if (m_fd < 0 || count >= 65536)
        return false;
    size_t done = 0;
    // A write may take only part of the data; the loop goes on from the first byte not yet taken.
    while (done < count)
    {
        const ssize_t n = ::write(m_fd, buffer + done, count - done);
        if (n > 0)
        {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        // The output buffer is full: wait for room, but do not hang on a line that never drains.
        pollfd p{m_fd, POLLOUT, 0};
        // The 2000 ms apply to each wait, not to the whole call, so a slow line that keeps
        // draining can take longer.
        if (poll(&p, 1, 2000) <= 0 || !(p.revents & POLLOUT))
            return false;
    }
    return true;
}

bool SerialPort::ReadByte(uint8_t& byte, int waitMs)
{
    if (m_readHead < m_readTail)
    {
        byte = m_readBuffer[m_readHead++];
        return true;
    }
    if (m_fd < 0)
        return false;
    // The buffer is used up here, so both indexes restart at 0 and the read below can fill it from
    // the front.
    m_readHead = m_readTail = 0;
    pollfd p{m_fd, POLLIN, 0};
    if (poll(&p, 1, waitMs < 0 ? 0 : waitMs) <= 0 || !(p.revents & POLLIN))
        return false;
    const ssize_t n = ::read(m_fd, m_readBuffer, sizeof m_readBuffer);
    if (n <= 0)
        return false;
    m_readTail = static_cast<size_t>(n);
    byte = m_readBuffer[m_readHead++];
    return true;
}

void SerialPort::WaitForInput(Clock::time_point deadline)
{
    // Bytes already in the buffer are invisible to poll, which could sleep until the deadline
    // although input is at hand.
    if (m_readHead < m_readTail || m_fd < 0)
        return;
    const int waitMs = MillisecondsUntil(deadline);
    if (waitMs == 0)
        return;
    pollfd p{m_fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) > 0 && !(p.revents & POLLIN))
        std::this_thread::sleep_until(deadline); // hung up: nothing more will arrive
}

void SerialPort::DropInput()
{
    if (m_fd >= 0)
        tcflush(m_fd, TCIFLUSH);
    m_readHead = m_readTail = 0;
}

// Stops at the first gap of about 2 ms or at the limit, whichever comes first; bytes still
// buffered then are dropped too.
void SerialPort::DrainInput(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    uint8_t byte;
    while (Clock::now() < deadline && ReadByte(byte, 2))
    {
    }
    m_readHead = m_readTail = 0;
}
} // namespace ZRP
