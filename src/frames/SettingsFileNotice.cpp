/*
 * Passes problems of the settings file to the error stream and the main frames' status lines;
 * without a frame the text is held until ShowHeld shows and clears it.
 */
#include "frames/SettingsFileNotice.h"

#include "common.wx/base/system/AtomicFileConfig.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "frames/MainFrame.h"

#include <vector>

void SettingsFileNotice::Watch(wxConfigBase* config)
{
    if (auto* file = dynamic_cast<qzx::AtomicFileConfig*>(config))
        file->SetProblemHandler(&SettingsFileNotice::Say);
}

void SettingsFileNotice::ShowHeld(wxFrame* frame)
{
    if (!frame || Held().empty())
        return;
    frame->SetStatusText(Held());
    Held().clear();
}

void SettingsFileNotice::Say(const wxString& message)
{
    WriteConsoleError(message);
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    if (frames.empty())
        Held() = message;
    for (MainFrame* frame : frames)
        frame->SetStatusText(message);
}

wxString& SettingsFileNotice::Held()
{
    // Built on first use, so a message can be held however early it comes.
    static wxString held;
    return held;
}
