/*
 * Plays the answering end of the link on a worker thread while the calling thread sits inside a
 * library call. The constructor sets up the line, brings the library online and starts the worker.
 * Exchange then stores an answer and a closing frame, arms the worker and makes the call; Run
 * notices the request and has Answer write both. The mutex guards the flags, the stored bytes and
 * the answered count through which the threads meet, while the writing itself happens outside it.
 * SetBusAddress belongs before Exchange, which builds the closing frame from the address held at
 * that moment.
 */
#include "LinkFuzzPeer.h"

#include "FuzzEnvironment.h"
#include "link/Cobs.h"
#include "link/LinkResult.h"
#include "link/Zrp_Link.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace fuzzsupport
{
namespace
{
constexpr int kComPort = 1;

[[noreturn]] void Fatal(const char* what)
{
    std::fprintf(stderr, "link fuzz peer: %s (%s)\n", what, std::strerror(errno));
    std::abort();
}

// The socket of this process whose local address is the given one.
int FindSocket(const sockaddr_in& local)
{
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int found = -1;
    while (dirent* entry = readdir(dir))
    {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        // Descriptors that are not sockets fail getsockname, and "." and ".." turn into 0 in atoi,
        // so they drop out here. Port and address are compared as stored, in network byte order.
        if (fd > 2 && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            address.sin_family == AF_INET && address.sin_port == local.sin_port &&
            address.sin_addr.s_addr == local.sin_addr.s_addr)
        {
            found = fd;
            break;
        }
    }
    closedir(dir);
    return found;
}

// Results of calls that sent nothing.
bool NothingSent(unsigned char result)
{
    // Exchange must not wait after these results: without a request the worker has nothing to
    // answer.
    return result == ZRP::LinkResult::kNotOpen || result == ZRP::LinkResult::kSendFailed ||
           result == ZRP::LinkResult::kInvalidCommand || result == ZRP::LinkResult::kTooManyData ||
           result == ZRP::LinkResult::kStringTooLong || result == ZRP::LinkResult::kNoLinkMode;
}
} // namespace

LinkFuzzPeer::LinkFuzzPeer(Transport m_transport) : transport(m_transport)
{
    if (transport == Transport::Serial)
    {
        termios raw{};
        // Raw mode keeps the terminal from echoing the library's bytes or translating any on the
        // way.
        cfmakeraw(&raw);
        raw.c_cflag |= CLOCAL | CREAD;
        cfsetspeed(&raw, B115200);
        // slaveFd stays open until the destructor, because reads from the master side fail while
        // nobody holds the slave side open.
        if (openpty(&masterFd, &slaveFd, nullptr, &raw, nullptr) != 0)
            Fatal("openpty");
        // With a full line, write then returns EAGAIN and WriteAll can look at callDone instead of
        // blocking.
        fcntl(masterFd, F_SETFL, fcntl(masterFd, F_GETFL) | O_NONBLOCK);
        char name[128] = {};
        ptsname_r(masterFd, name, sizeof name);
        comDir = ScratchDir();
        const std::string link = comDir + "/COM" + std::to_string(kComPort);
        unlink(link.c_str());
        if (symlink(name, link.c_str()) != 0)
            Fatal("symlink");
        setenv("ZRP_COM_DIR", comDir.c_str(), 1);
        SetCOMPort(kComPort, 115200);
    }
    else
    {
        listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The zeroed port makes the kernel pick a free one, which getsockname reads back for
        // SetTCPPort. Listening already at this point lets Online connect from this same thread
        // before accept4 runs.
        if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listenFd, 1) != 0 ||
            getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            Fatal("listen");
        char host[44] = "127.0.0.1";
        SetTCPPort(ntohs(address.sin_port), reinterpret_cast<char**>(host));
    }
    if (SetContrDataFormat(1) != 0 || Online() != 0)
        Fatal("the library does not go online");
    if (transport == Transport::Tcp)
    {
        clientFd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        sockaddr_in remote{};
        socklen_t size = sizeof remote;
        if (clientFd < 0 || getpeername(clientFd, reinterpret_cast<sockaddr*>(&remote), &size) != 0)
            Fatal("accept");
        // The far address of the accepted connection is the local address of the library's own
        // socket. That descriptor remains the library's, so the destructor leaves linkFd open.
        linkFd = FindSocket(remote);
        if (linkFd < 0)
            Fatal("the library's socket is not found");
        fcntl(clientFd, F_SETFL, fcntl(clientFd, F_GETFL) | O_NONBLOCK);
        const int on = 1; // the closing answer must not wait for the acknowledgement of the bytes
        setsockopt(clientFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, when the descriptors Run uses are set, and in the body because mutex and the
    // flags are declared after worker and so are constructed after it.
    worker = std::thread([this] { Run(); });
}

LinkFuzzPeer::~LinkFuzzPeer()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    // Wakes poll, which has no timeout. Nothing reads the count back, so wakeFd stays readable
    // until Run has seen stopping.
    const uint64_t one = 1;
    (void)!write(wakeFd, &one, sizeof one);
    worker.join();
    Offline();
    for (int fd : {masterFd, slaveFd, listenFd, clientFd, wakeFd})
        if (fd >= 0)
            close(fd);
    if (!comDir.empty())
        unlink((comDir + "/COM" + std::to_string(kComPort)).c_str());
}

void LinkFuzzPeer::SetBusAddress(int length, const uint8_t* address)
{
    uint8_t bytes[4] = {};
    // length must not exceed 4, the size of the buffer; bytes beyond it stay zero.
    std::memcpy(bytes, address, static_cast<size_t>(length));
    if (SetBusAdr(length, reinterpret_cast<char**>(bytes)) != 0)
        Fatal("SetBusAdr");
    busAddressLength = length;
    std::memcpy(busAddress, bytes, sizeof busAddress);
}

LinkFuzzPeer::Bytes LinkFuzzPeer::AnswerFrame(uint8_t command, const Bytes& data) const
{
    // Two header bits hold the length, with 3 standing for four bytes. For a four-byte address and
    // command 2 the header is 0x80 | 0x60 | 0x02 = 0xE2.
    const int code = busAddressLength == 4 ? 3 : busAddressLength;
    Bytes frame{static_cast<uint8_t>(0x80 | code << 5 | (command & 0x1F))};
    frame.insert(frame.end(), busAddress, busAddress + busAddressLength);
    frame.insert(frame.end(), data.begin(), data.end());
    uint8_t sum = 0;
    for (uint8_t byte : frame)
        sum = static_cast<uint8_t>(sum + byte);
    // Makes the whole frame add up to 0 modulo 256: E2 11 22 33 44 00 sums to 0x8C, so 0x74 is
    // appended.
    frame.push_back(static_cast<uint8_t>(-sum));
    return frame;
}

LinkFuzzPeer::Bytes LinkFuzzPeer::OnLine(const Bytes& frame) const
{
    if (transport == Transport::Tcp)
    {
        Bytes line = frame;
        line.push_back(0);
        return line;
    }
    Bytes line(frame.size() + 2);
    line.resize(ZRP::CobsEncode(frame.data(), frame.size(), line.data()));
    return line;
}

unsigned char LinkFuzzPeer::Exchange(const Bytes& answer, const std::function<unsigned char()>& call)
{
    uint64_t target;
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = answer;
        // Serial: a delimiter first ends whatever frame the bytes left open.
        closing.clear();
        if (transport == Transport::Serial)
            closing.push_back(0);
        const Bytes line = OnLine(AnswerFrame(0x02, {0x00}));
        closing.insert(closing.end(), line.begin(), line.end());
        armed = true;
        callDone = false;
        target = answered + 1;
    }
    const unsigned char result = call();
    std::unique_lock<std::mutex> lock(mutex);
    callDone = true;
    // Only a request the worker has not taken is withdrawn. If it has already disarmed, it is
    // still writing, and returning now would let those bytes run into the next exchange.
    if (NothingSent(result) && armed)
    {
        armed = false;
        return result;
    }
    if (!changed.wait_for(lock, std::chrono::seconds(30), [&] { return answered >= target; }))
        Fatal("the request was not answered");
    return result;
}

void LinkFuzzPeer::Run()
{
    Bytes request;
    uint8_t buffer[512];
    for (;;)
    {
        pollfd fds[2] = {{IoHandle(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            Fatal("poll");
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                return;
        }
        // After EINTR revents still holds its initial 0, so the loop just polls again.
        if (!(fds[0].revents & POLLIN))
            continue;
        const ssize_t n = read(IoHandle(), buffer, sizeof buffer);
        if (n <= 0)
            continue;
        if (transport == Transport::Tcp)
        {
            Answer(); // one request per send
            continue;
        }
        // A zero byte ends a stuffed frame, so a request split over several reads is answered at
        // its end.
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[i] == 0)
                Answer();
    }
}

void LinkFuzzPeer::Answer()
{
    Bytes answer;
    Bytes last;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Bytes that arrive with no exchange armed, or after its answer was taken, get no reply.
        if (!armed)
            return;
        armed = false;
        answer.swap(pending);
        last = closing;
    }
    if (!answer.empty() && WriteAll(answer) && transport == Transport::Tcp)
        WaitUntilRead(); // else the closing answer would join the bytes in one receive
    WriteAll(last);
    std::lock_guard<std::mutex> lock(mutex);
    // Counted even when a write gave up, since Exchange would otherwise wait until its timeout and
    // abort.
    ++answered;
    changed.notify_all();
}

bool LinkFuzzPeer::WriteAll(const Bytes& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        // callDone is consulted only after a write that took nothing, so bytes still go out after
        // the call has returned while the line has room.
        const ssize_t n = write(IoHandle(), bytes.data() + done, bytes.size() - done);
        if (n > 0)
        {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        {
            // The library stopped reading: what is left would only fill the line.
            std::lock_guard<std::mutex> lock(mutex);
            if (callDone)
                return false;
        }
        pollfd p{IoHandle(), POLLOUT, 0};
        poll(&p, 1, 1);
    }
    return true;
}

void LinkFuzzPeer::WaitUntilRead()
{
    for (;;)
    {
        int waiting = 0;
        // No unread bytes means the library has taken the answer; a failing ioctl ends the wait
        // too.
        if (ioctl(linkFd, FIONREAD, &waiting) != 0 || waiting == 0)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (callDone)
                return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}
} // namespace fuzzsupport
