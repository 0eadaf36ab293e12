#include "common.wx/gui/dialogs/KeysBeforeShowing.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdint>
#include <memory>

namespace qzx
{
namespace
{
// The X server's time right before the window was shown, and whether the window is mapped: keys
// are taken while it is.
struct Showing
{
    bool mapped = false;
    uint32_t time = 0;
};
} // namespace

bool DropKeysTypedBeforeShowing(wxTopLevelWindow* window)
{
#ifdef __WXGTK__
    using F = ToolkitFunctions;
    using ServerTime = uint32_t (*)(void*);
    using GetWindow = void* (*)(void*);
    using Realize = void (*)(void*);
    static const auto serverTime = F::Find<ServerTime>(F::kGdkX11GetServerTime);
    static const auto getWindow = F::Find<GetWindow>(F::kWidgetGetWindow);
    static const auto realize = F::Find<Realize>(F::kWidgetRealize);
    // The clock is the X server's: on another display server the keys pass unfiltered.
    if (!window || !window->m_widget || !serverTime || !getWindow || !realize ||
        wxGetDisplayInfo().type != wxDisplayX11)
        return false;
    // The window of the server that the clock is read through, before the window is mapped.
    realize(window->m_widget);
    void* gdkWindow = getWindow(window->m_widget);
    if (!gdkWindow)
        return false;
    auto showing = std::make_shared<Showing>();
    // A round trip: the server's clock now.
    showing->time = serverTime(gdkWindow);
    if (!FollowMapping(window, [showing](bool mapped) { showing->mapped = mapped; }))
        return false;
    window->Bind(wxEVT_CHAR_HOOK,
                 [showing](wxKeyEvent& event)
                 {
                     // The server's clock counts milliseconds in 32 bits and wraps.
                     const auto since =
                         static_cast<int32_t>(static_cast<uint32_t>(event.GetTimestamp()) - showing->time);
                     if (showing->mapped && since > 0)
                         event.Skip();
                 });
    return true;
#else
    wxUnusedVar(window);
    return false;
#endif
}
} // namespace qzx
