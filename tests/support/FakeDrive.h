#pragma once
// A drive for session tests over the wire: the drive peer answering the tables and pages that device
// access uses, with records laid out as the drive stores them. Parameter and MMI record writes change
// the stored records; page 0 and flash page 0x80 keep what is written.
//
// Firmware update: command 128 written to the command table 3 restarts the drive into its boot loader,
// which answers only while the line is at 115200 baud (login and identification as before). In the
// boot loader command 4 opens programming, command 0 returns to the normal firmware and 128 keeps the
// boot loader. Flash page writes before command 4 get a drive error. A firmware written in the boot
// loader that holds a version word (BCD, low byte first) at flash address kVersionAddress runs as
// that version after command 0.
//
// KeepParametersForUpdates makes a completed update start the drive with the parameter records it
// held at that call: values written since are lost, as a new firmware sets its parameters anew.
//
// Oscilloscope (table 1): a write names the channels, the non-zero bytes of the request, each the
// number of the table that carries its value (the first one 0x58, the drive state table); each read
// answers one 4-byte entry per channel in that order, the first bytes of the table (0 for a table
// the drive lacks), as the drive samples them at that moment.
//
// A parameter index without a record is not accessible (drive error 1), as on a drive that lacks
// that parameter.
#include "DrivePeer.h"
#include "device/records/DeviceRecord.h"
#include "device/records/ParameterRecord.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testsupport
{
class FakeDrive
{
public:
    // On a new pseudo-terminal linked as COM<comPort> (in comDir when given, see DrivePeer::Serial);
    // a silent one answers only once its peer behaves normally.
    static std::unique_ptr<FakeDrive> Serial(int comPort = 7, const std::string& comDir = {},
                                             bool silent = false);
    // Stops the peer first: its handlers use the records below.
    ~FakeDrive();
    FakeDrive(const FakeDrive&) = delete;
    FakeDrive& operator=(const FakeDrive&) = delete;

    DrivePeer& Peer() { return *m_peer; }
    int ComPort() const { return m_peer->ComPort(); }

    // The name a login must carry (zero-padded to 7 bytes); another name gets drive error 6.
    void SetPassPhrase(const std::string& phrase);
    // Firmware version word of table 89 (BCD), which the identification's software version follows,
    // and device-type byte of table 179.
    void SetVersionWord(uint16_t word);
    void SetDeviceType(uint8_t deviceType);
    void SetIdentification(const IdentificationRecord& record);
    // The text of MMI record 31.
    void SetIdentityText(const std::string& text);

    void SetParameter(const ParameterRecord& record);
    ParameterRecord Parameter(uint16_t index) const;
    void SetMMI(const MMIRecord& record);
    MMIRecord MMI(uint16_t index) const;
    // From this index on the MMI table answers with records marked invalid, as a drive marks the
    // end of its table; by default unknown indexes are refused.
    void SetMMIEnd(uint16_t index);

    // See the header comment: the records a completed firmware update restores.
    void KeepParametersForUpdates();

    // Sees every request first: an answer it gives (PeerAnswer::Silence() included) is the drive's.
    void WatchRequests(PeerHandler watch);

    // Flash page reads answer with their first byte inverted.
    void CorruptFlashReadBack(bool corrupt);

    static constexpr uint32_t kBootLoaderBaud = 115200;
    static constexpr uint16_t kDefaultVersionWord = 0x0388;
    static constexpr uint32_t kVersionAddress = 0x100;
    // The drive starts (again) in its boot loader, programming not open.
    void StartInBootLoader();
    bool InBootLoader() const;
    bool ProgrammingOpen() const;

    // A readable line per request: "read 9 0C 00 05", "write 0 51 55 ...", "page-read 80 @2000 #8",
    // with what the drive did about it after " -> ": "write 3 80 -> boot loader", "read 2 -> silent".
    std::vector<std::string> Log() const;
    static std::string Describe(const PeerRequest& request);
    // The same without the note.
    static std::string DescribeRequest(const PeerRequest& request);

private:
    FakeDrive() = default;
    void Install();
    std::optional<PeerAnswer> Gate(const PeerRequest& request);
    std::optional<PeerAnswer> Watch(const PeerRequest& request);
    std::optional<PeerAnswer> AnswerCommand(const PeerRequest& request);
    std::optional<PeerAnswer> AnswerScope(const PeerRequest& request);
    std::optional<PeerAnswer> AnswerRecords(const PeerRequest& request,
                                            std::map<uint16_t, ParameterRecord>& records, size_t writeSize);

    std::unique_ptr<DrivePeer> m_peer;
    mutable std::mutex m_mutex;
    std::string m_passPhrase = "QUENTO";
    std::map<uint16_t, ParameterRecord> m_parameters;
    std::map<uint16_t, MMIRecord> m_mmi;
    std::optional<uint16_t> m_mmiEnd;
    std::optional<std::map<uint16_t, ParameterRecord>> m_firmwareParameters;
    std::vector<uint8_t> m_scopeChannels;
    bool m_corruptFlash = false;
    PeerHandler m_watch;
    bool m_bootLoader = false;
    bool m_programming = false;
    bool m_flashed = false; // a page written since programming opened
};
} // namespace testsupport
