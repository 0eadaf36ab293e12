#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport
{
using Bytes = std::vector<uint8_t>;

// One request as the peer received it.
struct PeerRequest
{
    enum class Kind
    {
        kTableRead,
        kTableWrite,
        kPageRead,
        kPageWrite,
        kOther
    };

    Bytes line;              // as it came: serial with stuffing and delimiter, TCP the whole chunk
    Bytes frame;             // header to checksum, un-stuffed
    bool checksumOk = false; // all frame bytes add up to 0
    uint8_t header = 0;
    uint8_t command = 0; // header bits 0-4
    Bytes address;       // bus-address bytes, as many as the header's address-length code says
    Bytes data;          // after the address, without the checksum

    Kind kind = Kind::kOther;
    uint16_t table = 0;       // table commands
    uint8_t page = 0;         // page commands: page byte without the count bits
    uint32_t pageAddress = 0; // page commands
    uint8_t count = 0;        // page commands: bytes to read or write
    Bytes payload;            // table request or write data, page write data
    std::string note;         // what a handler noted about it (Note)
};

// What the peer answers.
struct PeerAnswer
{
    uint8_t command = 0; // header bits 0-4; the peer sets the direction bit and the request's address
    Bytes data;
    bool silent = false; // no answer, and no later handler is asked

    static PeerAnswer Ok(uint8_t command, Bytes data = {}) { return {command, std::move(data)}; }
    static PeerAnswer DriveError(uint8_t errorByte) { return {0x1F, {0x00, errorByte}}; }
    static PeerAnswer Silence() { return {0, {}, true}; }
};

// How the peer delivers an answer. The default delivers it correctly and at once.
struct Misbehaviour
{
    bool silent = false;                // no answer at all
    std::chrono::milliseconds delay{0}; // answer this much later
    bool badChecksum = false;           // checksum off by one
    int pieces = 1;                     // write the answer in this many pieces ...
    std::chrono::milliseconds gap{5};   // ... this far apart
    bool echoFirst = false;             // first send the request back unchanged (direction bit 0)
    Bytes garbageFirst;                 // raw bytes on the line before the answer
    std::optional<Bytes> raw;           // these raw bytes instead of the answer
    std::optional<uint8_t> driveError;  // answer 0x1F 00 <byte> instead
};

// A handler decides the answer to one request; nullopt leaves it to the next handler or the default.
// PeerAnswer::Silence() leaves the request unanswered (silence on a schedule is a Misbehaviour).
using PeerHandler = std::function<std::optional<PeerAnswer>(const PeerRequest&)>;

// Settings of the serial line as the slave side has them.
struct LineSettings
{
    bool raw = false; // no canonical mode, echo, signals, output or input processing
    int dataBits = 0;
    bool parity = false;
    bool twoStopBits = false;
    bool hardwareFlow = false;
    bool softwareFlow = false;
    bool receiverOn = false;
    bool local = false;
    uint32_t baud = 0;
};

// A stand-in for a drive at the other end of a pseudo-terminal (linked as COM<n> in ZRP_COM_DIR)
// or of a TCP connection on 127.0.0.1. It decodes every request, logs it, and answers from scripted
// tables and pages or from handlers, on its own thread; it misbehaves on request.
//
// Default answers: a table read gets the table's bytes (SetTable) or drive error 1 when the table is
// unknown; a table write is acknowledged and only logged; page reads and writes go to a byte memory
// per page (unset bytes read 0); a frame with a wrong checksum gets drive error 0x81; any other
// command gets drive error 2. Answers carry the request's bus address. Table 0 starts as
// DefaultIdentification().
class DrivePeer
{
public:
    using Clock = std::chrono::steady_clock;

    // Serial peer on a new pseudo-terminal linked as COM<comPort>. Without comDir it makes its own
    // folder and points ZRP_COM_DIR at it for its lifetime; with comDir it only adds the link there.
    // A silent peer answers nothing until BehaveNormally, as a drive that is still starting.
    static std::unique_ptr<DrivePeer> Serial(int comPort = 7, const std::string& comDir = {},
                                             bool silent = false);
    // TCP peer listening on 127.0.0.1 (one frame per send); a new connection replaces the old one.
    static std::unique_ptr<DrivePeer> Tcp();

    ~DrivePeer();
    DrivePeer(const DrivePeer&) = delete;
    DrivePeer& operator=(const DrivePeer&) = delete;

    static Bytes DefaultIdentification();

    bool IsSerial() const { return serial; }
    int ComPort() const { return comPort; }
    const std::string& ComDir() const { return comDir; }
    std::string SlavePath() const; // the pseudo-terminal's slave device
    int TcpPort() const { return tcpPort; }

    // Ends the peer's thread: no request is read or answered, and no handler runs, once it returned.
    // An owner whose handlers use its own members calls it before those members go.
    void Stop();

    // Content and handlers. Handlers run on the peer's thread: the OnRequest handler first, then the
    // table's or page's handler, then the default answer.
    void SetTable(uint16_t table, Bytes content);
    void RemoveTable(uint16_t table);
    // The table's bytes; empty when the table is unknown.
    Bytes Table(uint16_t table) const;
    void SetPage(uint8_t page, uint32_t address, const Bytes& bytes);
    Bytes Page(uint8_t page, uint32_t address, size_t count) const;
    void OnTable(uint16_t table, PeerHandler handler);
    void OnPage(uint8_t page, PeerHandler handler);
    void OnRequest(PeerHandler handler);
    // From a handler: notes the text on the request being handled (the log shows it).
    void Note(const std::string& text);

    // Misbehaviour for the next count answers, or for every answer until BehaveNormally.
    void MisbehaveNext(const Misbehaviour& how, int count = 1);
    void MisbehaveAlways(const Misbehaviour& how);
    void BehaveNormally();

    // An endless stream of the pattern's bytes until StopStream.
    void StartStream(Bytes pattern);
    void StopStream();
    // Raw bytes on the line now (TCP: in one send).
    void SendRaw(Bytes bytes);
    // TCP: closes the accepted connection.
    void DropConnection();

    // Serial: the line as the slave side has it; Disturb sets it cooked, 7E2, flow control, 300 baud.
    LineSettings ReadLineSettings() const;
    void DisturbLineSettings();

    // What the peer received and sent.
    std::vector<PeerRequest> Requests() const;
    PeerRequest LastRequest() const; // an empty request when there is none
    size_t RequestCount() const;
    Bytes ReceivedBytes() const;
    size_t AnswersSent() const;
    void ClearLog();
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForAnswersSent(size_t count, std::chrono::milliseconds timeout) const;
    // Waits until everything queued (answers, raw bytes) has been written.
    bool WaitUntilSent(std::chrono::milliseconds timeout) const;
    // Bytes written so far: answers, raw bytes and stream.
    size_t BytesSent() const;
    bool WaitForBytesSent(size_t count, std::chrono::milliseconds timeout) const;

    // The frame and line bytes of an answer as this peer sends it (for raw tests).
    static Bytes BuildFrame(uint8_t header, const Bytes& address, const Bytes& data,
                            bool badChecksum = false);
    Bytes OnLine(const Bytes& frame) const;

private:
    struct Output
    {
        Clock::time_point due;
        Bytes bytes;
        size_t written = 0;
        bool answer = false;
    };

    DrivePeer() = default;
    void Start();
    void Run();
    void Wake();
    void ReadSerial();
    void ReadTcp();
    void Handle(Bytes line, Bytes frame);
    std::optional<PeerAnswer> DefaultAnswer(const PeerRequest& request);
    void Queue(Clock::time_point due, Bytes bytes, bool answer);
    void WriteOutputs();
    int IoHandle() const;

    bool serial = true;
    int comPort = 0;
    std::string comDir;
    bool ownsComDir = false;
    std::optional<std::string> previousComDir;
    int masterFd = -1;
    int slaveFd = -1;
    int listenFd = -1;
    int clientFd = -1;
    int tcpPort = 0;
    int wakeFd = -1;
    std::thread worker;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    bool dropConnection = false;
    std::map<uint16_t, Bytes> tables;
    std::map<uint8_t, std::map<uint32_t, uint8_t>> pages;
    std::map<uint16_t, PeerHandler> tableHandlers;
    std::map<uint8_t, PeerHandler> pageHandlers;
    PeerHandler requestHandler;
    std::deque<std::pair<Misbehaviour, int>> misbehaviours;
    std::optional<Misbehaviour> misbehaveAlways;
    Bytes stream;
    std::deque<Output> outputs;
    std::vector<PeerRequest> requests;
    Bytes received;
    size_t answersSent = 0;
    size_t bytesSent = 0;

    Bytes serialCollect; // worker thread only
};
} // namespace testsupport
