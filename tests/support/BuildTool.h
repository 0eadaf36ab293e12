#pragma once
#include <string>
#include <vector>

namespace testsupport
{
// Runs one of the build's generator programs (build/tools/<name>) with the arguments and waits
// for it; its exit code, or -1 when it did not run or did not exit.
int RunBuildTool(const std::string& name, const std::vector<std::string>& arguments);
} // namespace testsupport
