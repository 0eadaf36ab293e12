/*
 * Checks the report of failed wx assertions: one line on the error stream, a record in the wx log,
 * and a program that goes on. The assertions run in a forked child, since the installed handler
 * and the redirected stream would otherwise stay in the test program. The child can tell its
 * outcome only through the pipe and its exit status, which RunChild() brings back as a ChildRun.
 */
#include "program/core/AssertionReport.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct ChildRun
{
    std::string err;
    int status = -1;
};

// Runs the body in a child process whose standard error is a pipe; the child ends with status 0
// when the body returns.
template <typename Body>
ChildRun RunChild(Body body)
{
    int err[2];
    if (pipe(err) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        close(err[1]);
        body();
        // _exit() skips the exit handlers and stdio buffers that the child got as copies from the
        // test program, so nothing of the parent's is run or written twice.
        _exit(0);
    }
    // The parent has to close its own write end, or read() would never see the end of the stream.
    // Reading comes before waitpid(), as a child that fills the pipe would otherwise block with
    // nobody emptying it.
    close(err[1]);
    ChildRun result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(err[0], buffer, sizeof buffer)) > 0)
        result.err.append(buffer, size_t(n));
    close(err[0]);
    waitpid(child, &result.status, 0);
    return result;
}

// Keeps what reaches the wx log for the scope.
class LogRecords : public wxLog
{
public:
    LogRecords() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogRecords() override { wxLog::SetActiveTarget(m_previous); }

    std::vector<std::pair<wxLogLevel, wxString>> records;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        records.emplace_back(level, msg);
    }

private:
    wxLog* m_previous;
};
} // namespace

TEST(AssertionReport, AFailedAssertionIsOneLineOnTheErrorStreamAndTheProgramGoesOn)
{
    const ChildRun child = RunChild(
        []
        {
            InstallAssertionReport();
            wxLog::EnableLogging(false); // as in the program
            LogRecords log;
            const int pageSize = 0;
            wxASSERT_MSG(pageSize, "should have non zero\npage size");
            wxFAIL;
            // Both assertions must reach the log although logging is switched off. The child sends
            // its finding as a line of text, since the parent cannot see its memory.
            const bool logged = log.records.size() == 2 && log.records[0].first == wxLOG_Debug &&
                                log.records[0].second.StartsWith(kAssertionLinePrefix);
            std::fputs(logged ? "went on, logged\n" : "went on\n", stderr);
        });
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(0, WEXITSTATUS(child.status));
    const std::string where = std::string(kAssertionLinePrefix) + __FILE__ + "(";
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = child.err.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(child.err.substr(start, end - start));
    ASSERT_EQ(3u, lines.size()) << child.err;
    EXPECT_EQ(0u, lines[0].find(where)) << lines[0];
    // The line break in the message has become a blank; left in, it would make a fourth line.
    EXPECT_NE(std::string::npos, lines[0].find("(): \"pageSize\": should have non zero page size"))
        << lines[0];
    EXPECT_EQ(0u, lines[1].find(where)) << lines[1];
    EXPECT_EQ("went on, logged", lines[2]);
}

// wx's own log target writes a debug record to the error stream: the line would come twice.
TEST(AssertionReport, WithWxsOwnLogTargetTheLineComesOnce)
{
    const ChildRun child = RunChild(
        []
        {
            InstallAssertionReport();
            wxLog::EnableLogging(false); // as in the program
            wxFAIL_MSG("once");
            // Brings out a line that the log target may still hold back, so that a second copy is
            // not lost at _exit().
            wxLog::FlushActive();
        });
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(1, std::count(child.err.begin(), child.err.end(), '\n')) << child.err;
    EXPECT_EQ(0u, child.err.find(std::string(kAssertionLinePrefix) + __FILE__ + "(")) << child.err;
}

TEST(AssertionReport, TheLineNamesEachPartOnce)
{
    EXPECT_EQ("wx assertion failed: ./src/generic/listctrl.cpp(3055): OnChar(): \"pageSize\": should have "
              "non zero page size",
              FormatAssertionLine("./src/generic/listctrl.cpp", 3055, "OnChar", "pageSize",
                                  "should have non zero page size"));
    EXPECT_EQ("wx assertion failed: a.cpp(1): F(): \"x\"", FormatAssertionLine("a.cpp", 1, "F", "x", ""));
}
