#include "FailureWatch.h"

#include "InputLog.h"
#include "common.wx/base/texts/MessagePresenter.h"
#include "gui/GtkLogFailures.h"
#include "program/core/AssertionReport.h"
#include "support/ToolkitComplaints.h"

#include <wx/debug.h>

#include <glib.h>
#include <signal.h>

// Present when a sanitizer runtime is linked in: it calls back before the process dies of a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace
{
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::string OneLine(const wxString& text)
{
    wxString line = text;
    line.Replace("\n", " ");
    return Utf8(line);
}

// Writes the message as GLib does, then fails the run when the line GLib wrote is in the list.
GLogWriterOutput WriteAndCheck(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const GLogWriterOutput written = g_log_writer_default(level, fields, count, data);
    const char* kind = (level & G_LOG_LEVEL_CRITICAL)  ? "-CRITICAL **: "
                       : (level & G_LOG_LEVEL_WARNING) ? "-WARNING **: "
                                                       : nullptr;
    if (!kind)
        return written;
    const std::string domain = testsupport::LogField(fields, count, "GLIB_DOMAIN");
    const std::string line =
        (domain.empty() ? "GLib" : domain) + kind + testsupport::LogField(fields, count, "MESSAGE");
    if (testsupport::IsToolkitComplaint(line))
        InputLog::Get().FailHere("toolkit complaint: " + line);
    return written;
}

wxAssertHandler_t s_programAssertion = nullptr;

void ReportAndFail(const wxString& file, int line, const wxString& function, const wxString& condition,
                   const wxString& message)
{
    if (s_programAssertion)
        s_programAssertion(file, line, function, condition, message);
    InputLog::Get().FailHere(Utf8(FormatAssertionLine(file, line, function, condition, message)));
}

class InternalErrorWatch final : public qzx::MessagePresenter
{
public:
    int Present(const qzx::MessageRequest& request) override
    {
        if (request.message.Contains("E99998") || request.message.Contains("E99999"))
            InputLog::Get().FailHere("internal error box: " + OneLine(request.message));
        InputLog::Get().Note("message box '" + Utf8(request.caption) + "': " + OneLine(request.message));
        ++m_shown;
        m_last = OneLine(request.message);
        return m_program ? m_program->Present(request) : request.CloseAnswer();
    }

    qzx::MessagePresenter* m_program = nullptr;
    long m_shown = 0;
    std::string m_last;
};

InternalErrorWatch s_boxes;

void PrintAtDeath()
{
    InputLog::Get().Print("the sanitizer report above");
}

void PrintAtSignal(int signal)
{
    InputLog::Get().Print(signal == SIGABRT ? "crash: the program aborted" : "crash: a fatal signal");
    ::signal(signal, SIG_DFL);
    raise(signal);
}
} // namespace

void FailureWatch::InstallEarly()
{
    g_log_set_writer_func(WriteAndCheck, nullptr, nullptr);
    // The sanitizers report memory faults and undefined behaviour themselves; the rest is a signal.
    std::vector<int> signals = {SIGABRT};
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(PrintAtDeath);
    else
        signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE, SIGILL});
    for (const int signal : signals)
        ::signal(signal, PrintAtSignal);
}

void FailureWatch::WatchProgram()
{
    s_programAssertion = wxSetAssertHandler(ReportAndFail);
    s_boxes.m_program = qzx::MessagePresenter::Set(&s_boxes);
}

long FailureWatch::MessageBoxes()
{
    return s_boxes.m_shown;
}

std::string FailureWatch::LastMessage()
{
    return s_boxes.m_last;
}
