#pragma once
// The built program as a child process in a work folder with a private configuration folder. When the
// program has ended (or is killed), a critical, a GTK size warning or a wx assertion on its error
// stream fails the running test.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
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

// The program started as RunProgram starts it, without waiting for its end; the test waits for it
// with a time-out. A process still running when the object goes is killed.
class ProgramProcess
{
public:
    ProgramProcess(const std::string& work, const std::string& config, const std::string& arguments,
                   const std::string& environment = std::string());
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // The program's process id (the shell that starts it is replaced by it); -1 when not started.
    pid_t Pid() const { return m_pid; }
    bool Running();
    // Waits up to the time-out for the end; true when the program ended. Result() then holds its
    // exit status.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // Kills the program if it still runs and waits for it.
    void Kill();
    // The exit status (-1 while it runs or when it did not exit normally) and the output so far.
    ChildRun Result() const;

private:
    std::string m_work;
    pid_t m_pid = -1;
    int m_status = -1;
};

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
