/*
 * Runs fake_drive_peer from the test binary's folder with its standard output on a pipe, and takes
 * the port folder from the first line it writes. The constructor blocks until that line, the end
 * of the output or the timeout. A peer that gave no usable line still has its process id kept, so
 * the destructor ends it through Stop.
 */
#include "gui/DrivePeerProcess.h"

#include "common.wx/base/system/FileUtilities.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace testsupport
{
namespace
{
constexpr std::chrono::seconds kStartTimeout{10};
const std::string kComDirPrefix = "ZRP_COM_DIR=";

// The first line the peer writes, or empty when none comes in time.
std::string ReadFirstLine(int fd)
{
    // One deadline covers the whole line, however many pieces it arrives in.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    std::string line;
    while (line.find('\n') == std::string::npos)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd ready{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the loop's head, where the time left
        // decides.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[256];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        // End of output before a newline: the peer has ended or closed its output, so a partial
        // line is dropped.
        if (count <= 0)
            return {};
        line.append(buffer, static_cast<size_t>(count));
    }
    return line.substr(0, line.find('\n'));
}
} // namespace

DrivePeerProcess::DrivePeerProcess(const std::vector<std::string>& arguments)
{
    const std::string program = wxFileName(GetExecutableDir(), "fake_drive_peer").GetFullPath().ToStdString();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the peer; the copy that dup2 makes on its standard
    // output does not carry the flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, a peer that died early would never show as end of
    // output in ReadFirstLine.
    close(pipeFds[1]);
    m_output = pipeFds[0];
    if (spawned != 0)
    {
        m_pid = -1;
        return;
    }
    const std::string line = ReadFirstLine(m_output);
    // Searching backwards from position 0 matches at the start only: "ZRP_COM_DIR=/tmp/a" gives
    // "/tmp/a".
    if (line.rfind(kComDirPrefix, 0) == 0)
        m_comDir = line.substr(kComDirPrefix.size());
}

DrivePeerProcess::~DrivePeerProcess()
{
    Stop();
    if (m_output >= 0)
        close(m_output);
}

int DrivePeerProcess::Stop()
{
    if (m_pid <= 0)
        return -1;
    kill(m_pid, SIGTERM);
    // A stopped process does not act on SIGTERM until it is continued.
    kill(m_pid, SIGCONT);
    int raw = 0;
    const pid_t waited = waitpid(m_pid, &raw, 0);
    // The id may be reused once the peer is reaped; -1 makes later Stop, Pause and Resume calls
    // send nothing.
    m_pid = -1;
    return waited > 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void DrivePeerProcess::Pause()
{
    if (m_pid > 0)
        kill(m_pid, SIGSTOP);
}

void DrivePeerProcess::Resume()
{
    if (m_pid > 0)
        kill(m_pid, SIGCONT);
}
} // namespace testsupport
