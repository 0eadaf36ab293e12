#pragma once
// How many main loops of the toolkit run inside one another now: one for the application, one more
// for each modal dialog or message box shown from within it; 0 outside them all. -1 when the toolkit
// does not tell.
int GetToolkitLoopDepth();
// The depth a modal loop started now runs at (one more than now); -1 when the toolkit does not tell.
int NextToolkitLoopDepth();
// Whether a loop runs inside the one at the depth, a dialog's or box's shown over it: wx ends only
// the innermost loop. False for an unknown depth (-1).
bool IsToolkitLoopInside(int depth);
