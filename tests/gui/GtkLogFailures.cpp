/*
 * Hands each structured GLib message to the default writer, then lets GtkLogFailure decide whether
 * it counts as a failure. A failure goes to the running test or, when there is none, into
 * s_outside until it is taken.
 */
#include "GtkLogFailures.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

namespace testsupport
{
namespace
{
// Guards s_outside, because GLib calls the writer on whichever thread logs.
std::mutex s_outsideLock;
std::vector<std::string> s_outside;

GLogWriterOutput WriteAndCheck(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const GLogWriterOutput written = g_log_writer_default(level, fields, count, data);
    const std::string failure =
        GtkLogFailure(level, LogField(fields, count, "GLIB_DOMAIN"), LogField(fields, count, "MESSAGE"));
    if (failure.empty())
        return written;
    // Null outside a test's run, when there is no test that the failure could be charged to.
    if (testing::UnitTest::GetInstance()->current_test_info())
    {
        ADD_FAILURE() << failure;
    }
    else
    {
        const std::lock_guard<std::mutex> lock(s_outsideLock);
        s_outside.push_back(failure);
    }
    return written;
}
} // namespace

std::string LogField(const GLogField* fields, gsize count, const char* key)
{
    for (gsize i = 0; i < count; ++i)
    {
        if (std::strcmp(fields[i].key, key) != 0 || !fields[i].value)
            continue;
        const auto* text = static_cast<const char*>(fields[i].value);
        // A negative length marks zero-terminated text; otherwise the value has exactly that many
        // bytes and may lack a terminator.
        return fields[i].length < 0 ? std::string(text) : std::string(text, fields[i].length);
    }
    return std::string();
}

void InstallGtkLogFailures()
{
    g_log_set_writer_func(WriteAndCheck, nullptr, nullptr);
}

std::string GtkLogFailure(int level, const std::string& domain, const std::string& message)
{
    const std::string name = domain.empty() ? "GLib" : domain;
    // The level is a bit set that can carry flags such as G_LOG_FLAG_FATAL, so it is masked, not
    // compared.
    if (level & G_LOG_LEVEL_CRITICAL)
        return name + "-CRITICAL: " + message;
    if ((level & G_LOG_LEVEL_WARNING) && domain == "Gtk")
        return name + "-WARNING: " + message;
    return std::string();
}

std::vector<std::string> TakeGtkLogFailuresOutsideTests()
{
    const std::lock_guard<std::mutex> lock(s_outsideLock);
    std::vector<std::string> taken;
    taken.swap(s_outside);
    return taken;
}
} // namespace testsupport
