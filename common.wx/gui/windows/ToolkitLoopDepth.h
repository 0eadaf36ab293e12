#pragma once
// How many main loops of the toolkit run inside one another now: one for the application, one more
// for each modal dialog or message box shown from within it; 0 outside them all. -1 when the toolkit
// does not tell.
int GetToolkitLoopDepth();
