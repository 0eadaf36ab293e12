/*
 * Builds an in-memory drive whose tables hold fixed identification, version, device-type and MMI
 * bytes, so that a session has something to read without hardware.
 */
#include "ScriptedSession.h"

#include "device/records/ParameterRecord.h"

#include <cstring>

namespace testsupport
{
std::shared_ptr<ScriptedDrive> ScriptedSession::MakeDrive(uint16_t versionWord, uint8_t deviceType)
{
    auto drive = std::make_shared<ScriptedDrive>();
    LinkBytes identification(32, 0);
    std::memcpy(identification.data() + 11, "DRV40", 5);
    std::memcpy(identification.data() + 16, "E-12", 4);
    drive->tables[2] = identification;
    LinkBytes version(40, 0);
    // The word is stored low byte first: 0x0388 becomes 88 03.
    version[0] = static_cast<uint8_t>(versionWord);
    version[1] = static_cast<uint8_t>(versionWord >> 8);
    drive->tables[89] = version;
    drive->tables[179] = {deviceType};
    MMIRecord identity;
    identity.SetIndex(31);
    identity.SetText("Pump station 7");
    drive->tables[90] = LinkBytes(identity.Data(), identity.Data() + MMIRecord::kSize);
    return drive;
}
} // namespace testsupport
