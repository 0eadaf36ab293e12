/*
 * Keeps one logged-in link to a drive and sends the table and page calls through it. Connect
 * stores port, baud rate and login name; Establish then opens the link, logs in, reads the device
 * data and lets the binding judge the drive. Later calls run through CallLink, which establishes a
 * closed link again and closes one whose result shows that it was lost. Establish's own reads take
 * the same way, which works because Open has already marked the session connected.
 */
#include "device/protocol/ProtocolSession.h"

#include "device/records/FirmwareVersion.h"
#include "device/records/RecordTexts.h"
#include "device/simulator/ZRP_LINK_Simulation.h"
#include "common.wx/base/system/Windows1252.h"

#include <wx/config.h>

#include <cstring>

LockedCounter ProtocolSessionCount;

namespace
{
// Built-in default of the login-name setting.
constexpr const char* kBuiltInLoginName = "QUENTO";
constexpr const char* kLoginNameKey = "/Device/LoginName";

constexpr uint16_t kCommandTable = 3;
constexpr uint8_t kFlashPage = 0x80;
constexpr uint16_t kFieldbusModuleTable = 193;
constexpr uint32_t kIdentityTextIndex = 31;
} // namespace

ProtocolSession::ProtocolSession()
    : m_link(CreateSimulationLink()), m_defaultLoginName(EncodeWindows1252(ReadLoginNameSetting()))
{
    // The port is still unset, so the session counts as real although its first link object is a
    // simulation.
    ProtocolSessionCount.Increment();
    SetLoginName(nullptr);
}

ProtocolSession::~ProtocolSession()
{
    Close();
    m_link.reset();
    // A session on the simulator port was already taken off the count by SetPort.
    if (!IsSimulated())
        ProtocolSessionCount.Decrement();
}

bool ProtocolSession::CanCreateRealSession()
{
    return ProtocolSessionCount.Get() == 0;
}

wxString ProtocolSession::ReadLoginNameSetting()
{
    wxString name = kBuiltInLoginName;
    // Get(false) creates no configuration object; when there is none, the built-in name stays.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Read(kLoginNameKey, &name, kBuiltInLoginName);
    return name;
}

std::unique_ptr<ZRP::ZRP_LINK> ProtocolSession::CreateSimulationLink()
{
    return std::make_unique<ZRP::ZRP_LINK_Simulation>();
}

std::unique_ptr<ZRP::ZRP_LINK> ProtocolSession::CreateLink(int port)
{
    if (port == kSimulatorPort)
        return CreateSimulationLink();
    return std::make_unique<ZRP::ZRP_LINK>();
}

ResultCode ProtocolSession::Connect(int port, int baud, const char* loginName)
{
    SetPort(port);
    m_baud = baud;
    if (const ResultCode result = SetLoginName(loginName))
        return result;
    return Establish();
}

ResultCode ProtocolSession::Establish()
{
    // A session bound to a drive that another one replaced never reaches the port again.
    if (IsRefusedAsOtherDrive())
        return Result::kOtherDrive;
    // Emptied first, so that a connect that fails early does not show the identity of the drive
    // before.
    m_identity = DriveIdentity();
    if (const ResultCode result = Open())
        return result;
    ResultCode result = Login();
    // The simulator and a session that skips the device data are done after login: their identity
    // stays empty and the binding's Check is not called.
    if (result == Result::kOk && !IsSimulated() && m_readDeviceInfo)
    {
        result = ReadIdentification(m_identification);
        if (result == Result::kOk)
            result = ReadVersionRecord(m_versionRecord);
        // Needs the version record read just before, since the firmware version comes from it.
        if (result == Result::kOk && IsVersionAtLeast(GetFirmwareVersion(), kVersion3_05))
            result = ReadTable179(m_deviceTypeIndex);
        if (result == Result::kOk)
            result = ReadIdentityText();
        if (result == Result::kOk)
            result = ReadDriveIdentity();
    }
    // A failure at any step takes the link down, so the next call runs the whole sequence again
    // instead of using a half-identified drive.
    if (result != Result::kOk)
        Close();
    return result;
}

ResultCode ProtocolSession::ReadIdentityText()
{
    MMIRecord record;
    ResultCode result = ReadMMIRecordRaw(kIdentityTextIndex, record);
    // An invalid record is an answer too: the drive has no text. A bound session asks once more after
    // an error answer, and fails the connect when the link went.
    const auto answered = [&result] { return result == Result::kOk || result == Result::kMMIInvalid; };
    // Asked again only while the link is up: on a closed link the read would start Establish from
    // inside Establish.
    if (m_binding && !answered() && m_connected)
        result = ReadMMIRecordRaw(kIdentityTextIndex, record);
    // The lambda refers to result, so this judges the second answer when there was one.
    m_identityTextRead = answered();
    if (result == Result::kOk && record.IsValid())
        record.CopyText(m_identityText);
    // An error answer does not fail the connect; the text then counts as withheld in the identity.
    return m_binding && !m_connected ? result : Result::kOk;
}

ResultCode ProtocolSession::ReadDriveIdentity()
{
    const uint32_t version = GetFirmwareVersion();
    m_identity = DriveIdentity();
    m_identity.identification = m_identification;
    m_identity.version = m_versionRecord;
    m_identity.identityTextAsked = true;
    // Left empty when unread, which together with identityTextAsked marks the text as withheld.
    if (m_identityTextRead)
        m_identity.identityText =
            DecodeWindows1252(reinterpret_cast<const uint8_t*>(m_identityText), std::strlen(m_identityText));
    m_identity.deviceTypeRead = IsVersionAtLeast(version, kVersion3_05);
    // The index member may still hold a value from an earlier connect when this firmware has no
    // table, hence the 0.
    m_identity.deviceType = m_identity.deviceTypeRead ? m_deviceTypeIndex : 0;
    // Without a binding nothing is compared, so the module is not read and moduleAsked stays
    // false.
    if (!m_binding)
        return Result::kOk;
    m_identity.moduleAsked = ReportsFieldbusModule(version);
    if (m_identity.moduleAsked)
    {
        uint32_t module = 0;
        ResultCode result = ReadTableDword(kFieldbusModuleTable, module);
        if (result != Result::kOk && m_connected)
            result = ReadTableDword(kFieldbusModuleTable, module); // asked once more after an error answer
        if (result == Result::kOk)
            m_identity.fieldbusModule = module;
        else if (!m_connected)
            return result; // the link went again
    }
    // A part the drive withholds is unknown: the rest of the identity decides.
    return m_binding->Check(m_identity) ? Result::kOk : Result::kOtherDrive;
}

ResultCode ProtocolSession::Open()
{
    if (m_connected)
        return Result::kOk;
    ResultCode result = m_link->SetCOMPort(m_port, m_baud);
    if (result == Result::kOk)
        result = m_link->Online();
    // Set before the login, so that Close after a failed login really takes the link offline.
    m_connected = result == Result::kOk;
    return result;
}

ResultCode ProtocolSession::Login()
{
    // The link gets its own copy, so the name that LoginNameEquals compares stays as set whatever
    // the call does with its buffer.
    std::memcpy(m_sentLoginName, m_loginName, kLoginNameSize);
    return m_link->Login(m_sentLoginName);
}

ResultCode ProtocolSession::Close()
{
    // May be called repeatedly; Offline runs only for an open link, and its outcome does not
    // change the result.
    if (m_connected)
        m_link->Offline();
    m_connected = false;
    return Result::kOk;
}

bool ProtocolSession::IsConnectedTo(int port, int baud, const char* loginName) const
{
    return m_connected && port == m_port && baud == m_baud && LoginNameEquals(loginName);
}

ResultCode ProtocolSession::SetLoginName(const char* name)
{
    name = ResolveLoginName(name);
    const size_t length = std::strlen(name);
    // One byte is needed for the terminating zero: 63 characters fit, 64 do not.
    if (length >= kLoginNameSize)
    {
        std::memset(m_loginName, 0, kLoginNameSize);
        return Result::kLoginNameTooLong;
    }
    // Clearing the whole buffer supplies the terminating zero and removes the tail of a longer
    // name set before.
    std::memset(m_loginName, 0, kLoginNameSize);
    std::memcpy(m_loginName, name, length);
    return Result::kOk;
}

bool ProtocolSession::LoginNameEquals(const char* name) const
{
    return std::strcmp(m_loginName, ResolveLoginName(name)) == 0;
}

void ProtocolSession::SetPort(int port)
{
    // The same port keeps its link object and an open connection.
    if (port == m_port)
        return;
    // The old link is taken offline before it is replaced, so that the new port is really opened.
    Close();
    m_link.reset();
    // The count follows the change between real and simulated: from unset to -1 lowers it, from -1
    // to 3 raises it, from 3 to 4 leaves it. IsSimulated must still see the old port here, so
    // m_port is assigned last.
    if (port == kSimulatorPort)
        ProtocolSessionCount.Decrement();
    else if (IsSimulated())
        ProtocolSessionCount.Increment();
    m_link = CreateLink(port);
    m_port = port;
}

ResultCode ProtocolSession::EnsureConnected()
{
    // Cleared on each call, so the flag speaks of the latest call only.
    m_linkChanged = false;
    if (m_connected)
        return Result::kOk;
    // Establish tests this too, but returning here keeps the flag false for a binding already
    // refused.
    if (IsRefusedAsOtherDrive())
        return Result::kOtherDrive;
    // The reads inside Establish come back through EnsureConnected and clear the flag, so it can
    // be set only afterwards.
    const ResultCode result = Establish();
    // Another drive in place of the bound one changes the link for good.
    if (result == Result::kOk || result == Result::kOtherDrive)
        m_linkChanged = true;
    return result;
}

bool ProtocolSession::CheckLinkLoss(ResultCode result)
{
    // Only these three results mean that the link is gone; an error answer from the drive leaves
    // it open.
    if (!m_connected ||
        (result != Result::kLinkNotOpen && result != Result::kSendFailed && result != Result::kNoAnswer))
        return false;
    m_linkChanged = true;
    Close();
    return true;
}

uint32_t ProtocolSession::GetFirmwareVersion() const
{
    return VersionOfRecord(m_versionRecord);
}

wxString ProtocolSession::GetDeviceTypeText() const
{
    return FormatDeviceTypeText(m_identification);
}

// A call that loses the link is not repeated: its caller gets the error, and the next call
// connects again. When no connection can be made, the call does not run and the connect's result
// is returned.
template <class Call>
ResultCode ProtocolSession::CallLink(Call call)
{
    if (const ResultCode result = EnsureConnected())
        return result;
    const ResultCode result = call(*m_link);
    CheckLinkLoss(result);
    return result;
}

ResultCode ProtocolSession::ReadTable(uint16_t table, Telegram& telegram)
{
    return CallLink([&](ZRP::ZRP_LINK& link)
                    { return link.RD_Table(table, telegram.LengthByte(), telegram.Data()); });
}

ResultCode ProtocolSession::WriteTable(uint16_t table, const Telegram& telegram)
{
    return CallLink(
        [&](ZRP::ZRP_LINK& link)
        { return link.WR_Table(table, static_cast<unsigned char>(telegram.GetLength()), telegram.Data()); });
}

// The telegram carries the request out and the answer back, so the request must be built anew for
// each call.
ResultCode ProtocolSession::RequestRead(uint16_t table, Telegram& telegram)
{
    return CallLink([&](ZRP::ZRP_LINK& link)
                    { return link.WR_RD_Table(table, 1, telegram.LengthByte(), telegram.Data()); });
}

// Differs from RequestRead only in the third argument, 0 in place of 1.
ResultCode ProtocolSession::RequestWrite(uint16_t table, Telegram& telegram)
{
    return CallLink([&](ZRP::ZRP_LINK& link)
                    { return link.WR_RD_Table(table, 0, telegram.LengthByte(), telegram.Data()); });
}

ResultCode ProtocolSession::ReadPage(uint8_t page, uint32_t address, Telegram& telegram)
{
    return CallLink(
        [&](ZRP::ZRP_LINK& link) {
            // The telegram's length is the number of bytes asked for, so the caller sets it before
            // the call.
            return link.RD_Page(page, address, static_cast<unsigned char>(telegram.GetLength()),
                                telegram.Data());
        });
}

ResultCode ProtocolSession::WritePage(uint8_t page, uint32_t address, const Telegram& telegram)
{
    return CallLink(
        [&](ZRP::ZRP_LINK& link) {
            return link.WR_Page(page, address, static_cast<unsigned char>(telegram.GetLength()),
                                telegram.Data());
        });
}

ResultCode ProtocolSession::WriteFlash(uint32_t address, const Telegram& telegram, bool verify)
{
    if (const ResultCode result = WritePage(kFlashPage, address, telegram))
        return result;
    if (!verify)
        return Result::kOk;
    Telegram readBack;
    // A fresh telegram needs the written length, or ReadPage would not ask for the same number of
    // bytes.
    readBack.SetLength(telegram.GetLength());
    if (const ResultCode result = ReadPage(kFlashPage, address, readBack))
        return result;
    return readBack.Equals(telegram) ? Result::kOk : Result::kFlashVerifyFailed;
}

ResultCode ProtocolSession::SendCommand(uint8_t command)
{
    Telegram telegram;
    telegram.Assign(&command, 1);
    const ResultCode result = WriteTable(kCommandTable, telegram);
    // Closing makes the next call log in and read the identity again. A command that failed leaves
    // the session open.
    if (result == Result::kOk && command == kRestartCommand)
        Close();
    return result;
}
