#pragma once
// GTK's complaints fail the running window test. A GLib log writer sees every message of the toolkit
// and of GLib: a critical of any library ("Gtk-CRITICAL: <message>") and a Gtk-WARNING
// ("Gtk-WARNING: <message>"), GTK's warnings about sizes among them, fail the test that runs when
// it comes. Each message is still written as GLib writes it.
#include <string>
#include <vector>

struct _GLogField;

namespace testsupport
{
// Installs the writer; once per process, and only where no other code takes GLib's log writer.
void InstallGtkLogFailures();

// The failure text of a message of that GLib log level (GLogLevelFlags) and domain ("Gtk", "GLib",
// ...), empty when the message fails no test.
std::string GtkLogFailure(int level, const std::string& domain, const std::string& message);

// The text of the field of a structured log message ("MESSAGE", "GLIB_DOMAIN"); empty without it.
std::string LogField(const _GLogField* fields, unsigned long count, const char* key);

// The failures of messages that came while no test ran (start-up and clean-up of the test program);
// cleared by the call.
std::vector<std::string> TakeGtkLogFailuresOutsideTests();
} // namespace testsupport
