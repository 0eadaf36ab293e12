/*
 * Thin wrappers for closing a frame and for storing window placement that accept a null window:
 * closing then does nothing, and the others return false.
 */
#include "common.wx/gui/widgets/FrameFunctions.h"

#include "common.wx/gui/windows/WindowConfig.h"

#include <wx/toplevel.h>

void OnFrameExit(wxWindow* frame)
{
    // The false argument leaves the frame's close handler free to veto.
    if (frame)
        frame->Close(false);
}

bool RestoreFramePosition(wxTopLevelWindow* window)
{
    return window && RestoreWindowPosition(window);
}

bool SaveTopLevelPlacement(wxTopLevelWindow* window)
{
    return window && SaveWindowPlacement(window);
}

bool RestoreTopLevelPlacement(wxTopLevelWindow* window)
{
    return window && RestoreWindowPlacement(window);
}
