#pragma once
// The program's connection to one drive: port, baud rate and login name, the link object that
// reaches the drive, the identification read at connect, and every table and page call wrapped so
// that a closed link is reopened first and a lost link is noticed. One communication thread owns
// and uses a session; it holds no lock.
#include "common.wx/base/threads/LockedCounter.h"
#include "device/protocol/DriveBinding.h"
#include "device/protocol/DriveIdentity.h"
#include "device/records/DeviceRecord.h"
#include "device/records/ParameterRecord.h"
#include "device/protocol/ResultCode.h"
#include "device/protocol/Telegram.h"
#include "device/protocol/ZRP_LINK.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// Number of sessions whose port is not the simulator's: raised when a session is constructed,
// lowered when its port becomes -1 and when a session whose port is not -1 is destroyed.
extern LockedCounter ProtocolSessionCount;

class ProtocolSession
{
public:
    static constexpr int kPortNotSet = -99;
    static constexpr int kSimulatorPort = -1;
    static constexpr int kDefaultBaud = 38400;
    static constexpr int kFirmwareUpdateBaud = 115200;
    static constexpr size_t kLoginNameSize = 64; // with the terminating zero
    static constexpr size_t kIdentityTextSize = 17;

    // Parameter write modes: values only, values and access levels, the whole record.
    static constexpr int kWriteValues = 0;
    static constexpr int kWriteValuesAndLevels = 1;
    static constexpr int kWriteWholeRecord = 2;
    // MMI write modes: the read level only, the whole record.
    static constexpr int kWriteMMIReadLevel = 1;
    static constexpr int kWriteMMIWholeRecord = 2;
    // Selector byte of a parameter record write that changes the name.
    static constexpr uint8_t kNameSelector = 5;
    // Command byte that restarts the drive.
    static constexpr uint8_t kRestartCommand = 0x80;

    ProtocolSession();
    virtual ~ProtocolSession();
    ProtocolSession(const ProtocolSession&) = delete;
    ProtocolSession& operator=(const ProtocolSession&) = delete;

    // True while no session counts as real.
    static bool CanCreateRealSession();
    // The login name used when none is given: the setting "/Device/LoginName" of the application's
    // configuration, read when the session is constructed.
    static wxString ReadLoginNameSetting();

    // Connection.
    ResultCode Connect(int port, int baud, const char* loginName);
    ResultCode Establish();
    ResultCode Open();
    ResultCode Login();
    ResultCode Close();
    bool IsConnectedTo(int port, int baud, const char* loginName) const;
    // nullptr means the default name; 64 or more characters empty the stored name and give 13.
    ResultCode SetLoginName(const char* name);
    bool LoginNameEquals(const char* name) const;
    void SetPort(int port);
    void SkipDeviceInfo() { m_readDeviceInfo = false; }
    // Binds the session to the binding's drive: every connect, the first and each one after a lost
    // link, reads the drive's identity (with its fieldbus module) and goes on only for that drive.
    // Another drive refuses the binding; from then on no call reaches the port, each gives
    // kOtherDrive. A read of the identity text or the module that the drive refuses is asked once
    // more; a part it still refuses is unknown (DriveIdentity::Withholds), and the rest of the
    // identity decides.
    void SetDriveBinding(DriveBindingPtr binding) { m_binding = std::move(binding); }
    bool IsRefusedAsOtherDrive() const { return m_binding && m_binding->IsRefused(); }
    // The identity read at the last connect; empty when it read none.
    const DriveIdentity& GetDriveIdentity() const { return m_identity; }
    ResultCode EnsureConnected();
    bool CheckLinkLoss(ResultCode result);

    // State for the communication thread.
    int GetPort() const { return m_port; }
    int GetBaud() const { return m_baud; }
    bool IsConnected() const { return m_connected; }
    bool LinkChanged() const { return m_linkChanged; }
    void ClearLinkChanged() { m_linkChanged = false; }
    const char* GetIdentityText() const { return m_identityText; }
    const IdentificationRecord& GetIdentificationRecord() const { return m_identification; }
    const VersionRecord& GetVersionRecordRead() const { return m_versionRecord; }
    uint32_t GetFirmwareVersion() const;
    wxString GetDeviceTypeText() const;
    int GetDeviceTypeIndex() const { return m_deviceTypeIndex; }

    // Table and page calls: each makes sure the link is up first and notices a lost link.
    ResultCode ReadTable(uint16_t table, Telegram& telegram);
    ResultCode WriteTable(uint16_t table, const Telegram& telegram);
    ResultCode RequestRead(uint16_t table, Telegram& telegram);
    ResultCode RequestWrite(uint16_t table, Telegram& telegram);
    ResultCode ReadPage(uint8_t page, uint32_t address, Telegram& telegram);
    ResultCode WritePage(uint8_t page, uint32_t address, const Telegram& telegram);
    // Page 0x80; with verify the page is read back and compared (9 when it differs).
    ResultCode WriteFlash(uint32_t address, const Telegram& telegram, bool verify);
    // Table 3 with the command byte; a successful restart command closes the session.
    ResultCode SendCommand(uint8_t command);

    // Reads by native-id kind. A fixed-size output is copied only from an answer that holds it; a
    // shorter answer gives 4200 and leaves the output unchanged.
    ResultCode ReadTableDword(uint16_t table, uint32_t& value);
    ResultCode ReadTableFloat(uint16_t table, double& value);
    ResultCode ReadTableByte(uint16_t table, uint32_t& value);
    ResultCode ReadParameterRecord(uint16_t index, ParameterRecord& record);
    ResultCode ReadKind3Record(StatusControlRecord& record);
    ResultCode ReadKind4Record(OperatingDataRecord& record);
    ResultCode ReadIdentification(IdentificationRecord& record);
    ResultCode ReadKind8Status(uint32_t& statusWord);
    ResultCode ReadKind9Record(Table115Record& record);
    ResultCode ReadKind10Record(Table84Record& record);
    ResultCode ReadErrorHistoryEntry(uint8_t entry, ErrorHistoryEntry& record);
    ResultCode ReadVersionRecord(VersionRecord& record);
    ResultCode ReadMMIRecord(uint32_t index, MMIRecord& record);
    ResultCode ReadMMIRecordRaw(uint32_t index, MMIRecord& record);
    ResultCode ReadPage1Words(std::array<uint16_t, 64>& words);
    ResultCode ReadKind21Record(Table188Record& record);
    ResultCode ReadProfinetName(ProfinetNameBuffer& name);
    ResultCode ReadTable179(int& deviceTypeIndex);

    // Writes. A record write or name write given sent copies the record it sends there (the
    // drive's record with the new values or name); sent stays unchanged when nothing was sent.
    ResultCode WriteParameterRecord(int mode, const ParameterRecord& record, uint8_t selector,
                                    ParameterRecord* sent = nullptr);
    ResultCode WriteMMIRecord(const MMIRecord& record, int mode);
    ResultCode WriteParameterName(const wxString& text, uint16_t index, ParameterRecord* sent = nullptr);
    ResultCode WriteMMIName(const wxString& text, uint16_t index, MMIRecord* sent = nullptr);
    ResultCode SendSetpoint(double value);
    ResultCode SendRemoteOnOff(bool enable, bool remote);
    ResultCode AcknowledgeErrors();
    ResultCode StartSelfCommissioning();
    ResultCode WriteIOStimulation(const uint8_t (&block24)[24], const uint8_t (&block12)[12],
                                  const uint8_t (&value4)[4]);
    // The telegram is padded or cut to exactly 8 bytes; the answer replaces it.
    ResultCode ScopeConfigure(Telegram& telegram);
    // The sampled values replace the telegram.
    ResultCode ScopePoll(Telegram& telegram);
    ResultCode WriteProfinetName(const wxString& text);

protected:
    // The link object for a port: the simulation for -1, the link library's for any other port.
    virtual std::unique_ptr<ZRP::ZRP_LINK> CreateLink(int port);

private:
    // Tables that both the reads and the writes address.
    static constexpr uint16_t kParameterTable = 9;
    static constexpr uint16_t kMMITable = 90;

    static std::unique_ptr<ZRP::ZRP_LINK> CreateSimulationLink();
    bool IsSimulated() const { return m_port == kSimulatorPort; }
    // Runs one link call on an established link and notices a lost link.
    template <class Call>
    ResultCode CallLink(Call call);
    // Reads a table into a fixed-size output of at least n bytes.
    ResultCode ReadTableInto(uint16_t table, size_t n, uint8_t* output);
    ResultCode ReadRecordByIndex(uint16_t table, uint32_t index, ParameterRecord& record);
    ResultCode SendRecord(uint16_t table, const ParameterRecord& record, const uint8_t* selector,
                          ParameterRecord* sent = nullptr);
    ResultCode ReadPageBytes(uint8_t page, uint32_t address, size_t n, Telegram& telegram);
    // MMI record 31: a valid record gives the identity text, any other answer keeps the one before.
    ResultCode ReadIdentityText();
    // The identity of the drive just logged in to, and the binding's word on it.
    ResultCode ReadDriveIdentity();
    const char* ResolveLoginName(const char* name) const { return name ? name : m_defaultLoginName.c_str(); }

    int m_port = kPortNotSet;
    int m_baud = kDefaultBaud;
    char m_loginName[kLoginNameSize] = {};
    char m_sentLoginName[kLoginNameSize] = {};
    char m_identityText[kIdentityTextSize] = {};
    bool m_identityTextRead = false; // the drive answered the last read of MMI record 31
    bool m_connected = false;
    bool m_linkChanged = false;
    std::unique_ptr<ZRP::ZRP_LINK> m_link;
    IdentificationRecord m_identification;
    VersionRecord m_versionRecord;
    bool m_readDeviceInfo = true;
    int m_deviceTypeIndex = 0;
    DriveIdentity m_identity;
    DriveBindingPtr m_binding;
    // The default login name, from the setting; never logged or shown.
    std::string m_defaultLoginName;
};
