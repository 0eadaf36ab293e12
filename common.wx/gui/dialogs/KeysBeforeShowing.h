#pragma once
// A window the user must read before answering it (a safety warning to acknowledge) takes no key
// that was typed before it showed: keys typed for another field while the window opened, which the
// key routing hands to the window in turn, would answer it unread.
class wxTopLevelWindow;

namespace qzx
{
// Call right before the window is shown. From then on the window drops every key the X server took
// before the call, and every key that comes while the window is not mapped. The server stamps each
// key with its own clock as it takes it, and the call reads that clock, so the order is the server's
// own, however late the program handles the window's showing. False, and no key dropped, when the
// toolkit lacks the means (off GTK) or the display is not an X server's.
bool DropKeysTypedBeforeShowing(wxTopLevelWindow* window);
} // namespace qzx
