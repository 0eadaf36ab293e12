#include "common.wx/base/system/ConsoleOutput.h"

#include "common.wx/base/texts/ResText.h"

#include <wx/msgout.h>
#include <wx/wxcrt.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
qzx::ResText ErrorPrefix("CommandLine", "Error", "Error: ");

// Trimming starts when the index of a new line exceeds this; it then removes kTrimCount lines.
constexpr size_t kHistoryLastIndex = 10000;
constexpr size_t kTrimCount = 100;

bool attached = false;

wxArrayString& History()
{
    static wxArrayString lines;
    return lines;
}

std::function<void()>& HistoryHook()
{
    static std::function<void()> hook;
    return hook;
}

// Hands wxWidgets' message output (usage and log texts) to the console.
class wxMessageOutputConsole : public wxMessageOutput
{
public:
    void Output(const wxString& str) override { WriteConsoleLine(str); }
};

void AppendConsoleHistory(const wxString& line)
{
    wxArrayString& lines = History();
    lines.Add(line);
    if (lines.size() - 1 > kHistoryLastIndex)
        lines.RemoveAt(0, kTrimCount);
    if (HistoryHook())
        HistoryHook()();
}

bool IsOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

void Emit(FILE* stream, const wxString& output)
{
    FILE* target = stream;
    wxString text = output;
    if (!attached)
    {
        // No console: the line goes where a developer sees it, marked as such.
        target = stderr;
        text = wxS("Console: ") + output;
        if (!IsOpen(STDERR_FILENO))
            return;
    }
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), target);
    std::fflush(target);
}
} // namespace

bool AttachParentConsole()
{
    attached = false;
    if (!IsOpen(STDOUT_FILENO))
        return false;
    attached = true;
    delete wxMessageOutput::Set(new wxMessageOutputConsole);
    return attached;
}

void ReleaseConsole()
{
    if (!attached)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    attached = false;
}

bool IsConsoleAttached()
{
    return attached;
}

void WriteConsoleLine(const wxString& text)
{
    AppendConsoleHistory(text);
    Emit(stdout, text + wxS("\n"));
}

void WriteConsoleError(const wxString& text)
{
    // The prefix and the text stand one blank apart, also when the prefix ends with its own.
    const wxString prefix = GetConsoleErrorPrefix();
    const bool spaced = !prefix.empty() && wxIsspace(prefix.Last());
    const wxString line = prefix + (spaced ? wxString() : wxString(wxS(" "))) + text;
    AppendConsoleHistory(line);
    Emit(stderr, line + wxS("\n"));
}

const wxArrayString& GetConsoleLines()
{
    return History();
}

wxString GetConsoleErrorPrefix()
{
    return ErrorPrefix.GetText();
}

void SetConsoleHistoryHook(std::function<void()> hook)
{
    HistoryHook() = std::move(hook);
}
