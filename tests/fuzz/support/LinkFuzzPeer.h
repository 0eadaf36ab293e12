#pragma once
// The far end of the link library's transport for the link fuzz targets: a pseudo-terminal linked
// as COM1 in a private ZRP_COM_DIR (serial), or a TCP connection on 127.0.0.1. It answers each
// request the library sends with the bytes it was given, then with a closing answer (a valid frame
// for the bus address in use), so that a transaction ends as soon as the library has read the bytes.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fuzzsupport
{
class LinkFuzzPeer
{
public:
    enum class Transport
    {
        Serial,
        Tcp
    };
    using Bytes = std::vector<uint8_t>;

    // Selects the transport in the library (fixed data format, no identification) and goes online.
    explicit LinkFuzzPeer(Transport transport);
    ~LinkFuzzPeer();
    LinkFuzzPeer(const LinkFuzzPeer&) = delete;
    LinkFuzzPeer& operator=(const LinkFuzzPeer&) = delete;

    // Sets the bus address of the library and of the closing answers (length 0, 1, 2 or 4).
    void SetBusAddress(int length, const uint8_t* address);

    // Runs call, which makes the library send one request, while the peer answers that request
    // with the bytes (raw on the line: stuffed and delimited by the caller's choice) and then the
    // closing answer. Returns call's result once the peer has written everything.
    unsigned char Exchange(const Bytes& answer, const std::function<unsigned char()>& call);

    // A frame on the line as this transport carries it: stuffed with its delimiter (serial) or
    // followed by the zero byte (TCP).
    Bytes OnLine(const Bytes& frame) const;
    // The frame of an answer: header (direction bit set, the bus address length code), the bus
    // address, the data and the checksum.
    Bytes AnswerFrame(uint8_t command, const Bytes& data) const;

private:
    void Run();
    void Answer();
    bool WriteAll(const Bytes& bytes);
    void WaitUntilRead();
    int IoHandle() const { return transport == Transport::Serial ? masterFd : clientFd; }

    Transport transport;
    int masterFd = -1;
    int slaveFd = -1;
    int listenFd = -1;
    int clientFd = -1;
    int linkFd = -1; // the library's socket, to see when it has read what was sent
    int wakeFd = -1;
    std::string comDir;
    int busAddressLength = 0;
    uint8_t busAddress[4] = {};
    std::thread worker;

    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool armed = false;
    bool callDone = false;
    Bytes pending;
    Bytes closing;
    uint64_t answered = 0;
};
} // namespace fuzzsupport
