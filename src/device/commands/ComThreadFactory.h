#pragma once
// Where the communication threads of the device documents come from. The program uses the default
// (a real session, or the simulator); tests install a factory that hands out scripted threads.
#include <functional>

class DrevanComThread;

// Makes a thread for the simulator (simulated true) or for a real drive; null when refused.
using ComThreadFactory = std::function<DrevanComThread*(bool simulated)>;

// Installs the factory that CreateComThread and CreateSimulatorComThread use from now on and
// returns the one installed before; an empty factory restores the default. GUI thread only.
ComThreadFactory InstallComThreadFactory(ComThreadFactory factory);
