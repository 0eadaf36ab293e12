#pragma once
// What the program adds to every modal dialog the toolkit shows: message boxes, its own dialogs and
// the file choosers. A modal dialog blocks every window of the program, so the window manager keeps
// it above all of them, whichever of them is clicked: the first one is transient for the program's
// window group, a dialog opened while it runs is transient for that one. The name field of a file
// chooser completes a name on Tab as the toolkit does, without the memory the toolkit loses there,
// and takes a Return typed right after the name; an open dialog that asks for an existing file checks
// it itself; a chooser's file part is not destroyed with its dialog but let go whole. The tool tips of
// the windows a dialog blocks do not show over it.
#include <wx/modalhook.h>

#include <vector>

namespace qzx
{
class ModalDialogHook : public wxModalDialogHook
{
public:
    // Registers the process-wide hook: the program at start-up, the window tests as the program does.
    // Further calls do nothing.
    static void Install();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // A dialog in its modal loop, with the toolkit handlers connected to it for that run and whether
    // the program checks that its file exists. A file chooser comes twice (as a file dialog and as a
    // dialog) and counts its entries.
    struct Running
    {
        wxDialog* dialog;
        int entries;
        std::vector<unsigned long> handlers;
        bool checksExistingFile;
    };

    std::vector<Running> m_running;
};
} // namespace qzx
