#include "device/commands/ComThreadFactory.h"

#include "device/commands/DrevanComThread.h"
#include "device/protocol/ProtocolSession.h"

#include <memory>
#include <utility>

namespace
{
ComThreadFactory& Installed()
{
    static ComThreadFactory factory;
    return factory;
}
} // namespace

ComThreadFactory InstallComThreadFactory(ComThreadFactory factory)
{
    return std::exchange(Installed(), std::move(factory));
}

DrevanComThread* CreateComThread()
{
    // An installed factory stands in for the real session, so it is asked only when one may exist.
    if (!ProtocolSession::CanCreateRealSession())
        return nullptr;
    if (Installed())
        return Installed()(false);
    return new DrevanComThread(std::make_unique<ProtocolSession>());
}

DrevanComThread* CreateSimulatorComThread()
{
    if (Installed())
        return Installed()(true);
    return new DrevanComThread(std::make_unique<ProtocolSession>());
}
