/*
 * Helpers that keep tests apart from the user's environment and from each other: temporary
 * folders, environment variables, wx assertions and timed waiting. ScopedEnv undoes its change,
 * whereas UsePrivateConfigFolder leaves its variable set and its folder for the caller to remove.
 */
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace testsupport
{
namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}
} // namespace

void InstallAssertFailureHandler()
{
    wxSetAssertHandler(FailOnAssert);
}

std::string MakeTempDir(const std::string& prefix)
{
    // mkdtemp overwrites the X characters in place, so it needs this writable string, which then
    // holds the real path.
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data()))
        return {};
    return tmpl;
}

void RemoveTree(const std::string& path)
{
    std::error_code ec;
    if (!path.empty())
        std::filesystem::remove_all(path, ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    // Copied before the change below, since setenv may invalidate the pointer. An unset variable
    // leaves m_old empty, so the destructor removes it rather than setting it to "".
    if (const char* old = std::getenv(name))
        m_old = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

std::string UsePrivateConfigFolder()
{
    std::string dir = MakeTempDir("drevan-config");
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    return dir;
}

std::string TestDataDir()
{
    const char* dir = std::getenv("DREVAN_TEST_DATA");
    return dir ? dir : DREVAN_TEST_DATA_DEFAULT;
}

bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout,
               const std::function<void()>& idle)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        // Tested before the deadline, so even a zero timeout polls once.
        if (pred())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (idle)
            idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
} // namespace testsupport
