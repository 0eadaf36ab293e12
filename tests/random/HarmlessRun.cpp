/*
 * Installs three guards for as long as a HarmlessRun lives: a document launcher that only notes
 * the request, a modal dialog hook that remembers the file dialog, and an event filter that
 * swallows the tool commands. They live together in Guards, and the toolkit and the launcher hold
 * plain pointers to them.
 */
#include "HarmlessRun.h"

#include "InputLog.h"
#include "common.wx/gui/windows/DocumentLauncher.h"
#include "frames/core/MainFrameIds.h"

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

namespace
{
// Tool ids follow one another from the first; the Extra menu holds at most this many.
constexpr int kMostTools = 100;

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

class NoLauncher final : public qzx::DocumentLauncher
{
public:
    bool OpenDocument(const wxString& path) override
    {
        InputLog::Get().Note("document " + Utf8(path) + " not opened");
        return true;
    }
    bool OpenUrl(const wxString& url) override
    {
        InputLog::Get().Note("address " + Utf8(url) + " not opened");
        return true;
    }
};

// A weak reference: it turns null when the dialog is destroyed, so FileDialog() never hands out a
// dead one.
wxWeakRef<wxFileDialog> s_fileDialog;

class FileDialogNote final : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        const std::string what =
            Utf8(dialog->GetClassInfo()->GetClassName()) + " '" + Utf8(dialog->GetTitle()) + "'";
        if (dynamic_cast<wxFileDialog*>(dialog))
        {
            // The native dialog passes the hook twice on its way to the screen. It shows, as a
            // dialog ended before it showed would take its proposed name into a destroyed file list.
            if (dialog != s_fileDialog.get())
                InputLog::Get().Note("file dialog " + what + " shows, for the driver to answer");
            s_fileDialog = static_cast<wxFileDialog*>(dialog);
            return wxID_NONE;
        }
        InputLog::Get().Note("dialog " + what + " shows");
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class NoTools final : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        // The offset from the first tool's id: 0 to 99 are tools, noted as 1 to 100. A lower id
        // gives a negative offset and passes on like any other event.
        const int tool = event.GetId() - MainFrameIds::ID_TOOL_FIRST;
        if (event.GetEventType() != wxEVT_MENU || tool < 0 || tool >= kMostTools)
            return Event_Skip;
        InputLog::Get().Note("developer tool " + std::to_string(tool + 1) + " not started");
        // Ends the event's processing before any handler of the program sees the command.
        return Event_Processed;
    }
};
} // namespace

struct HarmlessRun::Guards
{
    NoLauncher launcher;
    qzx::DocumentLauncher* previousLauncher = nullptr;
    FileDialogNote fileDialogs;
    NoTools tools;
};

HarmlessRun::HarmlessRun() : m_guards(std::make_unique<Guards>())
{
    m_guards->previousLauncher = qzx::DocumentLauncher::Install(&m_guards->launcher);
    m_guards->fileDialogs.Register();
    wxEvtHandler::AddFilter(&m_guards->tools);
}

// Takes the guards out before m_guards is destroyed; otherwise wx would go on calling a filter and
// a hook that no longer exist.
HarmlessRun::~HarmlessRun()
{
    wxEvtHandler::RemoveFilter(&m_guards->tools);
    m_guards->fileDialogs.Unregister();
    qzx::DocumentLauncher::Install(m_guards->previousLauncher);
}

wxFileDialog* HarmlessRun::FileDialog()
{
    return s_fileDialog.get();
}
