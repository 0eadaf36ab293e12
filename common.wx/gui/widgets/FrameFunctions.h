#pragma once

class wxTopLevelWindow;
class wxWindow;

// Window operations that the document frames and dialogs share.

// The Exit command of a document frame: asks the frame to close, without forcing it.
void OnFrameExit(wxWindow* frame);
// Restores the saved position of the window (not its size) from its configuration group.
bool RestoreFramePosition(wxTopLevelWindow* window);
// Saves and restores position, size and state in the window's configuration group.
bool SaveTopLevelPlacement(wxTopLevelWindow* window);
bool RestoreTopLevelPlacement(wxTopLevelWindow* window);
