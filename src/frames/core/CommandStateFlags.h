#pragma once
// What the main frame's command state depends on, computed from its document.
#include <cstdint>

struct CommandStateFlags
{
    bool ready = false;
    bool actualValues = false;
    bool parameters = false;
    bool online = false;
    bool errorState = false;
    bool oscilloscope = false;
    bool scopeDocument = false;
    bool deviceOrParameterDocument = false;
    bool motorOrDownloadDocument = false;
    bool connected = false;
    // A ready online document that holds its communication link, connected or not: the transfer
    // commands take it off its port for their run.
    bool holdsLink = false;
    bool etherCat = false;
    bool profinet = false;
    bool hasDocument = false;
    // The side bar exists, or a centre panel that needs periodic values.
    bool valuesNeeded = false;
};

// The PROFINET item: a ready, connected device whose mark (the value of 0x700C1) is 21, or whose
// firmware is below 3.86 while the mark is not 4711. An invalid firmware is never "below".
bool IsProfinetShown(bool ready, bool connected, uint32_t mark, uint32_t firmwareVersion);
