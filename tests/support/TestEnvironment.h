#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace testsupport
{
// A wx assertion inside a test becomes a test failure instead of a dialog or an abort.
void InstallAssertFailureHandler();

// Sets an environment variable (or removes it, for null) and restores it when the scope ends.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Points XDG_CONFIG_HOME at a fresh temporary folder; returns it.
std::string UsePrivateConfigFolder();

// A fresh temporary folder, removed by RemoveTree.
std::string MakeTempDir(const std::string& prefix = "drevan-test");
void RemoveTree(const std::string& path);

// Folder of checked-in test fixtures (tests/data).
std::string TestDataDir();

// Polls pred until it holds or the deadline passes; idle() runs between polls.
bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout,
               const std::function<void()>& idle = {});
} // namespace testsupport
