#include "common.wx/gui/windows/KeyboardFocus.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/window.h>

namespace qzx
{
namespace
{
#ifdef __WXGTK__
// The toolkit asks the widget to take the focus as the keys move it: the widget declines, and the
// toolkit goes on to the next one.
int DeclineFocus(void* widget, int /*direction*/, void*)
{
    using Stop = void (*)(void*, const char*);
    static const auto stop = ToolkitFunctions::Find<Stop>(ToolkitFunctions::kSignalStopEmissionByName);
    if (stop)
        stop(widget, "focus");
    return 0;
}
#endif
} // namespace

void TakeFocusFromClicksOnly(wxWindow* window)
{
    if (!window)
        return;
    window->DisableFocusFromKeyboard();
#ifdef __WXGTK__
    using Connect = unsigned long (*)(void*, const char*, void*, void*, void (*)(void*, void*), int);
    static const auto connect = ToolkitFunctions::Find<Connect>(ToolkitFunctions::kSignalConnectData);
    if (connect && window->m_widget)
        connect(window->m_widget, "focus", reinterpret_cast<void*>(&DeclineFocus), nullptr, nullptr, 0);
#endif
}
} // namespace qzx
