#pragma once
// What the toolkit and wxWidgets write when code breaks an assertion or a widget is given less room
// than it needs: the one list of the lines that fail a run of the program, in the window tests and in
// the program runs of scripts/test.sh (through the filter program toolkit_complaints).
#include <string>
#include <vector>

namespace testsupport
{
// The start of the line in which the program reports a wx assertion on its error stream.
extern const char* const kWxAssertionPrefix;

// A GTK warning about a widget given less room than it needs, e.g. "Negative content height -1
// (allocation 9, extents 5x5) while allocating gadget (node button, owner GtkButton)".
bool IsToolkitSizeWarning(const std::string& message);

// Whether the line of a program's error stream fails a test of the program: a critical that GTK,
// GLib or another library logs ("Gtk-CRITICAL **", "GLib-GObject-CRITICAL **", "** (...): CRITICAL
// **"), a Gtk-WARNING about sizes, or a line that begins with the program's report of a wx assertion.
bool IsToolkitComplaint(const std::string& line);

// The lines of a program's error stream that fail a test of the program.
std::vector<std::string> FindToolkitComplaints(const std::string& errorStream);
} // namespace testsupport
