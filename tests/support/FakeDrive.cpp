/*
 * Plays a drive on top of a serial DrivePeer: Install fills the peer's tables and registers
 * handlers that answer from the records and mode flags kept here. A request first passes Watch and
 * Gate, then the handler of its table or page, and what those leave open gets the peer's default
 * answer. Handlers run on the peer's thread while tests call the setters and getters from their
 * own, so m_mutex guards the records and flags. Writes to the command table move the drive between
 * normal firmware, boot loader and open programming, and leaving the boot loader after a flash
 * write can change the version and the parameters.
 */
#include "FakeDrive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace testsupport
{
namespace
{
// Error bytes for PeerAnswer::DriveError, which sends them after a 0x00 byte.
constexpr uint8_t kInvalidPassPhrase = 6;
constexpr uint8_t kInvalidRequest = 3;
constexpr uint8_t kNotAccessible = 1;
constexpr uint8_t kFlashPage = 0x80;
constexpr uint16_t kCommandTable = 3;
constexpr uint16_t kIdentificationTable = 2;
constexpr uint16_t kScopeTable = 1;
constexpr size_t kScopeEntrySize = 4;
// Values of the single payload byte written to the command table. AnswerCommand acts on these
// three and merely acknowledges any other.
constexpr uint8_t kCommandNormalMode = 0;
constexpr uint8_t kCommandStartProgramming = 4;
constexpr uint8_t kCommandBootLoader = 128;

Bytes RecordBytes(const ParameterRecord& record)
{
    return Bytes(record.Data(), record.Data() + ParameterRecord::kSize);
}

// Looks up with find so that asking for an unknown index yields a default record without adding
// one to the map.
ParameterRecord Stored(const std::map<uint16_t, ParameterRecord>& records, uint16_t index)
{
    const auto record = records.find(index);
    return record == records.end() ? ParameterRecord() : record->second;
}

// Puts a space before each byte, so the result can follow a word directly: 45 03 becomes " 45 03".
// The buffer holds exactly the space, two digits and the terminator.
std::string Hex(const Bytes& bytes)
{
    std::string text;
    char digits[4];
    for (uint8_t byte : bytes)
    {
        std::snprintf(digits, sizeof digits, " %02X", byte);
        text += digits;
    }
    return text;
}
} // namespace

std::unique_ptr<FakeDrive> FakeDrive::Serial(int comPort, const std::string& comDir, bool silent)
{
    // The peer has to exist before Install, which registers everything on it.
    std::unique_ptr<FakeDrive> drive(new FakeDrive);
    drive->m_peer = DrivePeer::Serial(comPort, comDir, silent);
    drive->Install();
    return drive;
}

FakeDrive::~FakeDrive()
{
    // The handlers capture this and use its members, so the peer's thread must end before any
    // member is destroyed. The peer is null when creating it threw.
    if (m_peer)
        m_peer->Stop();
}

void FakeDrive::Install()
{
    IdentificationRecord identification;
    const uint8_t bytes[24] = {0x12, 0,   0x03, 0x45, 0,   0,   0x07, 0x03, 0x02, 0, 0, 'D',
                               'R',  'V', '4',  '0',  'E', '-', '1',  '2',  0,    0, 0, 0};
    std::memcpy(identification.Data(), bytes, sizeof bytes);
    // Must precede SetVersionWord, which patches two bytes of the identification already stored in
    // the peer and skips that when the table is too short.
    SetIdentification(identification);
    SetVersionWord(kDefaultVersionWord);
    SetDeviceType(2);
    SetIdentityText("Fake drive");

    m_peer->OnTable(0,
                    [this](const PeerRequest& request) -> std::optional<PeerAnswer>
                    {
                        if (request.kind != PeerRequest::Kind::kTableWrite)
                            return std::nullopt; // the link's identification read
                        std::lock_guard<std::mutex> lock(m_mutex);
                        // The phrase is compared as exactly seven bytes, cut or padded with zeros:
                        // "ab" is expected as 61 62 00 00 00 00 00. A payload of another length
                        // never matches.
                        Bytes expected(7, 0);
                        std::memcpy(expected.data(), m_passPhrase.data(),
                                    std::min<size_t>(7, m_passPhrase.size()));
                        if (request.payload != expected)
                            return PeerAnswer::DriveError(kInvalidPassPhrase);
                        return PeerAnswer::Ok(request.command);
                    });
    // A parameter write carries one byte more than the record; the answer holds the record alone.
    m_peer->OnTable(9, [this](const PeerRequest& request)
                    { return AnswerRecords(request, m_parameters, ParameterRecord::kSize + 1); });
    m_peer->OnTable(90, [this](const PeerRequest& request)
                    { return AnswerRecords(request, m_mmi, MMIRecord::kSize); });
    m_peer->OnRequest(
        [this](const PeerRequest& request)
        {
            // The watcher comes before the gate, so its answer goes out even when the boot loader
            // would stay silent.
            if (std::optional<PeerAnswer> answer = Watch(request))
                return answer;
            return Gate(request);
        });
    m_peer->OnTable(kCommandTable, [this](const PeerRequest& request) { return AnswerCommand(request); });
    m_peer->OnTable(kScopeTable, [this](const PeerRequest& request) { return AnswerScope(request); });
    m_peer->OnPage(kFlashPage,
                   [this](const PeerRequest& request) -> std::optional<PeerAnswer>
                   {
                       std::lock_guard<std::mutex> lock(m_mutex);
                       if (request.kind == PeerRequest::Kind::kPageWrite && !m_programming)
                       {
                           m_peer->Note("refused: programming not open");
                           return PeerAnswer::DriveError(kInvalidRequest);
                       }
                       // Remembers that something was flashed, then falls through to nullopt so
                       // that the peer's page memory stores the bytes.
                       if (request.kind == PeerRequest::Kind::kPageWrite)
                           m_flashed = true;
                       if (request.kind != PeerRequest::Kind::kPageRead || !m_corruptFlash)
                           return std::nullopt;
                       // Only the answer is altered: its first byte is inverted (0x12 becomes
                       // 0xED) while the page memory keeps the right content.
                       Bytes bytes = m_peer->Page(request.page, request.pageAddress, request.count);
                       if (!bytes.empty())
                           bytes[0] ^= 0xFF;
                       return PeerAnswer::Ok(request.command, bytes);
                   });
}

void FakeDrive::WatchRequests(PeerHandler watch)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watch = std::move(watch);
}

std::optional<PeerAnswer> FakeDrive::Watch(const PeerRequest& request)
{
    PeerHandler watch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Calls a copy after releasing m_mutex, so the watcher may itself use methods of this
        // class that lock it.
        watch = m_watch;
    }
    return watch ? watch(request) : std::nullopt;
}

// While in the boot loader, only requests arriving with the line at kBootLoaderBaud go on to the
// later handlers; at any other rate the drive stays silent, as Silence also keeps those handlers
// from being asked. Outside the boot loader everything passes.
std::optional<PeerAnswer> FakeDrive::Gate(const PeerRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bootLoader)
            return std::nullopt;
    }
    if (m_peer->ReadLineSettings().baud == kBootLoaderBaud)
        return std::nullopt;
    m_peer->Note("silent");
    return PeerAnswer::Silence();
}

// Runs the mode changes. Start programming and normal mode take effect only in the boot loader;
// elsewhere they are acknowledged without changing anything. Reads and payloads that aren't one
// byte long are left to the peer's default answer.
std::optional<PeerAnswer> FakeDrive::AnswerCommand(const PeerRequest& request)
{
    if (request.kind != PeerRequest::Kind::kTableWrite || request.payload.size() != 1)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint8_t command = request.payload[0];
    if (command == kCommandBootLoader)
    {
        m_peer->Note(m_bootLoader ? "boot loader kept" : "boot loader");
        m_bootLoader = true;
        m_programming = false;
    }
    else if (m_bootLoader && command == kCommandStartProgramming)
    {
        m_peer->Note("programming open");
        m_programming = true;
        // Each programming session starts unflashed, so returning to normal mode takes over a new
        // version or parameters only if a page write followed this command.
        m_flashed = false;
    }
    else if (m_bootLoader && command == kCommandNormalMode)
    {
        m_peer->Note("normal firmware");
        // Unwritten page bytes read 0, so 00 00 counts as no version in the image and the old one
        // stays. Otherwise the low byte comes first: 45 03 gives 0x0345.
        const Bytes version = m_peer->Page(kFlashPage, kVersionAddress, 2);
        if (m_flashed && version.size() == 2 && (version[0] != 0 || version[1] != 0))
        {
            SetVersionWord(static_cast<uint16_t>(version[0] | version[1] << 8));
            m_peer->Note("version " + Hex(version));
        }
        if (m_flashed && m_firmwareParameters)
        {
            // Replaces the whole parameter map, dropping values written since the snapshot was
            // taken.
            m_parameters = *m_firmwareParameters;
            m_peer->Note("parameters of the new firmware");
        }
        m_bootLoader = false;
        m_programming = false;
        m_flashed = false;
    }
    return PeerAnswer::Ok(request.command);
}

// A write selects the channels and is echoed back; a read returns one entry per selected channel
// in that order. Writing 5 0 9 keeps channels 5 and 9, so the next read answers 8 bytes.
std::optional<PeerAnswer> FakeDrive::AnswerScope(const PeerRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (request.kind == PeerRequest::Kind::kTableWrite)
    {
        m_scopeChannels.clear();
        for (uint8_t channel : request.payload)
            if (channel != 0)
                m_scopeChannels.push_back(channel);
        return PeerAnswer::Ok(request.command, request.payload);
    }
    Bytes samples;
    for (uint8_t channel : m_scopeChannels)
    {
        // The channel number is also the number of the table that supplies the sample. Its bytes
        // are cut or zero-padded to four, so an unknown table gives four zeros and later entries
        // keep their position.
        Bytes entry = m_peer->Table(channel);
        entry.resize(kScopeEntrySize, 0);
        samples.insert(samples.end(), entry.begin(), entry.end());
    }
    return PeerAnswer::Ok(request.command, samples);
}

void FakeDrive::KeepParametersForUpdates()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A copy of the current parameters, put back on each return to normal mode after flashing.
    // Without this call the parameters survive an update unchanged.
    m_firmwareParameters = m_parameters;
}

void FakeDrive::StartInBootLoader()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bootLoader = true;
    // Page writes are refused until a start programming command arrives.
    m_programming = false;
}

bool FakeDrive::InBootLoader() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bootLoader;
}

bool FakeDrive::ProgrammingOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_programming;
}

// Shared by the parameter and MMI tables; the address of the map tells which one is being served
// where their error answers differ. A read names its index in the first two payload bytes, low
// byte first: 2C 01 is 300.
std::optional<PeerAnswer> FakeDrive::AnswerRecords(const PeerRequest& request,
                                                   std::map<uint16_t, ParameterRecord>& records,
                                                   size_t writeSize)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (request.kind == PeerRequest::Kind::kTableRead)
    {
        if (request.payload.size() < 2)
            return PeerAnswer::DriveError(kInvalidRequest);
        const auto record =
            records.find(static_cast<uint16_t>(request.payload[0] | (request.payload[1] << 8)));
        if (record == records.end())
        {
            const uint16_t index = static_cast<uint16_t>(request.payload[0] | (request.payload[1] << 8));
            // Past the configured end, a missing MMI record is answered with an invalid record
            // instead of an error, so a reader can recognise the end of the list. Stored records
            // are found first and returned even beyond that index.
            if (&records == &m_mmi && m_mmiEnd && index >= *m_mmiEnd)
            {
                ParameterRecord end;
                end.SetInvalid();
                return PeerAnswer::Ok(request.command, RecordBytes(end));
            }
            return PeerAnswer::DriveError(&records == &m_parameters ? kNotAccessible : kInvalidRequest);
        }
        return PeerAnswer::Ok(request.command, RecordBytes(record->second));
    }
    // FromBytes receives only a pointer, so the length has to be checked before it.
    if (request.payload.size() != writeSize)
        return PeerAnswer::DriveError(kInvalidRequest);
    const ParameterRecord written = ParameterRecord::FromBytes(request.payload.data());
    // The index inside the record is the key, so a write creates a missing record or replaces the
    // existing one.
    records[written.GetIndex()] = written;
    return PeerAnswer::Ok(request.command, RecordBytes(written));
}

void FakeDrive::SetPassPhrase(const std::string& phrase)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_passPhrase = phrase;
}

// Takes no lock on m_mutex, because AnswerCommand calls it with that mutex held and locking again
// would deadlock. Table 89 holds the word low byte first, the identification high byte first:
// 0x0345 is stored as 45 03 in the former and 03 45 in the latter.
void FakeDrive::SetVersionWord(uint16_t word)
{
    Bytes version(40, 0);
    version[0] = static_cast<uint8_t>(word);
    version[1] = static_cast<uint8_t>(word >> 8);
    m_peer->SetTable(89, version);
    // The identification names the same software version (major, minor).
    Bytes identification = m_peer->Table(kIdentificationTable);
    if (identification.size() > 3)
    {
        identification[2] = static_cast<uint8_t>(word >> 8);
        identification[3] = static_cast<uint8_t>(word);
        m_peer->SetTable(kIdentificationTable, identification);
    }
}

void FakeDrive::SetDeviceType(uint8_t deviceType)
{
    m_peer->SetTable(179, {deviceType});
}

void FakeDrive::SetIdentification(const IdentificationRecord& record)
{
    m_peer->SetTable(kIdentificationTable, Bytes(record.Data(), record.Data() + record.kSize));
}

// The text is served as MMI record 31 and replaces an earlier one.
void FakeDrive::SetIdentityText(const std::string& text)
{
    MMIRecord record;
    record.SetIndex(31);
    record.SetText(text);
    SetMMI(record);
}

void FakeDrive::SetParameter(const ParameterRecord& record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_parameters[record.GetIndex()] = record;
}

// Returns a copy, including changes written over the line; an unknown index gives a default
// record.
ParameterRecord FakeDrive::Parameter(uint16_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Stored(m_parameters, index);
}

void FakeDrive::SetMMI(const MMIRecord& record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mmi[record.GetIndex()] = record;
}

void FakeDrive::SetMMIEnd(uint16_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mmiEnd = index;
}

MMIRecord FakeDrive::MMI(uint16_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Stored(m_mmi, index);
}

void FakeDrive::CorruptFlashReadBack(bool corrupt)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_corruptFlash = corrupt;
}

// One line per request in the peer's log, so ClearLog on the peer empties this too.
std::vector<std::string> FakeDrive::Log() const
{
    std::vector<std::string> lines;
    for (const PeerRequest& request : m_peer->Requests())
        lines.push_back(Describe(request));
    return lines;
}

// Appends what a handler noted, for example "write 3 04 -> programming open".
std::string FakeDrive::Describe(const PeerRequest& request)
{
    std::string line = DescribeRequest(request);
    if (!request.note.empty())
        line += " -> " + request.note;
    return line;
}

// Table numbers and the byte count are decimal, page and address hexadecimal: 16 bytes read from
// page 0x80 at 0x1000 give "page-read 80 @1000 #16". Requests of other kinds show their whole
// frame.
std::string FakeDrive::DescribeRequest(const PeerRequest& request)
{
    char head[48];
    switch (request.kind)
    {
    case PeerRequest::Kind::kTableRead:
        std::snprintf(head, sizeof head, "read %u", request.table);
        return head + Hex(request.payload);
    case PeerRequest::Kind::kTableWrite:
        std::snprintf(head, sizeof head, "write %u", request.table);
        return head + Hex(request.payload);
    case PeerRequest::Kind::kPageRead:
        std::snprintf(head, sizeof head, "page-read %02X @%X #%u", request.page, request.pageAddress,
                      request.count);
        return head;
    case PeerRequest::Kind::kPageWrite:
        std::snprintf(head, sizeof head, "page-write %02X @%X", request.page, request.pageAddress);
        return head + Hex(request.payload);
    default:
        return "other" + Hex(request.frame);
    }
}
} // namespace testsupport
