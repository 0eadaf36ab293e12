/*
 * Compares drive identities in a strict and a firmware-tolerant way and completes one from
 * another.
 */
#include "device/protocol/DriveIdentity.h"

#include "device/records/FirmwareVersion.h"
#include "device/records/RecordTexts.h"

namespace
{
// Not transitive: "A" matches an unknown part and that matches "B", though "A" and "B" differ.
template <class T>
bool SameWhereBothKnown(const std::optional<T>& a, const std::optional<T>& b)
{
    return !a || !b || *a == *b;
}
} // namespace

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
    // The two flags must agree as well, so a drive that gained the device-type table fails here.
    return identification == other.identification && version == other.version &&
           SameWhereBothKnown(identityText, other.identityText) && deviceTypeRead == other.deviceTypeRead &&
           deviceType == other.deviceType && moduleAsked == other.moduleAsked &&
           SameWhereBothKnown(fieldbusModule, other.fieldbusModule);
}

bool DriveIdentity::IsSameDriveWithAnyFirmware(const DriveIdentity& other) const
{
    if (GetSerialText() != other.GetSerialText())
        return false;
    // A firmware without the table leaves the type at 0, which must not count as a difference.
    if (deviceTypeRead && other.deviceTypeRead && deviceType != other.deviceType)
        return false;
    return SameWhereBothKnown(fieldbusModule, other.fieldbusModule);
}

void DriveIdentity::FillWithheldFrom(const DriveIdentity& other)
{
    // Only a part that was asked for and not given is taken over.
    if (WithholdsIdentityText())
        identityText = other.identityText;
    if (WithholdsModule())
        fieldbusModule = other.fieldbusModule;
}
