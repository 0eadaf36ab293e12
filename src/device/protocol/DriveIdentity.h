#pragma once
// What tells one drive from another on a port, as a session reads it at connect: the identification
// and version records, the identity text, the device type and the fieldbus module. The identity text
// and the module are read apart from the rest; a part whose read the drive refused or left
// unanswered is unknown, and an unknown part tells no drive from another.
#include "device/records/DeviceRecord.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>

struct DriveIdentity
{
    IdentificationRecord identification;
    VersionRecord version;
    bool identityTextAsked = false;       // MMI record 31 was asked for
    std::optional<wxString> identityText; // the session's identity text, when MMI record 31 was read
    int deviceType = 0;
    bool deviceTypeRead = false;            // the firmware has the device-type table
    bool moduleAsked = false;               // the firmware reports a fieldbus module
    std::optional<uint32_t> fieldbusModule; // the module the drive reported, when asked

    // The identification's device type and serial text.
    wxString GetSerialText() const;
    uint32_t GetFirmwareVersion() const;

    // Every part the same, where both know it.
    bool IsSameDrive(const DriveIdentity& other) const;
    // The same drive with a firmware of its own choice, as after a firmware update: the serial
    // text, and the device type and module where both firmwares report them.
    bool IsSameDriveWithAnyFirmware(const DriveIdentity& other) const;
    // The drive refused the read of its identity text, or of the fieldbus module its firmware
    // reports.
    bool WithholdsIdentityText() const { return identityTextAsked && !identityText; }
    bool WithholdsModule() const { return moduleAsked && !fieldbusModule; }
    // The parts that this identity withholds, taken from the other one where it knows them.
    void FillWithheldFrom(const DriveIdentity& other);
};
