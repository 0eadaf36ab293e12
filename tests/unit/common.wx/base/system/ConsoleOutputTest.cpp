/*
 * Checks where console lines go and what the history keeps. Tests that need control of standard
 * output fork a child with pipes in place of its streams and judge the collected text and the exit
 * code; the others run in the test process with standard error silenced. The history is shared by
 * the whole process, so the tests look at its last lines or its size and do not expect it to start
 * empty.
 */
#include "common.wx/base/system/ConsoleOutput.h"

#include <gtest/gtest.h>
#include <wx/msgout.h>

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct ChildOutput
{
    std::string out;
    std::string err;
    // The raw value from waitpid. The initial -1 is no normal exit, so WIFEXITED also catches a
    // child that was never started.
    int status = -1;
};

std::string Drain(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    // read returns 0 once no process holds the write end any more, so the parent must have closed
    // its own copy before this is called.
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    close(fd);
    return text;
}

// Runs body in a child process whose standard output and error are pipes (standard output
// closed when closeStdout), and returns what it wrote. The child ends with _exit, which flushes
// no stream: only lines that were flushed at once arrive.
template <typename Body>
ChildOutput RunChild(Body body, bool closeStdout = false)
{
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        // Comes after the dup2 calls, which would open descriptor 1 again.
        if (closeStdout)
            close(STDOUT_FILENO);
        body();
        _exit(0);
    }
    close(out[1]);
    close(err[1]);
    ChildOutput result;
    result.out = Drain(out[0]);
    result.err = Drain(err[0]);
    // Waiting comes after reading, since a child blocked on a full pipe would not reach its exit.
    waitpid(child, &result.status, 0);
    return result;
}

// Sends standard error to /dev/null for the scope (lines without a console go there).
class QuietStderr
{
public:
    // The duplicate keeps the original stream open while descriptor 2 points elsewhere, so the
    // destructor can put it back.
    QuietStderr() : m_saved(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr()
    {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};
} // namespace

TEST(ConsoleOutput, LinesReachTheConsoleOfTheChildAtOnce)
{
    const ChildOutput child = RunChild(
        []
        {
            // The child reports a failed check through its exit code, since a gtest failure
            // recorded there would be lost with the process.
            if (!AttachParentConsole())
                _exit(3);
            WriteConsoleLine("first");
            WriteConsoleError("bad file");
            WriteConsoleLine(wxString::FromUTF8("Grüße ") + wxUniChar(0x1F600));
            wxMessageOutput::Get()->Printf("usage %d", 3);
        });
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(WEXITSTATUS(child.status), 0);
    // The literal is split after \x9F because the e that follows is a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(child.out, "first\nGr\xC3\xBC\xC3\x9F"
                         "e \xF0\x9F\x98\x80\nusage 3\n");
    EXPECT_EQ(child.err, "Error: bad file\n");
}

TEST(ConsoleOutput, WithoutAConsoleLinesAreMarked)
{
    const ChildOutput child = RunChild(
        []
        {
            if (AttachParentConsole())
                _exit(3);
            WriteConsoleLine("line");
            WriteConsoleError("oops");
            // The history has both all the same (after what earlier tests in this process wrote).
            const wxArrayString& lines = GetConsoleLines();
            const size_t n = lines.size();
            _exit(n >= 2 && lines[n - 2] == "line" && lines[n - 1] == "Error: oops" ? 0 : 4);
        },
        true);
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(WEXITSTATUS(child.status), 0);
    EXPECT_EQ(child.err, "Console: line\nConsole: Error: oops\n");
}

TEST(ConsoleOutput, ErrorLinesCarryThePrefixInTheHistory)
{
    QuietStderr quiet;
    EXPECT_EQ(GetConsoleErrorPrefix(), "Error: ");
    WriteConsoleError("x");
    WriteConsoleLine("y");
    const wxArrayString& lines = GetConsoleLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Error: x");
    EXPECT_EQ(lines.Last(), "y");
}

TEST(ConsoleOutput, HistoryDropsTheOldestHundredWhenFull)
{
    QuietStderr quiet;
    const wxArrayString& lines = GetConsoleLines();
    wxString hundredth;
    // Runs until the size is reached and not a fixed number of times, because earlier tests may
    // have added lines. lines is a reference, so it grows along.
    for (int i = 0; lines.size() < 10001; ++i)
        WriteConsoleLine(wxString::Format("line %d", i));
    ASSERT_EQ(lines.size(), 10001u); // not trimmed yet
    // Copied now because the next line shifts the entries: 10001 - 100 + 1 = 9902, and what was at
    // index 100 is then at 0.
    hundredth = lines[100];
    WriteConsoleLine("last");
    EXPECT_EQ(lines.size(), 9902u);
    EXPECT_EQ(lines[0], hundredth);
    EXPECT_EQ(lines.Last(), "last");
}

TEST(ConsoleOutput, HookRunsAfterEveryLine)
{
    QuietStderr quiet;
    int calls = 0;
    wxString seen;
    SetConsoleHistoryHook(
        [&]
        {
            ++calls;
            seen = GetConsoleLines().Last();
        });
    WriteConsoleLine("a");
    WriteConsoleError("b");
    // The hook holds references to the locals above, so it must be removed before they go out of
    // scope.
    SetConsoleHistoryHook(nullptr);
    WriteConsoleLine("c");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, "Error: b");
}
