/*
 * Base panel for items that show a document value, driven by a property map that gives size,
 * anchor, background and ids. Layout sizes the item first and then places it, as the anchor
 * calculation needs the final size; positions are reckoned relative to the top-level window and
 * converted to the parent's coordinates at the end. The drag monitor's start event leads to a drag
 * of the value id, and a drag that ends without a result is posted to the parent. The document
 * pointer is shared by value requests and listener removal and may be null.
 */
#include "items/ControlItem.h"

#include "app/document/InverterDocument.h"
#include "device/records/NativeID.h"
#include "items/core/ItemGeometry.h"
#include "params/DataObjectZRPNativeID.h"

#include <wx/dcclient.h>
#include <wx/toplevel.h>

wxDEFINE_EVENT(drevanEVT_CONTROLITEM_DROPPED, wxCommandEvent);
wxIMPLEMENT_ABSTRACT_CLASS(ControlItem, wxPanel);

namespace
{
constexpr uint32_t kUndraggableId = 0x70077;

// The function-local static is built on first use, so a hook can be set from other static
// initialisers without depending on their order.
ControlItem::DragDropHook& CurrentDragDropHook()
{
    static ControlItem::DragDropHook hook;
    return hook;
}

// A set hook replaces the real drag entirely, and its return value is handled like that of the
// drop source. With no hook, DoDragDrop blocks until the drag ends.
wxDragResult RunDragDrop(ControlItem& item, wxDataObject& data, int flags)
{
    if (const ControlItem::DragDropHook& hook = CurrentDragDropHook())
        return hook(item, data, flags);
    wxDropSource source(data, &item);
    return source.DoDragDrop(flags);
}

ItemGeometry::Point ToPoint(const wxPoint& point)
{
    return {point.x, point.y};
}

// Draws straight onto the window outside a paint event, so the next repaint of the window wipes
// the marks. The null pen and brush deselect the caller's objects before these go away.
void DrawClientFrame(wxWindow* window, const wxPen& pen, const wxBrush& brush)
{
    if (!window)
        return;
    wxClientDC dc(window);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    dc.DrawRectangle(wxPoint(0, 0), window->GetClientSize());
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}
} // namespace

ControlItem::ControlItem(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                         const wxString& name)
    : m_properties(properties), m_document(document), m_dragMonitor(this)
{
    // The base is default-constructed and the window made here, so everything that needs a real
    // window, such as colours and drag watching, must come after this call.
    Create(parent, id, position, size, style | wxTAB_TRAVERSAL, name);
    m_nativeId = m_properties.GetAsULong("paramobjid", 0);
    // Computed once from the native id; RequestValues relies on it and asks nothing for ids that
    // aren't value kinds.
    m_requestable = IsValueKindID(m_nativeId);
    ApplyBackground();
    m_dragMonitor.AddWindow(this);
    Bind(qzxEVT_DRAG_START, &ControlItem::OnDragStart, this);
}

ControlItem::~ControlItem()
{
    m_dragMonitor.RemoveAllWindows();
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = nullptr;
}

// A panel that takes no focus itself still has to report true when a child can take it, or tabbing
// from the parent would pass over the child.
bool ControlItem::AcceptsFocusFromKeyboard() const
{
    if (AcceptsFocus())
        return wxPanel::AcceptsFocusFromKeyboard();
    for (const wxWindow* child : GetChildren())
        if (child->CanAcceptFocusFromKeyboard())
            return true;
    return false;
}

void ControlItem::ApplyBackground()
{
    const wxString background = m_properties.GetAsString("background", "inherit");
    if (background == "inherit" || background == "transparent")
    {
        // The parent's colours are copied at this moment; a later colour change in the parent
        // isn't picked up here.
        if (wxWindow* parent = GetParent())
        {
            SetBackgroundColour(parent->GetBackgroundColour());
            SetForegroundColour(parent->GetForegroundColour());
        }
        // The item paints everything itself and never erases what lies under it.
        SetBackgroundStyle(background == "inherit" ? wxBG_STYLE_SYSTEM : wxBG_STYLE_PAINT);
    }
    else
        SetBackgroundColour(wxColour(background));
}

bool ControlItem::IsTransparent() const
{
    return m_properties.GetAsString("background", "inherit") == "transparent";
}

void ControlItem::RequestValues()
{
    if (m_requestable && m_document)
        m_document->RequestValue(m_nativeId);
}

// Removes this item from the old document's listeners before the pointer is replaced. Null is
// accepted and detaches the item; registering with the new document isn't done here.
void ControlItem::SetDocument(InverterDocument* document)
{
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = document;
}

void ControlItem::Layout(double scale, int x0, int y0)
{
    // With scaling "no" the item keeps its current size, but its position below is still scaled.
    if (m_properties.GetAsString("scaling", wxString()) != "no")
    {
        const int width = ItemGeometry::ScaleLength(m_properties.GetAsLong("width", 0), scale);
        const int height = ItemGeometry::ScaleLength(m_properties.GetAsLong("height", 0), scale);
        SetSize(width, height);
    }
    PlaceByAnchor(scale, x0, y0);
}

void ControlItem::WatchForDrag(wxWindow* window)
{
    m_dragMonitor.AddWindow(window);
}

// The sample text sets the width in the item's current font, so a font change alters the result.
int ControlItem::GetValueTextWidth() const
{
    return GetTextExtent("88.888 ").GetWidth();
}

int ControlItem::GetLabelTextWidth() const
{
    return GetTextExtent("MMMMMMMMM").GetWidth();
}

// Adds up positions from the window to just below the top-level window, whose own screen position
// is left out. A window at (5, 5) in a panel at (10, 20) gives (15, 25). Null gives (0, 0).
wxPoint ControlItem::LayoutPosition(const wxWindow* window)
{
    wxPoint position;
    for (const wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent())
        position += w->GetPosition();
    return position;
}

void ControlItem::PlaceByAnchor(double scale, int x0, int y0)
{
    const wxSize size = GetSize();
    const ItemGeometry::Point corner =
        ItemGeometry::PlaceByAnchor({x0, y0}, m_properties.GetAsLong("x", 0), m_properties.GetAsLong("y", 0),
                                    scale, m_properties.GetAsString("anchor", wxString()), size.x, size.y);
    const wxPoint parentOrigin = GetParent() ? LayoutPosition(GetParent()) : wxPoint();
    // Move expects parent coordinates, while the corner is relative to the top-level window. With
    // a corner of (120, 80) and a parent origin of (20, 30) the item moves to (100, 50).
    Move(corner.x - parentOrigin.x, corner.y - parentOrigin.y);
}

// The way back from PlaceByAnchor: derives the layout origin from where the item now stands. The
// scale must be the one used for placing, and the size must not have changed since.
wxPoint ControlItem::GetLayoutOrigin(double scale) const
{
    const wxSize size = GetSize();
    const ItemGeometry::Point origin = ItemGeometry::LayoutOrigin(
        ToPoint(LayoutPosition(this)), m_properties.GetAsLong("x", 0), m_properties.GetAsLong("y", 0), scale,
        m_properties.GetAsString("anchor", wxString()), size.x, size.y);
    return wxPoint(origin.x, origin.y);
}

// The given size fills in for missing properties, and the scale of 1.0 leaves lengths unzoomed.
wxSize ControlItem::SizeFromMap(const PropertyMap& properties, const wxSize& size)
{
    return wxSize(ItemGeometry::ScaleLength(properties.GetAsLong("width", size.x), 1.0),
                  ItemGeometry::ScaleLength(properties.GetAsLong("height", size.y), 1.0));
}

wxPoint ControlItem::PositionFromMap(const PropertyMap& properties, const wxPoint& position)
{
    return wxPoint(ItemGeometry::ScaleCoordinate(properties.GetAsLong("x", position.x), 1.0),
                   ItemGeometry::ScaleCoordinate(properties.GetAsLong("y", position.y), 1.0));
}

// Returns the hook that was in place, so a caller can put it back afterwards; an empty hook
// restores real dragging.
ControlItem::DragDropHook ControlItem::SetDragDropHook(DragDropHook hook)
{
    DragDropHook previous = std::move(CurrentDragDropHook());
    CurrentDragDropHook() = std::move(hook);
    return previous;
}

void ControlItem::OnDragStart(wxCommandEvent& event)
{
    (void)event;
    const uint32_t valueId = m_properties.GetAsULong("valueid", 0);
    if (valueId == 0 || valueId == kUndraggableId)
        return;
    // Only items in the "sidebar" layout offer a move; the others permit copying alone.
    const int flags =
        m_properties.GetAsString("layout", "left") == "sidebar" ? wxDrag_DefaultMove : wxDrag_CopyOnly;
    // The flag stays set for the whole blocking drag, so code running meanwhile can tell that this
    // item is the source.
    m_dragging = true;
    wxDragResult result;
    {
        DataObjectZRPNativeID data(valueId);
        result = RunDragDrop(*this, data, flags);
    }
    m_dragging = false;
    Refresh(true);
    Update();
    // wxDragNone means no target took the data. The event is queued rather than handled at once,
    // so the parent acts on it after this handler has returned; its id carries the native id, not
    // the dragged value id.
    if (result == wxDragNone && GetParent())
        GetParent()->GetEventHandler()->AddPendingEvent(
            wxCommandEvent(drevanEVT_CONTROLITEM_DROPPED, static_cast<int>(m_nativeId)));
}

void DrawHighlightFrame(wxWindow* window)
{
    // The transparent brush leaves the window's content visible inside the dotted frame.
    DrawClientFrame(window, wxPen(*wxBLUE, 1, wxPENSTYLE_DOT), *wxTRANSPARENT_BRUSH);
}

void DrawDragMarker(wxWindow* window)
{
    DrawClientFrame(window, wxPen(*wxRED, 1, wxPENSTYLE_SOLID),
                    wxBrush(*wxRED, wxBRUSHSTYLE_BDIAGONAL_HATCH));
}
