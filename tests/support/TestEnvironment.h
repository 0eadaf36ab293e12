#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace testsupport
{
// A wx assertion inside a test becomes a test failure instead of a dialog or an abort.
void InstallAssertFailureHandler();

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
