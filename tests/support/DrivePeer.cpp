/*
 * Plays the drive's end of a link, over a pseudo-terminal or a loopback TCP socket, and answers
 * from tables and memory pages it holds. One worker thread polls the handles, cuts the input into
 * frames, parses and logs each request, chooses an answer and queues it with a due time. Callers
 * set content, handlers and faults and wait on the log and the counters; this state is shared
 * under one mutex, with changed signalling progress and an eventfd waking the worker. Handlers run
 * on the worker without the mutex, so they may use methods such as SetTable or Note.
 */
#include "DrivePeer.h"

#include "TestEnvironment.h"
#include "link/Cobs.h"
#include "link/LineSpeed.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
// Adds the flag to those already set. ReadSerial depends on it, as it reads until nothing is left.
void SetNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The sum wraps at 256. A frame with its checksum adds up to 0: 0x02 + 0xFE is 0x100, of which
// 0x00 stays.
uint8_t Sum(const uint8_t* bytes, size_t count)
{
    uint8_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    return sum;
}

// Splits a decoded frame into header, address, data and checksum, then reads the data as the
// command demands. A frame too short for its parts returns early with the fields filled so far,
// and its kind is not set.
PeerRequest Parse(Bytes line, Bytes frame)
{
    PeerRequest r;
    r.line = std::move(line);
    r.frame = std::move(frame);
    const Bytes& f = r.frame;
    if (f.size() < 2)
        return r;
    r.checksumOk = Sum(f.data(), f.size()) == 0;
    r.header = f[0];
    r.command = f[0] & 0x1F;
    // Bits 5 and 6 of the header give the address length: 0, 1 and 2 stand for themselves, 3 means
    // four bytes. Header 0x62 is thus command 0x02 with a four-byte address.
    const int code = (f[0] >> 5) & 0x03;
    const size_t addressBytes = code == 3 ? 4 : static_cast<size_t>(code);
    const size_t end = f.size() - 1; // checksum
    // Equality passes and means empty data; beyond it the address would run into the checksum.
    if (1 + addressBytes > end)
        return r;
    r.address.assign(f.begin() + 1, f.begin() + 1 + static_cast<long>(addressBytes));
    r.data.assign(f.begin() + 1 + static_cast<long>(addressBytes), f.begin() + static_cast<long>(end));

    const Bytes& d = r.data;
    const uint8_t c = r.command;
    // These two commands carry a table number of one byte; 0x06 and 0x07 below carry two, high
    // byte first, so 01 2C is table 300.
    if ((c == 0x02 || c == 0x03) && d.size() >= 1)
    {
        r.kind = c == 0x02 ? PeerRequest::Kind::kTableRead : PeerRequest::Kind::kTableWrite;
        r.table = d[0];
        r.payload.assign(d.begin() + 1, d.end());
    }
    else if ((c == 0x06 || c == 0x07) && d.size() >= 2)
    {
        r.kind = c == 0x06 ? PeerRequest::Kind::kTableRead : PeerRequest::Kind::kTableWrite;
        r.table = static_cast<uint16_t>(d[0] << 8 | d[1]);
        r.payload.assign(d.begin() + 2, d.end());
    }
    else if (c <= 0x0D && (c & 0x02) == 0)
    {
        // Bits 2 and 3 of the command give the width of the page address: 0x00 and 0x01 have one
        // byte, 0x04 and 0x05 two, 0x08 and 0x09 three, 0x0C and 0x0D four.
        const size_t width = static_cast<size_t>((c >> 2) + 1);
        if (d.size() < width + 1)
            return r;
        r.kind = (c & 0x01) ? PeerRequest::Kind::kPageWrite : PeerRequest::Kind::kPageRead;
        for (size_t i = 0; i < width; ++i)
            r.pageAddress = r.pageAddress << 8 | d[i];
        // One byte holds the page in its upper two bits and the count less one in the lower six:
        // 0x45 is page 0x40 with 6 bytes. The count so runs from 1 to 64.
        r.page = d[width] & 0xC0;
        r.count = static_cast<uint8_t>((d[width] & 0x3F) + 1);
        r.payload.assign(d.begin() + static_cast<long>(width) + 1, d.end());
    }
    return r;
}
} // namespace

// Start stores this as table 0, where it stays until a caller replaces or removes it.
Bytes DrivePeer::DefaultIdentification()
{
    return {0x01, 0x5A, 0x52, 0x50, 0x03, 0x88, 0x02};
}

// Makes a terminal pair and publishes its slave as a COM link in a directory. With an empty comDir
// the peer creates the directory and points ZRP_COM_DIR at it until it is destroyed; with a given
// one it leaves the environment alone.
std::unique_ptr<DrivePeer> DrivePeer::Serial(int comPort, const std::string& comDir, bool silent)
{
    std::unique_ptr<DrivePeer> peer(new DrivePeer);
    peer->serial = true;
    peer->comPort = comPort;
    termios raw;
    std::memset(&raw, 0, sizeof raw);
    cfmakeraw(&raw);
    // cfmakeraw sets neither flag: CLOCAL ignores the modem lines, CREAD turns the receiver on.
    raw.c_cflag |= CLOCAL | CREAD;
    cfsetspeed(&raw, B9600);
    // The peer keeps the slave open too, so the terminal and its settings outlast the other side
    // closing the port.
    if (openpty(&peer->masterFd, &peer->slaveFd, nullptr, &raw, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    fcntl(peer->masterFd, F_SETFD, FD_CLOEXEC);
    fcntl(peer->slaveFd, F_SETFD, FD_CLOEXEC);
    SetNonBlocking(peer->masterFd);

    peer->ownsComDir = comDir.empty();
    peer->comDir = comDir.empty() ? MakeTempDir("drevan-com") : comDir;
    const std::string link = peer->comDir + "/COM" + std::to_string(comPort);
    // symlink fails on an existing name, so an earlier link has to go first.
    unlink(link.c_str());
    if (symlink(peer->SlavePath().c_str(), link.c_str()) != 0)
        throw std::runtime_error("cannot link " + link);
    if (peer->ownsComDir)
    {
        // The value is copied before setenv, which may invalidate the pointer. If the variable was
        // not set, previousComDir stays empty and the destructor unsets it.
        if (const char* previous = std::getenv("ZRP_COM_DIR"))
            peer->previousComDir = previous;
        setenv("ZRP_COM_DIR", peer->comDir.c_str(), 1);
    }
    if (silent)
    {
        // Set before Start, so that even the first request goes unanswered and no lock is needed
        // yet.
        peer->misbehaveAlways.emplace();
        peer->misbehaveAlways->silent = true;
    }
    peer->Start();
    return peer;
}

// Listens on loopback only. The worker accepts the connections, so tcpPort can be used as soon as
// this returns.
std::unique_ptr<DrivePeer> DrivePeer::Tcp()
{
    std::unique_ptr<DrivePeer> peer(new DrivePeer);
    peer->serial = false;
    peer->listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address;
    // The port stays 0, which lets bind choose a free one; getsockname reads it back.
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (peer->listenFd < 0 || bind(peer->listenFd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(peer->listenFd, 4) != 0 ||
        getsockname(peer->listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    peer->tcpPort = ntohs(address.sin_port);
    peer->Start();
    return peer;
}

// Comes last in both factories, because the worker uses the handles and settings from its first
// turn. Table 0 and wakeFd are ready before the thread exists.
void DrivePeer::Start()
{
    tables[0] = DefaultIdentification();
    wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    worker = std::thread([this] { Run(); });
}

DrivePeer::~DrivePeer()
{
    // The worker must have ended before the handles close, since it polls and reads them.
    Stop();
    for (int fd : {masterFd, slaveFd, listenFd, clientFd, wakeFd})
        if (fd >= 0)
            close(fd);
    if (serial)
    {
        unlink((comDir + "/COM" + std::to_string(comPort)).c_str());
        if (ownsComDir)
        {
            if (previousComDir)
                setenv("ZRP_COM_DIR", previousComDir->c_str(), 1);
            else
                unsetenv("ZRP_COM_DIR");
            RemoveTree(comDir);
        }
    }
}

// Ends the worker but leaves the handles open for the destructor. A second call does nothing more,
// as the thread is no longer joinable. It must not be called from a handler, where the worker
// would join itself.
void DrivePeer::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    Wake();
    if (worker.joinable())
        worker.join();
}

// Gives an empty string for a TCP peer, which has no terminal.
std::string DrivePeer::SlavePath() const
{
    char name[128] = {};
    if (masterFd < 0 || ptsname_r(masterFd, name, sizeof name) != 0)
        return {};
    return name;
}

// Raises the eventfd's counter, which ends the worker's poll. A wake that comes before the poll
// stays pending, so it is not lost, and several merge into one.
void DrivePeer::Wake()
{
    const uint64_t one = 1;
    if (wakeFd >= 0)
        (void)!write(wakeFd, &one, sizeof one);
}

void DrivePeer::SetTable(uint16_t table, Bytes content)
{
    std::lock_guard<std::mutex> lock(mutex);
    tables[table] = std::move(content);
}

void DrivePeer::RemoveTable(uint16_t table)
{
    std::lock_guard<std::mutex> lock(mutex);
    tables.erase(table);
}

// A missing table and an empty one both give empty bytes.
Bytes DrivePeer::Table(uint16_t table) const
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = tables.find(table);
    return found == tables.end() ? Bytes() : found->second;
}

// Pages are keyed by the masked bits as Parse leaves them, 0x00, 0x40, 0x80 or 0xC0, not by a
// number from 0 to 3. Bytes outside the written range keep their values.
void DrivePeer::SetPage(uint8_t page, uint32_t address, const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (size_t i = 0; i < bytes.size(); ++i)
        pages[page][address + static_cast<uint32_t>(i)] = bytes[i];
}

// Bytes that were not written read as 0, just as they do in an answer to a page read.
Bytes DrivePeer::Page(uint8_t page, uint32_t address, size_t count) const
{
    std::lock_guard<std::mutex> lock(mutex);
    Bytes bytes(count, 0);
    auto memory = pages.find(page);
    if (memory == pages.end())
        return bytes;
    for (size_t i = 0; i < count; ++i)
    {
        auto byte = memory->second.find(address + static_cast<uint32_t>(i));
        if (byte != memory->second.end())
            bytes[i] = byte->second;
    }
    return bytes;
}

// The handler serves reads and writes of this table and replaces an earlier one. When it returns
// no answer, DefaultAnswer takes over.
void DrivePeer::OnTable(uint16_t table, PeerHandler handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    tableHandlers[table] = std::move(handler);
}

void DrivePeer::OnPage(uint8_t page, PeerHandler handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    pageHandlers[page] = std::move(handler);
}

// This handler is asked before those of tables and pages, and it too may pass by returning no
// answer.
void DrivePeer::OnRequest(PeerHandler handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    requestHandler = std::move(handler);
}

// Entries are used up in the order of the calls, each for count requests, and go before the
// lasting misbehaviour.
void DrivePeer::MisbehaveNext(const Misbehaviour& how, int count)
{
    std::lock_guard<std::mutex> lock(mutex);
    misbehaviours.emplace_back(how, count);
}

void DrivePeer::MisbehaveAlways(const Misbehaviour& how)
{
    std::lock_guard<std::mutex> lock(mutex);
    misbehaveAlways = how;
}

void DrivePeer::BehaveNormally()
{
    std::lock_guard<std::mutex> lock(mutex);
    misbehaviours.clear();
    misbehaveAlways.reset();
}

// An empty pattern ends the stream. The wake is needed because the worker may be sleeping without
// a time limit.
void DrivePeer::StartStream(Bytes pattern)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stream = std::move(pattern);
    }
    Wake();
}

void DrivePeer::StopStream()
{
    StartStream({});
}

// Due at once, but behind entries due earlier. The bytes raise BytesSent, not AnswersSent.
void DrivePeer::SendRaw(Bytes bytes)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        Queue(Clock::now(), std::move(bytes), false);
    }
    Wake();
}

// Only the worker touches clientFd while it runs, so this sets a flag and waits up to 5 s until
// the worker has closed the connection and cleared it. From a handler it would wait for its own
// thread.
void DrivePeer::DropConnection()
{
    std::unique_lock<std::mutex> lock(mutex);
    dropConnection = true;
    lock.unlock();
    Wake();
    lock.lock();
    changed.wait_for(lock, std::chrono::seconds(5), [this] { return !dropConnection; });
}

LineSettings DrivePeer::ReadLineSettings() const
{
    LineSettings s;
    termios tio;
    // Terminal requests on the master side act on the slave's settings.
    if (masterFd < 0 || tcgetattr(masterFd, &tio) != 0)
        return s;
    // These are the flags a raw line has cleared. IXON is left out, since it is reported as
    // software flow control.
    s.raw = (tio.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN)) == 0 && (tio.c_oflag & OPOST) == 0 &&
            (tio.c_iflag & (IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL)) == 0;
    switch (tio.c_cflag & CSIZE)
    {
    case CS5:
        s.dataBits = 5;
        break;
    case CS6:
        s.dataBits = 6;
        break;
    case CS7:
        s.dataBits = 7;
        break;
    default:
        s.dataBits = 8;
        break;
    }
    s.parity = tio.c_cflag & PARENB;
    s.twoStopBits = tio.c_cflag & CSTOPB;
    s.hardwareFlow = tio.c_cflag & CRTSCTS;
    s.softwareFlow = tio.c_iflag & (IXON | IXOFF);
    s.receiverOn = tio.c_cflag & CREAD;
    s.local = tio.c_cflag & CLOCAL;
    s.baud = ZRP::GetLineSpeed(masterFd);
    return s;
}

// Puts the slave into line mode with 7 data bits, parity, two stop bits, both flow controls and
// 300 baud. Whoever opens the port next has to set all of this anew.
void DrivePeer::DisturbLineSettings()
{
    termios tio;
    if (slaveFd < 0 || tcgetattr(slaveFd, &tio) != 0)
        return;
    tio.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    tio.c_oflag |= OPOST | ONLCR;
    tio.c_iflag |= ICRNL | IXON | IXOFF;
    // The size bits are cleared before CS7 goes in; or-ed onto CS8, it would leave CS8 in force.
    tio.c_cflag &= ~(CSIZE | CLOCAL);
    tio.c_cflag |= CS7 | PARENB | CSTOPB | CRTSCTS;
    cfsetspeed(&tio, B300);
    tcsetattr(slaveFd, TCSANOW, &tio);
}

// Returns a copy, so the caller can walk it while the worker logs more.
std::vector<PeerRequest> DrivePeer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

PeerRequest DrivePeer::LastRequest() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests.empty() ? PeerRequest{} : requests.back();
}

size_t DrivePeer::RequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests.size();
}

Bytes DrivePeer::ReceivedBytes() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

size_t DrivePeer::AnswersSent() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return answersSent;
}

// Leaves bytesSent as it is: the waits for requests and answers count from here, those for bytes
// from the peer's creation.
void DrivePeer::ClearLog()
{
    std::lock_guard<std::mutex> lock(mutex);
    requests.clear();
    received.clear();
    answersSent = 0;
}

// The count is the total in the log, not the number still to come; if it is already reached, this
// returns at once. False means the time ran out.
bool DrivePeer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

bool DrivePeer::WaitForAnswersSent(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return answersSent >= count; });
}

size_t DrivePeer::BytesSent() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return bytesSent;
}

// The total is not reset, so to wait for 10 bytes more, take BytesSent first: after 40, wait for
// 50.
bool DrivePeer::WaitForBytesSent(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return bytesSent >= count; });
}

// Entries whose due time lies ahead hold this up too; a running stream does not count.
bool DrivePeer::WaitUntilSent(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return outputs.empty(); });
}

Bytes DrivePeer::BuildFrame(uint8_t header, const Bytes& address, const Bytes& data, bool badChecksum)
{
    Bytes frame{header};
    frame.insert(frame.end(), address.begin(), address.end());
    frame.insert(frame.end(), data.begin(), data.end());
    // The checksum is the negated sum: 0x82 and 0x01 add up to 0x83, so it is 0x7D and the whole
    // comes to 0x100. One more makes the receiver's sum 1 instead of 0.
    uint8_t checksum = static_cast<uint8_t>(-Sum(frame.data(), frame.size()));
    if (badChecksum)
        ++checksum;
    frame.push_back(checksum);
    return frame;
}

// TCP carries the plain frame with a 0 after it, serial the COBS form, in which 0 can only mark
// the end.
Bytes DrivePeer::OnLine(const Bytes& frame) const
{
    if (!serial)
    {
        Bytes chunk = frame;
        chunk.push_back(0);
        return chunk;
    }
    Bytes line(frame.size() + 2);
    const size_t n = ZRP::CobsEncode(frame.data(), frame.size(), line.data());
    line.resize(n);
    return line;
}

// Negative while a TCP peer has no client; the callers then skip reading and writing.
int DrivePeer::IoHandle() const
{
    return serial ? masterFd : clientFd;
}

// The caller must hold the mutex. The list stays sorted by due time, and equal times keep their
// order: with 10 and 20 queued, 15 goes between them and another 20 goes last. Handle relies on
// this for its pieces.
void DrivePeer::Queue(Clock::time_point due, Bytes bytes, bool answer)
{
    auto at = outputs.end();
    while (at != outputs.begin() && std::prev(at)->due > due)
        --at;
    outputs.insert(at, Output{due, std::move(bytes), 0, answer});
}

// Each turn looks at the shared state under the lock, sleeps in poll without it, then accepts,
// reads and writes.
void DrivePeer::Run()
{
    for (;;)
    {
        bool writeNow;
        // Without queued output or a stream, poll sleeps until a handle has input or Wake is
        // called.
        int timeoutMs = -1;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                return;
            if (dropConnection)
            {
                if (clientFd >= 0)
                    close(clientFd);
                clientFd = -1;
                // A connection the kernel has taken but this thread not yet accepted goes too.
                for (int pending; (pending = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                    close(pending);
                dropConnection = false;
                changed.notify_all();
            }
            const auto now = Clock::now();
            // Room for output is asked for only when something can be written now; a writable
            // handle would otherwise end each poll at once.
            writeNow = !stream.empty() || (!outputs.empty() && outputs.front().due <= now);
            // The wait for an output not yet due is rounded up: 0.4 ms becomes 1, where 0 would
            // keep the loop spinning.
            if (!stream.empty())
                timeoutMs = 1; // a full line does not always report room again: keep trying
            else if (!writeNow && !outputs.empty())
                timeoutMs = static_cast<int>(
                    std::chrono::ceil<std::chrono::milliseconds>(outputs.front().due - now).count());
        }
        pollfd fds[3];
        int n = 0;
        fds[n++] = {wakeFd, POLLIN, 0};
        const int io = IoHandle();
        if (io >= 0)
            fds[n++] = {io, static_cast<short>(POLLIN | (writeNow ? POLLOUT : 0)), 0};
        if (listenFd >= 0)
            fds[n++] = {listenFd, POLLIN, 0};
        // The poll results are not looked at: accept, read and write are tried each turn and
        // return at once when there is nothing to do. An interrupting signal just leads to another
        // turn.
        if (poll(fds, static_cast<nfds_t>(n), timeoutMs) < 0 && errno != EINTR)
            return;

        // Reading sets the counter back to 0, without which the next poll would return at once.
        uint64_t wakes;
        (void)!read(wakeFd, &wakes, sizeof wakes);
        if (listenFd >= 0)
        {
            const int accepted = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (accepted >= 0)
            {
                // A new connection takes the place of the old one, as the peer serves one client.
                if (clientFd >= 0)
                    close(clientFd);
                clientFd = accepted;
                std::lock_guard<std::mutex> lock(mutex);
                outputs.clear(); // answers to the old connection are not sent on the new one
                changed.notify_all();
            }
        }
        if (serial)
            ReadSerial();
        else
            ReadTcp();
        // Writing comes last, so an answer queued while reading can leave in the same turn.
        WriteOutputs();
    }
}

// Takes all that is waiting and gathers it in serialCollect, since a frame may arrive over several
// reads and turns. A 0 byte completes it.
void DrivePeer::ReadSerial()
{
    uint8_t buffer[4096];
    for (;;)
    {
        const ssize_t n = read(masterFd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            received.insert(received.end(), buffer, buffer + n);
        }
        for (ssize_t i = 0; i < n; ++i)
        {
            serialCollect.push_back(buffer[i]);
            if (buffer[i] != 0)
                continue;
            Bytes line;
            line.swap(serialCollect);
            if (line.size() < 2)
                continue; // an empty frame
            Bytes frame(line.size());
            // The closing 0 is not decoded, and the result is never longer than the coded line, so
            // the buffer is large enough.
            const int size = ZRP::CobsDecode(line.data(), line.size() - 1, frame.data());
            // A line that does not decode becomes an empty frame: Handle logs it but does not
            // answer.
            frame.resize(size < 0 ? 0 : static_cast<size_t>(size));
            Handle(std::move(line), std::move(frame));
        }
    }
}

// Takes the bytes of one recv as one frame and strips a closing 0 if there is one.
void DrivePeer::ReadTcp()
{
    if (clientFd < 0)
        return;
    uint8_t buffer[4096];
    const ssize_t n = recv(clientFd, buffer, sizeof buffer, MSG_DONTWAIT);
    // 0 means the client closed the connection. Errors that only say "nothing now" keep it.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
    {
        close(clientFd);
        clientFd = -1;
        return;
    }
    if (n < 0)
        return;
    Bytes line(buffer, buffer + n);
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.insert(received.end(), line.begin(), line.end());
    }
    Bytes frame = line;
    if (!frame.empty() && frame.back() == 0)
        frame.pop_back();
    Handle(std::move(line), std::move(frame));
}

// Logs the request, picks the misbehaviour and the handlers under the lock, finds the answer
// without it, then queues the bytes under it again.
void DrivePeer::Handle(Bytes line, Bytes frame)
{
    PeerRequest request = Parse(std::move(line), std::move(frame));
    Misbehaviour how;
    PeerHandler first;
    PeerHandler specific;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Logged before any decision, so unanswered and damaged requests count for WaitForRequests
        // too.
        requests.push_back(request);
        if (!misbehaviours.empty())
        {
            how = misbehaviours.front().first;
            if (--misbehaviours.front().second <= 0)
                misbehaviours.pop_front();
        }
        else if (misbehaveAlways)
            how = *misbehaveAlways;
        // Handlers are copied here so they can run without the lock; those that call SetTable or
        // Note would otherwise block on it.
        first = requestHandler;
        const bool table =
            request.kind == PeerRequest::Kind::kTableRead || request.kind == PeerRequest::Kind::kTableWrite;
        const bool page =
            request.kind == PeerRequest::Kind::kPageRead || request.kind == PeerRequest::Kind::kPageWrite;
        if (table && tableHandlers.count(request.table))
            specific = tableHandlers[request.table];
        if (page && pageHandlers.count(request.page))
            specific = pageHandlers[request.page];
    }
    changed.notify_all();
    if (request.frame.size() < 2 || how.silent)
        return;

    std::optional<PeerAnswer> answer;
    // A forced error goes first, then the checksum. In both cases no handler runs and a page write
    // is not stored.
    if (how.driveError)
        answer = PeerAnswer::DriveError(*how.driveError);
    else if (!request.checksumOk)
        answer = PeerAnswer::DriveError(0x81);
    else
    {
        if (first)
            answer = first(request);
        if (!answer && specific)
            answer = specific(request);
        if (!answer)
            answer = DefaultAnswer(request);
        // A handler can keep the peer quiet this way, even when raw bytes were set.
        if (answer && answer->silent)
            return;
    }
    if (!answer && !how.raw)
        return;

    // The answer repeats the request's address length and sets the top bit: request 0x22 answered
    // with command 0x02 gives 0xA2.
    const uint8_t addressCode = request.header & 0x60;
    Bytes out = how.raw
                    ? *how.raw
                    : OnLine(BuildFrame(static_cast<uint8_t>(0x80 | addressCode | (answer->command & 0x1F)),
                                        request.address, answer->data, how.badChecksum));
    std::lock_guard<std::mutex> lock(mutex);
    // Echo, garbage and the first piece share this due time and leave in the order they are
    // queued.
    auto at = Clock::now() + how.delay;
    if (how.echoFirst)
        Queue(at, request.line, false);
    if (!how.garbageFirst.empty())
        Queue(at, how.garbageFirst, false);
    const size_t pieces = static_cast<size_t>(std::max(1, how.pieces));
    // Rounded up, so 10 bytes in 3 pieces go as 4, 4 and 2. Only the piece that ends the frame is
    // marked as the answer, which counts it once.
    const size_t size = (out.size() + pieces - 1) / pieces;
    for (size_t start = 0; start < out.size(); start += size, at += how.gap)
    {
        const size_t end = std::min(out.size(), start + size);
        Queue(at, Bytes(out.begin() + static_cast<long>(start), out.begin() + static_cast<long>(end)),
              end == out.size());
    }
}

// Adds to the newest request, which within a handler is the one being handled. Notes "a" and "b"
// become "a; b".
void DrivePeer::Note(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (requests.empty())
        return;
    std::string& note = requests.back().note;
    note += note.empty() ? text : "; " + text;
}

// Takes the mutex itself, so it must be called without it.
std::optional<PeerAnswer> DrivePeer::DefaultAnswer(const PeerRequest& request)
{
    std::lock_guard<std::mutex> lock(mutex);
    switch (request.kind)
    {
    case PeerRequest::Kind::kTableRead:
    {
        auto table = tables.find(request.table);
        if (table == tables.end())
            return PeerAnswer::DriveError(1);
        return PeerAnswer::Ok(request.command, table->second);
    }
    case PeerRequest::Kind::kTableWrite:
        // Acknowledged without storing the data: the table keeps its content unless a handler
        // changes it.
        return PeerAnswer::Ok(request.command);
    case PeerRequest::Kind::kPageRead:
    {
        Bytes bytes(request.count, 0);
        auto& memory = pages[request.page];
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            auto byte = memory.find(request.pageAddress + static_cast<uint32_t>(i));
            if (byte != memory.end())
                bytes[i] = byte->second;
        }
        return PeerAnswer::Ok(request.command, bytes);
    }
    // Unlike a table write this is stored, and later page reads and Page return the new bytes.
    case PeerRequest::Kind::kPageWrite:
        for (size_t i = 0; i < request.payload.size(); ++i)
            pages[request.page][request.pageAddress + static_cast<uint32_t>(i)] = request.payload[i];
        return PeerAnswer::Ok(request.command);
    default:
        return PeerAnswer::DriveError(2);
    }
}

void DrivePeer::WriteOutputs()
{
    const int io = IoHandle();
    if (io < 0)
        return;
    auto put = [&](const uint8_t* bytes, size_t count) -> ssize_t
    { return serial ? write(io, bytes, count) : send(io, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT); };
    // Held during the writes, which stay short because neither kind of handle blocks.
    std::unique_lock<std::mutex> lock(mutex);
    // The list is sorted by due time, so the first entry not yet due ends the round.
    while (!outputs.empty() && outputs.front().due <= Clock::now())
    {
        Output& out = outputs.front();
        const ssize_t n = put(out.bytes.data() + out.written, out.bytes.size() - out.written);
        // The line is full or failed: the entry stays in front with its written position for a
        // later turn.
        if (n <= 0)
            return;
        out.written += static_cast<size_t>(n);
        if (!serial && out.written < out.bytes.size())
            out.written = out.bytes.size(); // one send per frame: a cut frame is not continued
        if (out.written < out.bytes.size())
            return;
        bytesSent += out.bytes.size();
        if (out.answer)
            ++answersSent;
        outputs.pop_front();
        changed.notify_all();
    }
    // The stream fills only the gaps: it pauses while any output is queued, even one due later.
    if (!stream.empty() && outputs.empty())
    {
        Bytes chunk;
        // Whole patterns are repeated up to at least 1024 bytes; one of 3 bytes goes in 342 times,
        // 1026 bytes. Each chunk begins with the start of the pattern.
        while (chunk.size() < 1024)
            chunk.insert(chunk.end(), stream.begin(), stream.end());
        const ssize_t n = put(chunk.data(), chunk.size());
        if (n > 0)
            bytesSent += static_cast<size_t>(n);
        changed.notify_all();
    }
}
} // namespace testsupport
