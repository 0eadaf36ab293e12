#pragma once
// The process-wide list of control-item factories, in registration order. Made on the first
// registration (static initialisation may register before any other global exists); factories are
// static objects and are never removed.
#include <vector>

class ControlItemFactory;

class ControlItemRegistry
{
public:
    static void Register(ControlItemFactory* factory);
    static const std::vector<ControlItemFactory*>& GetFactories();

private:
    static std::vector<ControlItemFactory*>& Factories();
};
