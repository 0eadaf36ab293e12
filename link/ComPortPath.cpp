/*
 * Looks in the override folder first and then maps fixed number ranges to device names, without
 * checking that those devices exist.
 */
#include "link/ComPortPath.h"

#include <cstdlib>
#include <sys/stat.h>

namespace ZRP
{
std::string ComPortPath(int port)
{
    if (port < 1)
        return {};
    const char* dir = std::getenv("ZRP_COM_DIR");
    if (dir && *dir)
    {
        std::string entry = std::string(dir) + "/COM" + std::to_string(port);
        struct stat st;
        // lstat looks at the entry itself, so a symbolic link counts even while its target is
        // missing.
        if (lstat(entry.c_str(), &st) == 0)
            return entry;
    }
    if (port <= 16)
        return "/dev/ttyUSB" + std::to_string(port - 1);
    if (port <= 32)
        return "/dev/ttyACM" + std::to_string(port - 17);
    if (port <= 64)
        return "/dev/ttyS" + std::to_string(port - 33);
    return {};
}
} // namespace ZRP
