#include "common.wx/gui/dialogs/KeysBeforeShowing.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/event.h>
#include <wx/toplevel.h>

#include <cstdint>
#include <memory>

namespace qzx
{
namespace
{
// The X server's time when the window was mapped last; keys are taken while it is mapped.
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
    static const auto serverTime = F::Find<ServerTime>(F::kGdkX11GetServerTime);
    static const auto getWindow = F::Find<GetWindow>(F::kWidgetGetWindow);
    if (!window || !window->m_widget || !serverTime || !getWindow)
        return false;
    auto showing = std::make_shared<Showing>();
    void* widget = window->m_widget;
    const bool followed = FollowMapping(window,
                                        [showing, widget](bool mapped)
                                        {
                                            void* gdkWindow = getWindow(widget);
                                            showing->mapped = mapped && gdkWindow;
                                            // A round trip: the server's clock now, after the map.
                                            if (showing->mapped)
                                                showing->time = serverTime(gdkWindow);
                                        });
    if (!followed)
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
