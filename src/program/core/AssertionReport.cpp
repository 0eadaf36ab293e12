#include "program/core/AssertionReport.h"

#include <wx/debug.h>
#include <wx/log.h>

#include <cstdio>

const char kAssertionLinePrefix[] = "wx assertion failed: ";

namespace
{
// The log target that wx makes for the process when no other is set.
wxLog* s_wxOwnTarget = nullptr;

// Line breaks inside a part would split the line.
wxString OneLine(const wxString& text)
{
    wxString line = text;
    line.Replace(wxS("\r\n"), wxS(" "));
    line.Replace(wxS("\n"), wxS(" "));
    line.Replace(wxS("\r"), wxS(" "));
    return line;
}
} // namespace

wxString FormatAssertionLine(const wxString& file, int line, const wxString& function,
                             const wxString& condition, const wxString& message)
{
    // wxFAIL names its condition as a quoted text already.
    wxString shown = OneLine(condition);
    if (!(shown.length() >= 2 && shown.StartsWith(wxS("\"")) && shown.EndsWith(wxS("\""))))
        shown = wxS("\"") + shown + wxS("\"");
    wxString text = wxString::FromUTF8(kAssertionLinePrefix);
    text << OneLine(file) << '(' << line << wxS("): ") << OneLine(function) << wxS("(): ") << shown;
    if (!message.empty())
        text << wxS(": ") << OneLine(message);
    return text;
}

void ReportAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    // An assertion while one is reported (in the log target, say) is dropped.
    thread_local bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    const wxString text = FormatAssertionLine(file, line, function, condition, message);
    const wxString written = text + wxS("\n");
    const wxScopedCharBuffer bytes = written.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), stderr);
    std::fflush(stderr);
    // Debug records open no box; a log target of the program's own gets it also where the
    // program's logging is off. wx's own target would only write it to the error stream again.
    if (wxLog::GetActiveTarget() != s_wxOwnTarget)
        wxLog::OnLog(wxLOG_Debug, text, wxLogRecordInfo(__FILE__, __LINE__, __func__, nullptr));
    reporting = false;
}

void InstallAssertionReport()
{
    s_wxOwnTarget = wxLog::GetActiveTarget();
    wxSetAssertHandler(ReportAssertion);
}
