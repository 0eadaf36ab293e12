#include "common.wx/base/system/ComPortProbe.h"

#include "link/ComPortPath.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
// The on-board ports /dev/ttyS* (major 4, minors from 64) exist whether or not a UART answers;
// the driver reports an unknown port type for those without one.
bool IsPhantomOnBoardPort(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || major(st.st_rdev) != 4 || minor(st.st_rdev) < 64)
        return false;
    struct serial_struct info = {};
    return ioctl(fd, TIOCGSERIAL, &info) != 0 || info.type == PORT_UNKNOWN;
}
} // namespace

wxString FormatComPortName(uint16_t port)
{
    return wxString::Format("COM%u", static_cast<unsigned>(port));
}

wxString FormatComDeviceName(uint16_t port)
{
    return wxString::FromUTF8(ZRP::ComPortPath(port));
}

bool ComPortExists(const wxString& devicePath)
{
    if (devicePath.empty())
        return false;
    const int fd = open(devicePath.utf8_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool usable = isatty(fd) && flock(fd, LOCK_EX | LOCK_NB) == 0 && !IsPhantomOnBoardPort(fd);
    close(fd);
    return usable;
}

bool ProbeComPort(uint16_t port)
{
    return ComPortExists(FormatComDeviceName(port));
}
