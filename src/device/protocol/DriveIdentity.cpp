#include "device/protocol/DriveIdentity.h"

#include "device/records/FirmwareVersion.h"
#include "device/records/RecordTexts.h"

wxString DriveIdentity::GetSerialText() const
{
    return FormatDeviceTypeText(identification);
}

uint32_t DriveIdentity::GetFirmwareVersion() const
{
    return VersionOfRecord(version);
}

bool DriveIdentity::IsSameDrive(const DriveIdentity& other) const
{
    return identification == other.identification && version == other.version &&
           identityText == other.identityText && deviceTypeRead == other.deviceTypeRead &&
           deviceType == other.deviceType && moduleAsked == other.moduleAsked &&
           fieldbusModule == other.fieldbusModule;
}

bool DriveIdentity::IsSameDriveWithAnyFirmware(const DriveIdentity& other) const
{
    if (GetSerialText() != other.GetSerialText())
        return false;
    if (deviceTypeRead && other.deviceTypeRead && deviceType != other.deviceType)
        return false;
    return !moduleAsked || !other.moduleAsked || fieldbusModule == other.fieldbusModule;
}
