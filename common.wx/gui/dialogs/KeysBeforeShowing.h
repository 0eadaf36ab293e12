#pragma once
// A window the user must read before answering it (a safety warning to acknowledge) takes no key
// that was typed before it showed: keys typed for another field while the window opened, which the
// key routing hands to the window in turn, would answer it unread.
class wxTopLevelWindow;

namespace qzx
{
// From now on the window drops every key the X server took before it last mapped the window, and
// every key that comes while it is not mapped. The server stamps each key with its own clock as it
// takes it, and the window reads that clock as it is mapped, so the order is the server's own. False,
// and no key dropped, when the toolkit lacks the means (off GTK).
bool DropKeysTypedBeforeShowing(wxTopLevelWindow* window);
} // namespace qzx
