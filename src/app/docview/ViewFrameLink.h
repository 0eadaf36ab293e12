#pragma once
// What the secondary views (per-document and parameter frames) do with their frame.
class wxView;
class wxWindow;

// The frame of the document's first view (the main frame) when that is a frame; else null.
wxWindow* GetMainFrameOf(wxView& view);
// Focuses the view's frame; the control that had its focus keeps it (FocusTopLevel).
void FocusViewFrame(wxView& view);
// Asks the view's frame to refresh from the document.
void UpdateViewFrame(wxView& view);
// Forgets the frame, detaches it from view and document and destroys it.
void DestroyViewFrame(wxView& view);
// A frame that outlives its view forgets the view (it then closes by itself).
void ReleaseViewFrame(wxView& view);
