/*
 * Keeps the factory list in a function-local static, which exists whichever source file's factory
 * registers first.
 */
#include "items/ControlItemRegistry.h"

std::vector<ControlItemFactory*>& ControlItemRegistry::Factories()
{
    static std::vector<ControlItemFactory*> factories;
    return factories;
}

void ControlItemRegistry::Register(ControlItemFactory* factory)
{
    Factories().push_back(factory);
}

const std::vector<ControlItemFactory*>& ControlItemRegistry::GetFactories()
{
    return Factories();
}
