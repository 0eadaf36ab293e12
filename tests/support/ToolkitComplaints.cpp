#include "ToolkitComplaints.h"

#include <sstream>

namespace testsupport
{
const char* const kWxAssertionPrefix = "wx assertion failed: ";

bool IsToolkitSizeWarning(const std::string& message)
{
    static const char* const kPatterns[] = {
        "Negative content width", "Negative content height",
        // A negative size, and (in GTK's debugging builds) a size below the widget's minimum.
        "attempt to allocate widget with width", "attempt to underallocate", "Allocating size to"};
    for (const char* pattern : kPatterns)
        if (message.find(pattern) != std::string::npos)
            return true;
    return false;
}

bool IsToolkitComplaint(const std::string& line)
{
    // GLib writes a message of level critical as "[Domain-]CRITICAL **: ", whatever its domain.
    return line.find("CRITICAL **") != std::string::npos ||
           (line.find("Gtk-WARNING") != std::string::npos && IsToolkitSizeWarning(line)) ||
           line.rfind(kWxAssertionPrefix, 0) == 0;
}

std::vector<std::string> FindToolkitComplaints(const std::string& errorStream)
{
    std::vector<std::string> complaints;
    std::istringstream lines(errorStream);
    std::string line;
    while (std::getline(lines, line))
        if (IsToolkitComplaint(line))
            complaints.push_back(line);
    return complaints;
}
} // namespace testsupport
