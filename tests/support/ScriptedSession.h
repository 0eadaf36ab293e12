#pragma once
// A protocol session whose real ports reach a scripted drive in memory.
#include "ScriptedLink.h"
#include "device/protocol/ProtocolSession.h"

#include <memory>

namespace testsupport
{
class ScriptedSession : public ProtocolSession
{
public:
    explicit ScriptedSession(std::shared_ptr<ScriptedDrive> drive = std::make_shared<ScriptedDrive>())
        : m_drive(std::move(drive))
    {
    }

    ScriptedDrive& Drive() { return *m_drive; }

    // A drive with identification, the version word, the device-type byte and MMI record 31.
    static std::shared_ptr<ScriptedDrive> MakeDrive(uint16_t versionWord = 0x0388, uint8_t deviceType = 2);

protected:
    std::unique_ptr<ZRP::ZRP_LINK> CreateLink(int port) override
    {
        if (port == kSimulatorPort)
            return ProtocolSession::CreateLink(port);
        return std::make_unique<ScriptedLink>(m_drive);
    }

private:
    std::shared_ptr<ScriptedDrive> m_drive;
};
} // namespace testsupport
