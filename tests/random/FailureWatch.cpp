/*
 * Puts handlers in front of GLib's log, wx's assertions, the program's message presenter and the
 * process's death, and reports what they catch to InputLog. InstallEarly needs nothing of the
 * program; WatchProgram keeps the assertion handler and presenter it replaces, so that calls can
 * be passed on to them. What the boxes and dialogs showed stays in file-wide statics, from which
 * the query methods answer.
 */
#include "FailureWatch.h"

#include "InputLog.h"
#include "common.wx/base/texts/MessagePresenter.h"
#include "gui/GtkLogFailures.h"
#include "program/core/AssertionReport.h"
#include "support/ToolkitComplaints.h"

#include <wx/debug.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <glib.h>
#include <signal.h>

#include <vector>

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
    // The line takes the form that the complaint list is matched against: domain Gtk and message
    // "x" at critical level give "Gtk-CRITICAL **: x", and without a domain "GLib-CRITICAL **: x".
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
    // The program's handler goes first because FailHere does not return: after it, the program's
    // own report would never be written.
    if (s_programAssertion)
        s_programAssertion(file, line, function, condition, message);
    InputLog::Get().FailHere(Utf8(FormatAssertionLine(file, line, function, condition, message)));
}

class InternalErrorWatch final : public qzx::MessagePresenter
{
public:
    int Present(const qzx::MessageRequest& request) override
    {
        // FailHere ends the process here, so a box of an internal error is neither kept nor shown.
        if (request.message.Contains("E99998") || request.message.Contains("E99999"))
            InputLog::Get().FailHere("internal error box: " + OneLine(request.message));
        InputLog::Get().Note("message box '" + Utf8(request.caption) + "': " + OneLine(request.message));
        // Kept before the box is presented, so MessageBoxes counts it already while it waits for
        // its answer.
        m_shown.push_back(OneLine(request.message));
        return m_program ? m_program->Present(request) : request.CloseAnswer();
    }

    qzx::MessagePresenter* m_program = nullptr;
    std::vector<std::string> m_shown;
};

InternalErrorWatch s_boxes;

class ModalDialogCount final : public wxModalDialogHook
{
public:
    long m_entered = 0;
    std::string m_last;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++m_entered;
        m_last = Utf8(dialog->GetClassInfo()->GetClassName()) + " '" + Utf8(dialog->GetTitle()) + "'";
        // wxID_NONE lets the dialog show; another value would become the result of ShowModal
        // without a dialog on the screen.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Registered for the whole process: a hook destroyed with the statics would leave the toolkit's list
// of hooks.
ModalDialogCount* s_dialogs = nullptr;

void PrintAtDeath()
{
    InputLog::Get().Print("the sanitizer report above");
    InputLog::Get().RunCleanups();
}

void PrintAtSignal(int signal)
{
    InputLog::Get().Print(signal == SIGABRT ? "crash: the program aborted" : "crash: a fatal signal");
    InputLog::Get().RunCleanups();
    ::signal(signal, SIG_DFL);
    // With the default action restored, the raised signal ends the process as the original one
    // would have, so the parent still sees a death by that signal.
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
    // Call this once: a second call would get ReportAndFail back as the previous handler, and an
    // assertion would then call itself without end.
    s_programAssertion = wxSetAssertHandler(ReportAndFail);
    s_boxes.m_program = qzx::MessagePresenter::Set(&s_boxes);
    s_dialogs = new ModalDialogCount;
    s_dialogs->Register();
}

long FailureWatch::MessageBoxes()
{
    return static_cast<long>(s_boxes.m_shown.size());
}

std::string FailureWatch::LastMessage()
{
    return s_boxes.m_shown.empty() ? std::string() : s_boxes.m_shown.back();
}

long FailureWatch::ModalDialogs()
{
    return s_dialogs ? s_dialogs->m_entered : 0;
}

std::string FailureWatch::LastModalDialog()
{
    return s_dialogs ? s_dialogs->m_last : std::string();
}

std::string FailureWatch::Message(long number)
{
    // Numbers count from 0, so MessageBoxes() taken before an action is the number of the first
    // box after it: with two boxes shown, 2 gives an empty text until a third appears.
    return number >= 0 && number < MessageBoxes() ? s_boxes.m_shown[static_cast<size_t>(number)]
                                                  : std::string();
}
