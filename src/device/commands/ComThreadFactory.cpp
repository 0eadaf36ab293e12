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
    if (Installed())
        return Installed()(false);
    if (!ProtocolSession::CanCreateRealSession())
        return nullptr;
    return new DrevanComThread(std::make_unique<ProtocolSession>());
}

DrevanComThread* CreateSimulatorComThread()
{
    if (Installed())
        return Installed()(true);
    return new DrevanComThread(std::make_unique<ProtocolSession>());
}
