#pragma once
// The built program as a child process in a work folder with a private configuration folder.
#include <gtest/gtest.h>

#include <string>

namespace testsupport
{
struct ChildRun
{
    int status = -1; // the exit status, -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// The program beside the test binary.
std::string ProgramPath();
// The whole file, empty when it cannot be read.
std::string ReadFileText(const std::string& path);
// Runs the program in the work folder with XDG_CONFIG_HOME set to the configuration folder and the
// extra environment assignments ("NAME='value' ..."); arguments are written as for the shell.
// Standard output and standard error are kept in the work folder.
ChildRun RunProgram(const std::string& work, const std::string& config, const std::string& arguments,
                    const std::string& environment = std::string());

// A test of program runs: a fresh work folder and configuration folder per test.
class ProgramRunTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ChildRun Start(const std::string& arguments) { return RunProgram(m_work, m_config, arguments); }

    std::string m_config;
    std::string m_work;
};
} // namespace testsupport
