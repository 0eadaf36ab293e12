/*
 * Swaps in its own communication-thread factory on construction and puts the previous one back on
 * destruction, so overlapping instances must end in reverse order.
 */
#include "ScriptedThreads.h"

#include "device/commands/DrevanComThread.h"

namespace testsupport
{
ScriptedThreads::ScriptedThreads(std::shared_ptr<ScriptedDrive> scripted) : drive(std::move(scripted))
{
    m_previous = InstallComThreadFactory(
        [this](bool simulated) -> DrevanComThread*
        {
            // Counted before the refusal, so refused requests show up in made too.
            ++made;
            if (refuse)
                return nullptr;
            if (simulated)
                return new DrevanComThread(std::make_unique<ProtocolSession>());
            return new DrevanComThread(std::make_unique<ScriptedSession>(drive));
        });
}

ScriptedThreads::~ScriptedThreads()
{
    InstallComThreadFactory(m_previous);
}
} // namespace testsupport
