#pragma once
// Keeps a window from being destroyed while a menu, popup or modal loop runs from it or from one of
// its children: the code that runs the loop lives on the window's stack, and it, the toolkit and the
// window's handlers touch the window once the loop returns. A window destroyed while it is held is
// hidden at once and destroyed after its last hold ended, once the handlers that ran the loop have
// returned. A modal dialog holds its parent from its showing until its ShowModal returns.
#include <wx/weakref.h>
#include <wx/window.h>

namespace qzx
{
class WindowHold
{
public:
    explicit WindowHold(wxWindow* window);
    ~WindowHold();
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

    // True while a hold of the window or of one of its children lasts.
    static bool IsHeld(const wxWindow* window);
    // A held window is hidden and its Destroy called once nothing holds it any more: true. False for
    // a window nothing holds, which the caller destroys. For the Destroy of windows that defer it.
    static bool DeferDestroy(wxWindow* window);
    // Destroys the window now, or once nothing holds it any more.
    static void Destroy(wxWindow* window);

private:
    wxWeakRef<wxWindow> m_window;
};
} // namespace qzx
