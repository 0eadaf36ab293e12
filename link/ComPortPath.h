#pragma once
#include <string>

namespace ZRP
{
// Device path of serial port number port ("COM<port>"): the entry COM<port> in the folder named by
// ZRP_COM_DIR when there is one, else ports 1-16 are /dev/ttyUSB0-15, 17-32 /dev/ttyACM0-15 and
// 33-64 /dev/ttyS0-31. Empty when the number maps to nothing.
std::string ComPortPath(int port);
} // namespace ZRP
