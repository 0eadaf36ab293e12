#pragma once
// The stand-alone drive peer as a child process.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport
{
class DrivePeerProcess
{
public:
    // Starts the peer beside the test binary with the arguments and waits (bounded) for the line
    // that names its folder of ports; Running() tells whether that line came.
    explicit DrivePeerProcess(const std::vector<std::string>& arguments);
    // Stops the peer if it still runs.
    ~DrivePeerProcess();
    DrivePeerProcess(const DrivePeerProcess&) = delete;
    DrivePeerProcess& operator=(const DrivePeerProcess&) = delete;

    bool Running() const { return m_pid > 0 && !m_comDir.empty(); }
    // The folder the peer links its port in.
    const std::string& ComDir() const { return m_comDir; }
    pid_t Pid() const { return m_pid; }
    // The environment assignment for the program run.
    std::string Environment() const { return "ZRP_COM_DIR='" + m_comDir + "'"; }
    // Sends SIGTERM and waits for the peer, a paused one let go on to take it; its exit status, -1
    // when it did not exit normally.
    int Stop();
    // Stops the peer where it is (SIGSTOP): it answers nothing until Resume (SIGCONT).
    void Pause();
    void Resume();

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_comDir;
};
} // namespace testsupport
