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
} // namespace

ProtocolSession::ProtocolSession()
    : link_(CreateSimulationLink()), defaultLoginName_(EncodeWindows1252(ReadLoginNameSetting()))
{
    ProtocolSessionCount.Increment();
    SetLoginName(nullptr);
}

ProtocolSession::~ProtocolSession()
{
    Close();
    link_.reset();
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
    baud_ = baud;
    if (const ResultCode result = SetLoginName(loginName))
        return result;
    return Establish();
}

ResultCode ProtocolSession::Establish()
{
    if (const ResultCode result = Open())
        return result;
    ResultCode result = Login();
    if (result == Result::Ok && !IsSimulated() && readDeviceInfo_)
    {
        result = ReadIdentification(identification_);
        if (result == Result::Ok)
            result = ReadVersionRecord(versionRecord_);
        if (result == Result::Ok && IsVersionAtLeast(GetFirmwareVersion(), kVersion3_05))
            result = ReadTable179(deviceTypeIndex_);
        if (result == Result::Ok)
        {
            MMIRecord record;
            if (ReadMMIRecordRaw(31, record) == Result::Ok && record.IsValid())
                record.CopyText(identityText_);
        }
    }
    if (result != Result::Ok)
        Close();
    return result;
}

ResultCode ProtocolSession::Open()
{
    if (connected_)
        return Result::Ok;
    ResultCode result = link_->SetCOMPort(port_, baud_);
    if (result == Result::Ok)
        result = link_->Online();
    connected_ = result == Result::Ok;
    return result;
}

ResultCode ProtocolSession::Login()
{
    std::memcpy(sentLoginName_, loginName_, kLoginNameSize);
    return link_->Login(sentLoginName_);
}

ResultCode ProtocolSession::Close()
{
    if (connected_)
        link_->Offline();
    connected_ = false;
    return Result::Ok;
}

bool ProtocolSession::IsConnectedTo(int port, int baud, const char* loginName) const
{
    return connected_ && port == port_ && baud == baud_ && LoginNameEquals(loginName);
}

ResultCode ProtocolSession::SetLoginName(const char* name)
{
    name = ResolveLoginName(name);
    const size_t length = std::strlen(name);
    if (length >= kLoginNameSize)
    {
        std::memset(loginName_, 0, kLoginNameSize);
        return Result::LoginNameTooLong;
    }
    std::memset(loginName_, 0, kLoginNameSize);
    std::memcpy(loginName_, name, length);
    return Result::Ok;
}

bool ProtocolSession::LoginNameEquals(const char* name) const
{
    return std::strcmp(loginName_, ResolveLoginName(name)) == 0;
}

void ProtocolSession::SetPort(int port)
{
    if (port == port_)
        return;
    // The old link is taken offline before it is replaced, so that the new port is really opened.
    Close();
    link_.reset();
    if (port == kSimulatorPort)
        ProtocolSessionCount.Decrement();
    else if (IsSimulated())
        ProtocolSessionCount.Increment();
    link_ = CreateLink(port);
    port_ = port;
}

ResultCode ProtocolSession::EnsureConnected()
{
    linkChanged_ = false;
    if (connected_)
        return Result::Ok;
    const ResultCode result = Establish();
    if (result == Result::Ok)
        linkChanged_ = true;
    return result;
}

bool ProtocolSession::CheckLinkLoss(ResultCode result)
{
    if (!connected_ ||
        (result != Result::LinkNotOpen && result != Result::SendFailed && result != Result::NoAnswer))
        return false;
    linkChanged_ = true;
    Close();
    return true;
}

uint32_t ProtocolSession::GetFirmwareVersion() const
{
    return VersionOfRecord(versionRecord_);
}

wxString ProtocolSession::GetDeviceTypeText() const
{
    return FormatDeviceTypeText(identification_);
}

template <class Call>
ResultCode ProtocolSession::CallLink(Call call)
{
    if (const ResultCode result = EnsureConnected())
        return result;
    const ResultCode result = call(*link_);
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

ResultCode ProtocolSession::RequestRead(uint16_t table, Telegram& telegram)
{
    return CallLink([&](ZRP::ZRP_LINK& link)
                    { return link.WR_RD_Table(table, 1, telegram.LengthByte(), telegram.Data()); });
}

ResultCode ProtocolSession::RequestWrite(uint16_t table, Telegram& telegram)
{
    return CallLink([&](ZRP::ZRP_LINK& link)
                    { return link.WR_RD_Table(table, 0, telegram.LengthByte(), telegram.Data()); });
}

ResultCode ProtocolSession::ReadPage(uint8_t page, uint32_t address, Telegram& telegram)
{
    return CallLink(
        [&](ZRP::ZRP_LINK& link) {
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
        return Result::Ok;
    Telegram readBack;
    readBack.SetLength(telegram.GetLength());
    if (const ResultCode result = ReadPage(kFlashPage, address, readBack))
        return result;
    return readBack.Equals(telegram) ? Result::Ok : Result::FlashVerifyFailed;
}

ResultCode ProtocolSession::SendCommand(uint8_t command)
{
    Telegram telegram;
    telegram.Assign(&command, 1);
    const ResultCode result = WriteTable(kCommandTable, telegram);
    if (result == Result::Ok && command == kRestartCommand)
        Close();
    return result;
}
