#pragma once
// Base window of every control item: a panel configured by a property map that shows or edits one
// device value (or nothing, for decoration kinds), places itself by scale and anchor, and drags
// its value to other windows.
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/windows/DragStartMonitor.h"

#include <wx/dnd.h>
#include <wx/panel.h>
#include <wx/variant.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>

class InverterDocument;
wxDECLARE_EVENT(drevanEVT_CONTROLITEM_DROPPED, wxCommandEvent);

class ControlItem : public wxPanel
{
public:
    // Runs a drag of the data object from the item with the flags; replaceable, because a real
    // drag holds the pointer until the user drops.
    using DragDropHook = std::function<wxDragResult(ControlItem& item, wxDataObject& data, int flags)>;

    ControlItem(const PropertyMap& properties, InverterDocument* document, wxWindow* parent, wxWindowID id,
                const wxPoint& position, const wxSize& size, long style, const wxString& name);
    ~ControlItem() override;

    using wxPanel::Layout;

    // The value entered in the item; null in the base.
    virtual wxVariant GetValue() { return wxVariant(); }
    // Shows a value; nothing in the base.
    virtual void SetValue(const wxVariant& value) { (void)value; }
    // Asks the document to read the item's value (requestable ids only).
    virtual void RequestValues();
    // Unregisters the item from the old document and keeps the new one; registers nothing.
    virtual void SetDocument(InverterDocument* document);
    // False only for placeholders, which lists skip.
    virtual bool IsListed() { return true; }
    // False for kinds that show no device value.
    virtual bool NeedsValues() { return true; }
    // Sizes and places the item for a scale and a layout origin (the client origin of the panel,
    // in the coordinates that LayoutPosition gives).
    virtual void Layout(double scale, int x0, int y0);
    // The parent of items placed inside this one.
    virtual wxWindow* ContainerWindow() { return this; }
    // The keyboard stops at the item only where it, or one of its controls, takes the focus: a kind
    // that refuses the focus (a text, a gauge) is passed over, where a panel would take the keyboard
    // itself for want of a control and show nothing.
    bool AcceptsFocusFromKeyboard() const override;

    PropertyMap& GetProperties() { return m_properties; }
    const PropertyMap& GetProperties() const { return m_properties; }
    InverterDocument* GetDocument() const { return m_document; }
    uint32_t GetNativeID() const { return m_nativeId; }
    bool IsRequestable() const { return m_requestable; }
    void SetOk() { m_ok = true; }
    bool IsOk() const { return m_ok; }
    void SetErrorText(const wxString& text) { m_errorText = text; }
    const wxString& GetErrorText() const { return m_errorText; }
    bool IsDragging() const { return m_dragging; }
    bool IsTransparent() const;

    // A child whose press and drag starts a drag of the item.
    void WatchForDrag(wxWindow* window);
    // Width of "88.888 " and of "MMMMMMMMM" in the item's font.
    int GetValueTextWidth() const;
    int GetLabelTextWidth() const;

    // Moves the item, keeping its size, so that its anchored point lies at ("x", "y") x scale from
    // the origin; and the origin for which the item lies where it is now.
    void PlaceByAnchor(double scale, int x0, int y0);
    wxPoint GetLayoutOrigin(double scale) const;

    // Where the window's client origin lies in its top-level window's client area: the common
    // frame of layout origins, used alike for placing, nesting and keeping anchors.
    static wxPoint LayoutPosition(const wxWindow* window);

    static DragDropHook SetDragDropHook(DragDropHook hook);

    // ("width", "height") and ("x", "y") of the map, each defaulting to the given component;
    // bounded as scaled lengths and coordinates are.
    static wxSize SizeFromMap(const PropertyMap& properties, const wxSize& size);
    static wxPoint PositionFromMap(const PropertyMap& properties, const wxPoint& position);

protected:
    void OnDragStart(wxCommandEvent& event);

    PropertyMap m_properties;
    uint32_t m_nativeId = 0;
    bool m_requestable = false;
    bool m_ok = false;
    wxString m_errorText;
    wxWeakRef<InverterDocument> m_document;
    qzx::DragStartMonitor m_dragMonitor;
    bool m_dragging = false;

private:
    void ApplyBackground();

    wxDECLARE_ABSTRACT_CLASS(ControlItem);
    wxDECLARE_NO_COPY_CLASS(ControlItem);
};

// A dotted blue frame over the window's client area (the item under a context menu).
void DrawHighlightFrame(wxWindow* window);
// A red frame with red backward-diagonal hatching over the window's client area (an item being dragged).
void DrawDragMarker(wxWindow* window);
