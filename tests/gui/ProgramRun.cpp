/*
 * Runs the built program as a child process, with its output redirected by the shell into files in
 * the work folder. RunProgram blocks until the child ends, while ProgramProcess runs it alongside
 * the test, polls it and kills it on destruction if it still runs. Once a child has ended, toolkit
 * complaints on its error stream become failures of the running test. Runs that share a work
 * folder overwrite each other's output files.
 */
#include "gui/ProgramRun.h"

#include "common.wx/base/system/FileUtilities.h"
#include "support/TestEnvironment.h"
#include "support/ToolkitComplaints.h"

#include <wx/filename.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport
{
namespace
{
constexpr std::chrono::milliseconds kExitPoll{20};

std::string OutPath(const std::string& work)
{
    return work + "/stdout.txt";
}

std::string ErrPath(const std::string& work)
{
    return work + "/stderr.txt";
}

// The shell command of a program run; with replaceShell the shell becomes the program (exec).
std::string ProgramCommand(const std::string& work, const std::string& config, const std::string& arguments,
                           const std::string& environment, bool replaceShell)
{
    // The folders stand in single quotes, so blanks in them are kept. The environment and
    // arguments are unquoted and are split by the shell, as in LANG=C LC_ALL=C.
    return "cd '" + work + "' && XDG_CONFIG_HOME='" + config + "' " + environment +
           (replaceShell ? " exec '" : " '") + ProgramPath() + "' " + arguments + " >'" + OutPath(work) +
           "' 2>'" + ErrPath(work) + "' </dev/null";
}

int ExitStatus(int raw)
{
    // A process that exits with 3 gives 3; one ended by a signal has no exit code and gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A critical, a GTK size warning or a wx assertion on the ended program's error stream fails the
// running test.
void FailOnToolkitComplaints(const std::string& errorStream)
{
    for (const std::string& line : FindToolkitComplaints(errorStream))
        ADD_FAILURE() << "the program wrote on its error stream: " << line;
}
} // namespace

std::string ProgramPath()
{
    return wxFileName(GetExecutableDir(), "DREVANpc").GetFullPath().ToStdString();
}

std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ChildRun RunProgram(const std::string& work, const std::string& config, const std::string& arguments,
                    const std::string& environment)
{
    const std::string command = ProgramCommand(work, config, arguments, environment, false);
    ChildRun run;
    run.status = ExitStatus(std::system(command.c_str()));
    run.out = ReadFileText(OutPath(work));
    run.err = ReadFileText(ErrPath(work));
    FailOnToolkitComplaints(run.err);
    return run;
}

ProgramProcess::ProgramProcess(const std::string& work, const std::string& config,
                               const std::string& arguments, const std::string& environment)
    : m_work(work)
{
    // With exec the shell's process becomes the program, so m_pid names the program itself and
    // Kill reaches it directly.
    const std::string command = ProgramCommand(work, config, arguments, environment, true);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&m_pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        m_pid = -1;
}

ProgramProcess::~ProgramProcess()
{
    Kill();
}

bool ProgramProcess::Running()
{
    if (m_pid <= 0)
        return false;
    int raw = 0;
    const pid_t waited = waitpid(m_pid, &raw, WNOHANG);
    if (waited == 0)
        return true;
    // waitpid has collected the child by now, so its status must be kept here. Clearing m_pid
    // makes later calls return early and reports the complaints once.
    m_status = waited == m_pid ? ExitStatus(raw) : -1;
    m_pid = -1;
    FailOnToolkitComplaints(ReadFileText(ErrPath(m_work)));
    return false;
}

bool ProgramProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kExitPoll);
    }
    return true;
}

void ProgramProcess::Kill()
{
    if (m_pid <= 0)
        return;
    // SIGKILL cannot be caught, and the blocking wait then collects the child so that no zombie
    // stays behind.
    kill(m_pid, SIGKILL);
    int raw = 0;
    waitpid(m_pid, &raw, 0);
    m_pid = -1;
    m_status = -1;
    FailOnToolkitComplaints(ReadFileText(ErrPath(m_work)));
}

ChildRun ProgramProcess::Result() const
{
    ChildRun run;
    // While the program runs the status is -1 and the texts hold what it has written so far.
    run.status = m_pid > 0 ? -1 : m_status;
    run.out = ReadFileText(OutPath(m_work));
    run.err = ReadFileText(ErrPath(m_work));
    return run;
}

void ProgramRunTest::SetUp()
{
    m_config = MakeTempDir("drevan-config");
    m_work = MakeTempDir("drevan-work");
    ASSERT_TRUE(wxFileExists(ProgramPath())) << ProgramPath();
}

void ProgramRunTest::TearDown()
{
    RemoveTree(m_config);
    RemoveTree(m_work);
}
} // namespace testsupport
