#pragma once
// Code that leans on wxWidgets' internals (members and widget layouts of wxGTK, the pane-info text of
// wxAUI) was written against wxWidgets 3.2. Each such place asserts this at compile time, so that a
// build against another version names every place to check again.
#include <wx/version.h>

constexpr bool kWxInternalsAsWritten = wxCHECK_VERSION(3, 2, 0) && !wxCHECK_VERSION(3, 3, 0);
