#pragma once
// One registration of a window that the device document tells about a datum.
#include <cstdint>

class wxEvtHandler;

struct ValueListener
{
    wxEvtHandler* handler = nullptr; // not owned; gets no event when null
    int32_t eventId = 0;             // id of the command-enter event posted to the handler
    uint32_t nativeId = 0;           // the datum listened for; 0 for scope listeners
};
