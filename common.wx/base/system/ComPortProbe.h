#pragma once
#include <wx/string.h>

#include <cstdint>

// Names and presence of serial ports. A port is named by its number ("COM3" = port 3); the device
// behind a number is the one the link library maps it to (ZRP::ComPortPath).

// "COM<n>", the name shown to the user.
wxString FormatComPortName(uint16_t port);
// The device path of the port; empty when the number maps to nothing.
wxString FormatComDeviceName(uint16_t port);
// True when the device is a terminal that can be opened for reading and writing and taken for
// exclusive use right now. A port held by another program counts as absent, and so does an on-board
// serial port without hardware behind it.
bool ComPortExists(const wxString& devicePath);
// ComPortExists(FormatComDeviceName(port)).
bool ProbeComPort(uint16_t port);
