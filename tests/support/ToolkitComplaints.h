#pragma once
// What the toolkit and wxWidgets write when a widget is given less room than it needs or code breaks
// an assertion. Window tests and tests of the program fail on these.
#include <string>
#include <vector>

namespace testsupport
{
// The start of the line in which the program reports a wx assertion on its error stream.
extern const char* const kWxAssertionPrefix;

// A GTK warning about a widget given less room than it needs, e.g. "Negative content height -1
// (allocation 9, extents 5x5) while allocating gadget (node button, owner GtkButton)".
bool IsToolkitSizeWarning(const std::string& message);

// The lines of a program's error stream that fail a test of the program: a Gtk-CRITICAL, a GTK size
// warning and a line that begins with the program's report of a wx assertion.
std::vector<std::string> FindToolkitComplaints(const std::string& errorStream);
} // namespace testsupport
