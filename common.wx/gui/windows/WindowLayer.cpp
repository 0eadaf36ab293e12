/*
 * On GTK, slips an overlay between a top-level window and its content, so that a child window can
 * lie anywhere over that content and not just inside the client area. AddWindowLayer comes first;
 * LayIntoWindowLayer then moves a child from the client area into the overlay, and
 * PlaceInWindowLayer passes on a later move. The children's places stand in one static list, in
 * client coordinates: PlaceChild reads it when the overlay asks for a child's rectangle, and
 * KeepPlace writes it back into the wx window after each allocation. On other platforms no layer
 * is made.
 */
#include "common.wx/gui/windows/WindowLayer.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace qzx
{
#ifdef __WXGTK__
namespace
{
using Rectangle = ToolkitFunctions::Rectangle;

// The toolkit's functions the layer needs; all of them or none.
struct Toolkit
{
    void* (*binGetChild)(void*) = nullptr;
    unsigned long (*overlayGetType)() = nullptr;
    int (*isA)(void*, unsigned long) = nullptr;
    void* (*overlayNew)() = nullptr;
    void (*addOverlay)(void*, void*) = nullptr;
    void (*containerAdd)(void*, void*) = nullptr;
    void (*containerRemove)(void*, void*) = nullptr;
    void* (*objectRef)(void*) = nullptr;
    void (*objectUnref)(void*) = nullptr;
    void (*widgetShow)(void*) = nullptr;
    void* (*getParent)(void*) = nullptr;
    void (*queueResize)(void*) = nullptr;
    void (*getAllocation)(void*, Rectangle*) = nullptr;
    unsigned long (*connect)(void*, const char*, void*, void*, void (*)(void*, void*), int) = nullptr;

    bool Complete() const
    {
        return binGetChild && overlayGetType && isA && overlayNew && addOverlay && containerAdd &&
               containerRemove && objectRef && objectUnref && widgetShow && getParent && queueResize &&
               getAllocation && connect;
    }
};

// The lookups run once, at the first call. One missing function makes the result null, so callers
// test this one pointer and not each function.
const Toolkit* Functions()
{
    static const Toolkit toolkit = []
    {
        using F = ToolkitFunctions;
        Toolkit found;
        found.binGetChild = F::Find<decltype(found.binGetChild)>(F::kBinGetChild);
        found.overlayGetType = F::Find<decltype(found.overlayGetType)>(F::kOverlayGetType);
        found.isA = F::Find<decltype(found.isA)>(F::kTypeCheckInstanceIsA);
        found.overlayNew = F::Find<decltype(found.overlayNew)>(F::kOverlayNew);
        found.addOverlay = F::Find<decltype(found.addOverlay)>(F::kOverlayAddOverlay);
        found.containerAdd = F::Find<decltype(found.containerAdd)>(F::kContainerAdd);
        found.containerRemove = F::Find<decltype(found.containerRemove)>(F::kContainerRemove);
        found.objectRef = F::Find<decltype(found.objectRef)>(F::kObjectRef);
        found.objectUnref = F::Find<decltype(found.objectUnref)>(F::kObjectUnref);
        found.widgetShow = F::Find<decltype(found.widgetShow)>(F::kWidgetShow);
        found.getParent = F::Find<decltype(found.getParent)>(F::kWidgetGetParent);
        found.queueResize = F::Find<decltype(found.queueResize)>(F::kWidgetQueueResize);
        found.getAllocation = F::Find<decltype(found.getAllocation)>(F::kWidgetGetAllocation);
        found.connect = F::Find<decltype(found.connect)>(F::kSignalConnectData);
        return found;
    }();
    return toolkit.Complete() ? &toolkit : nullptr;
}

// A child laid into a layer, until it is destroyed, and its place in the window's client coordinates.
struct LaidChild
{
    wxWindow* child;
    // Kept apart from the window's own m_x and m_y, which wx overwrites with each allocation.
    wxPoint place;
};

std::vector<LaidChild>& LaidChildren()
{
    static std::vector<LaidChild> children;
    return children;
}

// The pointer leads into the vector: it holds only until an entry is added or erased.
LaidChild* FindLaid(const void* widget)
{
    auto& children = LaidChildren();
    const auto found =
        std::find_if(children.begin(), children.end(),
                     [widget](const LaidChild& laid) { return laid.child->m_widget == widget; });
    return found == children.end() ? nullptr : &*found;
}

// The layer of the top-level window: the overlay that holds its content; null when it has none.
void* LayerOf(const wxWindow* top)
{
    const Toolkit* toolkit = Functions();
    if (!toolkit || !top || !top->IsTopLevel() || !top->m_widget)
        return nullptr;
    void* content = toolkit->binGetChild(top->m_widget);
    // No record of layers is kept: the window's direct child being an overlay is what marks it as
    // having one.
    return content && toolkit->isA(content, toolkit->overlayGetType()) ? content : nullptr;
}

// Where the window's client area lies in its layer.
wxPoint ClientOriginInLayer(const wxWindow* top, void* layer)
{
    const Toolkit* toolkit = Functions();
    Rectangle client{};
    Rectangle whole{};
    // Neither the layer nor the box of the window's bars has a toolkit window of its own: both
    // allocations count from the top-level window's.
    toolkit->getAllocation(top->m_wxwindow, &client);
    toolkit->getAllocation(layer, &whole);
    // With the layer at (0, 0) and the client area below 60 pixels of bars at (0, 60), this gives
    // (0, 60); a child placed at (10, -20) then lies at (10, 40) in the layer, over the bars.
    return wxPoint(client.x - whole.x, client.y - whole.y);
}

// The toolkit asks where a child of the layer lies: at its wx rectangle in the window's client
// coordinates.
int PlaceChild(void* layer, void* widget, Rectangle* allocation, void*)
{
    const LaidChild* laid = FindLaid(widget);
    // Zero leaves a widget that is not in the list to the overlay's own placement.
    if (!laid)
        return 0;
    const wxWindow* child = laid->child;
    const wxPoint origin = ClientOriginInLayer(child->GetParent(), layer);
    *allocation =
        Rectangle{laid->place.x + origin.x, laid->place.y + origin.y, child->m_width, child->m_height};
    return 1;
}
// After wx has taken the allocation the layer gave the child as its position, which counts from
// the layer's own window for a child outside the client area: the child keeps its place in the
// window's client coordinates.
void KeepPlace(void* widget, Rectangle*, void*)
{
    // Without this, a child placed at y = -20 under an origin of 60 would keep y = 40, and the
    // next PlaceInWindowLayer would take that for its client position and add the origin again.
    if (LaidChild* laid = FindLaid(widget))
    {
        laid->child->m_x = laid->place.x;
        laid->child->m_y = laid->place.y;
    }
}
} // namespace

bool AddWindowLayer(wxWindow* top)
{
    const Toolkit* toolkit = Functions();
    if (!toolkit || !top || !top->IsTopLevel() || !top->m_widget || !top->m_wxwindow)
        return false;
    // A second call changes nothing; otherwise overlays would nest.
    if (LayerOf(top))
        return true;
    void* content = toolkit->binGetChild(top->m_widget);
    if (!content)
        return false;
    void* layer = toolkit->overlayNew();
    // Removing the content drops the container's reference. This one keeps the content alive until
    // the layer holds it.
    toolkit->objectRef(content);
    toolkit->containerRemove(top->m_widget, content);
    toolkit->containerAdd(layer, content);
    toolkit->objectUnref(content);
    // The top-level window holds a single child, so the content had to leave before the layer can
    // go in.
    toolkit->containerAdd(top->m_widget, layer);
    // A new GTK widget starts hidden, and the content would stay invisible inside it.
    toolkit->widgetShow(layer);
    toolkit->connect(layer, "get-child-position", reinterpret_cast<void*>(&PlaceChild), nullptr, nullptr, 0);
    return true;
}

bool HasWindowLayer(const wxWindow* top)
{
    return LayerOf(top) != nullptr;
}

bool LayIntoWindowLayer(wxWindow* child)
{
    const Toolkit* toolkit = Functions();
    wxWindow* top = child ? child->GetParent() : nullptr;
    void* layer = top ? LayerOf(top) : nullptr;
    if (!layer || !child->m_widget)
        return false;
    void* widget = child->m_widget;
    void* holder = toolkit->getParent(widget);
    // Already laid: no second list entry and no second set of handlers.
    if (holder == layer)
        return true;
    // Only a widget that sits directly in the client area is moved; any other holder is left as it
    // is.
    if (holder != top->m_wxwindow)
        return false;
    // Recorded before the move, so that PlaceChild finds the entry as soon as the overlay asks.
    LaidChildren().push_back(LaidChild{child, child->GetPosition()});
    child->Bind(wxEVT_DESTROY,
                [child](wxWindowDestroyEvent& event)
                {
                    event.Skip();
                    // Destroy events also travel up from the child's own children; those must not
                    // remove its entry.
                    if (event.GetEventObject() != child)
                        return;
                    auto& children = LaidChildren();
                    children.erase(std::remove_if(children.begin(), children.end(),
                                                  [child](const LaidChild& laid)
                                                  { return laid.child == child; }),
                                   children.end());
                });
    constexpr int kAfter = 1; // G_CONNECT_AFTER
    // Connected to run after wx's own handler, which would otherwise overwrite the restored
    // position.
    toolkit->connect(widget, "size-allocate", reinterpret_cast<void*>(&KeepPlace), nullptr, nullptr, kAfter);
    toolkit->objectRef(widget);
    toolkit->containerRemove(holder, widget);
    toolkit->addOverlay(layer, widget);
    toolkit->objectUnref(widget);
    return true;
}

// To be called once wx holds the child's new client position, which is copied from m_x and m_y.
// The size needs no copy, since PlaceChild reads it from the window; the queued resize makes the
// overlay ask again. A child not in the layer is ignored.
void PlaceInWindowLayer(wxWindow* child)
{
    const Toolkit* toolkit = Functions();
    wxWindow* top = child ? child->GetParent() : nullptr;
    void* layer = top ? LayerOf(top) : nullptr;
    LaidChild* laid = child ? FindLaid(child->m_widget) : nullptr;
    if (!layer || !laid || toolkit->getParent(child->m_widget) != layer)
        return;
    laid->place = wxPoint(child->m_x, child->m_y);
    toolkit->queueResize(child->m_widget);
}

// The area children can be laid in, in client coordinates: with the client area 60 pixels below
// the layer's top it starts at (0, -60) and has the layer's full size. Without a layer it is the
// client area from (0, 0), and empty without a window.
wxRect WindowLayerArea(const wxWindow* top)
{
    if (!top)
        return wxRect();
    void* layer = LayerOf(top);
    if (!layer)
        return wxRect(top->GetClientSize());
    Rectangle whole{};
    Functions()->getAllocation(layer, &whole);
    const wxPoint origin = ClientOriginInLayer(top, layer);
    return wxRect(-origin.x, -origin.y, whole.width, whole.height);
}
#else
bool AddWindowLayer(wxWindow*)
{
    return false;
}

bool HasWindowLayer(const wxWindow*)
{
    return false;
}

// False tells the caller that the child stays an ordinary child of its parent.
bool LayIntoWindowLayer(wxWindow*)
{
    return false;
}

void PlaceInWindowLayer(wxWindow*) {}

wxRect WindowLayerArea(const wxWindow* top)
{
    return top ? wxRect(top->GetClientSize()) : wxRect();
}
#endif
} // namespace qzx
